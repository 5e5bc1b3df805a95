/*
 * Formats typed arguments by printf-like directives and turns floating point numbers into text.
 * Width, precision, explicit argument indexes and a width taken from the arguments are covered. A
 * directive that is unknown, cut off, lacks an argument or gets one of the wrong type must raise
 * EConvertError.
 */
#include "foundation/Format.h"

#include <gtest/gtest.h>

#include "foundation/Exception.h"

namespace lx {
namespace {

TEST(Format, Directives) {
    EXPECT_EQ(Format(u"Cannot open file \"%s\". %s", {u"C:\\a.txt", u"Not found"}),
              u"Cannot open file \"C:\\a.txt\". Not found");
    EXPECT_EQ(Format(u"List index out of bounds (%d)", {-1}), u"List index out of bounds (-1)");
    // For an integer the precision is a minimum number of digits, so %.3d turns 7 into 007. For a
    // string it is a maximum: %.2s further down cuts abcdef to ab.
    EXPECT_EQ(Format(u"[%5d|%-5d|%.3d]", {42, 42, 7}), u"[   42|42   |007]");
    EXPECT_EQ(Format(u"%x %X %.8x", {255, 255u, 255}), u"ff FF 000000ff");
    // -1 is passed as a 32-bit int, so its unsigned form has 32 bits too, not 64.
    EXPECT_EQ(Format(u"%u %x", {-1, -1}), u"4294967295 ffffffff");
    EXPECT_EQ(Format(u"%.2s|%6s|%-3s|", {u"abcdef", u"ab", u"a"}), u"ab|    ab|a  |");
    // An explicit index also moves the running position: after %0:s the plain %s takes argument 1,
    // which is b.
    EXPECT_EQ(Format(u"%1:s %0:s %s", {u"a", u"b"}), u"b a b");
    EXPECT_EQ(Format(u"%*d", {4, 1}), u"   1");
    EXPECT_EQ(Format(u"100%%", {}), u"100%");
    EXPECT_EQ(Format(u"%.1f", {2.75}), u"2.8");
    EXPECT_EQ(Format(u"%d", {INT64_MIN}), u"-9223372036854775808");
}

TEST(Format, BadDirectivesRaiseConvertError) {
    const char16_t* bad[] = {u"%d", u"%s %s", u"%q", u"%", u"%5"};
    for (const char16_t* format : bad) {
        EXPECT_THROW(Format(format, {u"x"}), EConvertError);
    }
    EXPECT_THROW(Format(u"%d", {u"text"}), EConvertError);
    EXPECT_THROW(Format(u"%s", {1}), EConvertError);
    try {
        Format(u"%z", {1});
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), u"Format '%z' invalid or incompatible with argument");
    }
}

TEST(Format, FloatToTextWithSeparator) {
    EXPECT_EQ(FloatToText(1.5, 2, u','), u"1,50");
    EXPECT_EQ(FloatToText(0.1, -1), u"0.1");
    EXPECT_EQ(FloatToText(-3.0, -1), u"-3");
}

}  // namespace
}  // namespace lx
