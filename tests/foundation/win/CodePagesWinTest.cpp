#include <gtest/gtest.h>

#include "foundation/CodePages.h"
#include "foundation/win/Win32.h"

namespace lx {
namespace {

TEST(CodePagesWin, SystemCodePagesBothWays) {
    struct Case {
        unsigned codePage;
        std::u16string text;
        std::string bytes;
    };
    const Case cases[] = {
        {1252, u"caf\u00e9 \u20ac", "caf\xE9 \x80"},
        {1251, u"\u041f\u0440\u0438", "\xCF\xF0\xE8"},
        {932, u"\u65e5\u672c", "\x93\xFA\x96\x7B"},
        // UTF-7, like ISO-2022-JP (which Wine lacks), refuses the usual conversion flags; it must still convert.
        {65000, u"\u65e5", "+ZeU-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.codePage);
        std::string bytes;
        ASSERT_TRUE(Utf16ToCodePage(c.text, c.codePage, bytes));
        EXPECT_EQ(bytes, c.bytes);
        std::u16string text;
        ASSERT_TRUE(CodePageToUtf16(c.bytes, c.codePage, text));
        EXPECT_EQ(text, c.text);
    }
}

TEST(CodePagesWin, UnknownCodePageReportsThePlatformError) {
    std::u16string text;
    std::uint32_t error = 0;
    EXPECT_FALSE(CodePageToUtf16("abc", 12345, text, &error));
    EXPECT_EQ(error, static_cast<std::uint32_t>(ERROR_INVALID_PARAMETER));
    std::string bytes;
    EXPECT_FALSE(Utf16ToCodePage(u"abc", 12345, bytes, &error));
    // Characters a code page lacks become its default character.
    ASSERT_TRUE(Utf16ToCodePage(u"a\u4e2d", 1252, bytes));
    EXPECT_EQ(bytes, "a?");
}

}  // namespace
}  // namespace lx
