/*
 * Exercises the basic text helpers: UTF-8 conversion, case rules limited to ASCII, trimming, and
 * conversion between integers and text. Broken UTF-8 or UTF-16 becomes U+FFFD instead of failing.
 * Integer parsing has a form that reports success, one that falls back to a default and one that
 * raises EConvertError; the first two run over the same table so that they must agree.
 */
#include "foundation/Text.h"

#include <gtest/gtest.h>

#include "foundation/Exception.h"

namespace lx {
namespace {

TEST(Text, Utf8RoundTripAndMalformedInput) {
    const std::u16string mixed = u"Ab\u00e9\u4e2d\U0001F600";
    EXPECT_EQ(Utf8ToUtf16(Utf16ToUtf8(mixed)), mixed);
    struct Case {
        std::string bytes;
        std::u16string expected;
    };
    // A broken sequence gives a single U+FFFD, not one for each of its bytes, and decoding goes on
    // at the byte that cut it: E4 B8 61 becomes U+FFFD and a. Some literals are split because a
    // hex escape would otherwise swallow the following a or b as another digit.
    const Case cases[] = {
        {"\xC3", u"\uFFFD"},              // truncated two-byte sequence
        {"\xE4\xB8", u"\uFFFD"},          // truncated three-byte sequence
        {"\xC0\xAF", u"\uFFFD"},          // overlong
        {"\xED\xA0\x80", u"\uFFFD"},      // encoded surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD"},  // above U+10FFFF
        {"a\xFF"
         "b",
         u"a\uFFFDb"},  // byte that never starts a sequence
        {"\xE4\xB8"
         "a",
         u"\uFFFDa"},  // sequence cut by an ASCII byte
    };
    for (const auto& c : cases) EXPECT_EQ(Utf8ToUtf16(c.bytes), c.expected);
    // EF BF BD is U+FFFD in UTF-8; the lone surrogate must not be written out as ED A0 80.
    EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}

TEST(Text, CaseRulesTouchOnlyAsciiLetters) {
    EXPECT_EQ(UpperCase(u"abc\u00e9z"), u"ABC\u00e9Z");
    EXPECT_EQ(LowerCase(u"ABC\u00c9Z"), u"abc\u00c9z");
    EXPECT_TRUE(SameText(u"LanguageResource", u"languageresource"));
    EXPECT_FALSE(SameText(u"\u00e9", u"\u00c9"));
    EXPECT_FALSE(SameText(u"ab", u"abc"));
    // By raw code a (0x61) would sort behind A (0x41) and the result would be positive. With case
    // ignored, b against C decides.
    EXPECT_LT(CompareText(u"ab", u"AC"), 0);
    EXPECT_GT(CompareText(u"abc", u"AB"), 0);
    EXPECT_EQ(CompareText(u"[", u"["), 0);
}

TEST(Text, TrimRemovesControlCharactersAndBlanks) {
    EXPECT_EQ(Trim(u" \t\r\nhttp://x \r\n"), u"http://x");
    EXPECT_EQ(TrimLeft(u"  a "), u"a ");
    EXPECT_EQ(TrimRight(u"  a "), u"  a");
    EXPECT_EQ(Trim(u"   "), u"");
}

TEST(Text, IntegerConversions) {
    struct Case {
        const char16_t* text;
        bool ok;
        int value;
    };
    // Hexadecimal text may use all 32 bits and wraps to a negative number, so $FFFFFFFF is -1.
    // Decimal text must fit an int: 2147483648 is one too many. The lowest int is written as a
    // subtraction because 2147483648 itself does not fit an int.
    const Case cases[] = {
        {u"0", true, 0},
        {u"-12", true, -12},
        {u"+7", true, 7},
        {u" 42 ", true, 42},
        {u"$FF", true, 255},
        {u"0x10", true, 16},
        {u"$FFFFFFFF", true, -1},
        {u"2147483647", true, 2147483647},
        {u"2147483648", false, 0},
        {u"abc", false, 0},
        {u"", false, 0},
        {u"12a", false, 0},
        {u"-", false, 0},
        {u"$", false, 0},
        {u"-2147483648", true, -2147483647 - 1},
    };
    for (const auto& c : cases) {
        int value = 99;
        EXPECT_EQ(TryStrToInt(c.text, value), c.ok) << Utf16ToUtf8(c.text);
        if (c.ok) {
            EXPECT_EQ(value, c.value) << Utf16ToUtf8(c.text);
        }
        // No case expects 99, so the fallback cannot be mistaken for a parsed number.
        EXPECT_EQ(StrToIntDef(c.text, 99), c.ok ? c.value : 99);
    }
    EXPECT_EQ(IntToStr(INT64_MIN), u"-9223372036854775808");
    // The second argument is a minimum number of digits: BEEF has four, so two zeros go in front.
    EXPECT_EQ(IntToHex(0xBEEF, 6), u"00BEEF");
    try {
        StrToInt(u"abc");
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), u"'abc' is not a valid integer value");
    }
    // The lowest value has a magnitude one larger than the highest, so the same digits are valid
    // with a minus sign and refused without it.
    EXPECT_EQ(StrToInt64(u"-9223372036854775808"), INT64_MIN);
    EXPECT_THROW(StrToInt64(u"9223372036854775808"), EConvertError);
}

}  // namespace
}  // namespace lx
