/*
 * Converts text between UTF-16 and the bytes of a numbered code page, in both directions, and
 * compares exact results. The expected bytes fix the byte order and show that no byte order mark
 * is written. Malformed units still count as a successful conversion and come out as U+FFFD,
 * whereas an unsupported code page must return false with an error code. That last rule is checked
 * here only where _WIN32 is not defined.
 */
#include "foundation/CodePages.h"

#include <gtest/gtest.h>

namespace lx {
namespace {

TEST(CodePages, UnicodeAndLatin1BothWays) {
    // Takes one, two, three and four bytes in UTF-8. The last character needs a surrogate pair in
    // UTF-16: 0x1F600 - 0x10000 = 0xF600, which splits into D83D DE00.
    const std::u16string text = u"A\u00e9\u4e2d\U0001F600";
    struct Case {
        unsigned codePage;
        std::string bytes;
    };
    // Byte strings with zeros in them carry an explicit length, because a std::string made from a
    // bare literal stops at the first zero.
    const Case cases[] = {
        {kCodePageUtf8, "A\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80"},
        {kCodePageUtf16, std::string("A\0\xE9\0\x2D\x4E\x3D\xD8\x00\xDE", 10)},
        {kCodePageUtf16BigEndian, std::string("\0A\0\xE9\x4E\x2D\xD8\x3D\xDE\x00", 10)},
        {kCodePageUtf32, std::string("A\0\0\0\xE9\0\0\0\x2D\x4E\0\0\x00\xF6\x01\0", 16)},
        {kCodePageUtf32BigEndian, std::string("\0\0\0A\0\0\0\xE9\0\0\x4E\x2D\0\x01\xF6\x00", 16)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.codePage);
        std::string bytes;
        ASSERT_TRUE(Utf16ToCodePage(text, c.codePage, bytes));
        EXPECT_EQ(bytes, c.bytes);
        std::u16string back;
        ASSERT_TRUE(CodePageToUtf16(bytes, c.codePage, back));
        EXPECT_EQ(back, text);
    }
    // Latin-1 holds the first two; the others (one surrogate pair counting once) become "?".
    std::string latin1;
    ASSERT_TRUE(Utf16ToCodePage(text, kCodePageLatin1, latin1));
    EXPECT_EQ(latin1, "A\xE9??");
    std::u16string back;
    // Latin-1 maps a byte to the code point of the same value, so 0x80 stays U+0080 and does not
    // become the euro sign as in code page 1252.
    ASSERT_TRUE(CodePageToUtf16("\xFF\x80", kCodePageLatin1, back));
    EXPECT_EQ(back, u"\u00FF\u0080");
}

TEST(CodePages, BrokenUnitsBecomeReplacementCharacters) {
    struct Case {
        unsigned codePage;
        std::string bytes;
        std::u16string expected;
    };
    const Case cases[] = {
        {kCodePageUtf16, std::string("A\0B", 3), u"A\uFFFD"},       // odd byte count
        {kCodePageUtf32, std::string("\0\0\x11\0", 4), u"\uFFFD"},  // above U+10FFFF
        {kCodePageUtf32, std::string("\0\xD8\0\0", 4), u"\uFFFD"},  // a surrogate
        {kCodePageUtf32, std::string("A\0\0\0B", 5), u"A\uFFFD"},   // a cut unit
        {kCodePageUtf8, "\xE4\xB8", u"\uFFFD"},                     // a cut sequence
    };
    for (const auto& c : cases) {
        std::u16string text;
        ASSERT_TRUE(CodePageToUtf16(c.bytes, c.codePage, text));
        EXPECT_EQ(text, c.expected) << c.codePage;
    }
    std::string bytes;
    // Only the surrogate is replaced, by FD FF 00 00 in little-endian UTF-32; the x behind it must
    // survive.
    ASSERT_TRUE(Utf16ToCodePage(u"\xD800x", kCodePageUtf32, bytes));  // an unpaired surrogate
    EXPECT_EQ(bytes, std::string("\xFD\xFF\0\0x\0\0\0", 8));
}

#ifndef _WIN32
TEST(CodePages, OtherCodePagesAreNotSupportedNatively) {
    std::u16string text = u"kept?";
    std::uint32_t error = 0;
    EXPECT_FALSE(CodePageToUtf16("abc", 1252, text, &error));
    EXPECT_EQ(error, kUnsupportedCodePage);
    std::string bytes;
    EXPECT_FALSE(Utf16ToCodePage(u"abc", 932, bytes, &error));
}
#endif

}  // namespace
}  // namespace lx
