#include "rtl/win/ResourceStream.h"

#include <gtest/gtest.h>

#include <string>

#include "rtl/Errors.h"

namespace lx {
namespace {

TEST(ResourceStream, ReadsTheResourceBytes) {
    TResourceStream stream(nullptr, u"LXTESTDATA", RT_RCDATA);
    std::string bytes(static_cast<std::size_t>(stream.Size()), '\0');
    stream.ReadBuffer(bytes.data(), bytes.size());
    EXPECT_EQ(bytes, std::string("TPF0\x01\x02", 6));
    // The module owns the bytes: the stream cannot be written.
    EXPECT_THROW(stream.WriteBuffer("x", 1), EWriteError);
    // Names are found without regard to case, as the platform does.
    EXPECT_EQ(TResourceStream(nullptr, u"lxtestdata", RT_RCDATA).Size(), 6);
}

TEST(ResourceStream, MissingResourceNamesItself) {
    try {
        TResourceStream stream(nullptr, u"TFRMMISSING", RT_RCDATA);
        FAIL() << "nothing raised";
    } catch (const EResNotFound& e) {
        EXPECT_EQ(e.Message(), u"Resource TFRMMISSING not found");
    }
}

}  // namespace
}  // namespace lx
