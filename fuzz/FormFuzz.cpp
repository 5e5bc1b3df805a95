// Fuzzes the stored-form readers: the bytes as a binary form read into components and turned into text, and as a
// text form compiled, turned back into text and compiled again (which must give the same text).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "SampleClasses.h"
#include "foundation/Exception.h"
#include "foundation/Text.h"
#include "rtl/MemoryStream.h"
#include "rtl/Reader.h"
#include "rtl/TextForm.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lx;
    static const bool registered = (test::RegisterSampleClasses(), true);
    (void)registered;

    try {
        TCustomMemoryStream stream(data, size);
        test::TSampleForm form(nullptr);
        TReader(stream).ReadRootComponent(form);
    } catch (const Exception&) {
    }
    try {
        TCustomMemoryStream stream(data, size);
        ObjectBinaryToText(stream);
    } catch (const Exception&) {
    }
    try {
        const std::u16string text = Utf8ToUtf16(std::string(reinterpret_cast<const char*>(data), size));
        TMemoryStream first;
        ObjectTextToBinary(text, first);
        first.SetPosition(0);
        const std::u16string normal = ObjectBinaryToText(first);
        TMemoryStream second;
        ObjectTextToBinary(normal, second);
        second.SetPosition(0);
        if (ObjectBinaryToText(second) != normal) std::abort();
    } catch (const Exception&) {
    }
    return 0;
}
