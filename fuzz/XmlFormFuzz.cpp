// Fuzzes the XML form reader: the bytes as a form file's text read into a small form of published classes. A file
// any user may edit must end in a read error at worst.

#include <cstddef>
#include <cstdint>
#include <string>

#include "SampleClasses.h"
#include "foundation/Exception.h"
#include "foundation/Text.h"
#include "forms/XMLReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lx;
    static const bool registered = (test::RegisterSampleClasses(), true);
    (void)registered;

    try {
        TXMLReader reader;
        if (reader.LoadText(Utf8ToUtf16(std::string(reinterpret_cast<const char*>(data), size)), u"fuzz.xfm")) {
            test::TSampleForm form(nullptr);
            reader.ReadRootComponent(form);
        }
    } catch (const Exception&) {
    }
    return 0;
}
