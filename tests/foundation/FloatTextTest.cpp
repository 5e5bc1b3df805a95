/*
 * Reads floating point numbers from UTF-16 text with a chosen decimal separator, and checks that
 * this undoes what FloatToText writes. The tables fix which spellings are accepted, what happens
 * at the limits of a double, and that a failed TryStrToFloat leaves its output alone. The raising
 * and the defaulting variant are tried on bad text as well.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "foundation/Exception.h"
#include "foundation/Format.h"
#include "foundation/Text.h"

namespace lx {
namespace {

TEST(FloatText, ReadsNumbersWithTheChosenSeparator) {
    struct Case {
        std::u16string text;
        char16_t separator;
        double expected;
    };
    // Digits may be missing on one side of the separator, but not on both. 1e-400 is smaller than
    // any positive double and reads as 0, so underflow is not an error.
    const Case cases[] = {
        {u"1.5", u'.', 1.5},  {u" -2.25 ", u'.', -2.25}, {u"+3", u'.', 3},     {u"1,5", u',', 1.5},
        {u"1e3", u'.', 1000}, {u"2.5E-2", u'.', 0.025},  {u".5", u'.', 0.5},   {u"7.", u'.', 7},
        {u"1e-400", u'.', 0}, {u"0", u'.', 0},           {u"1E+2", u'.', 100},
    };
    for (const auto& c : cases) {
        double value = -99;
        EXPECT_TRUE(TryStrToFloat(c.text, value, c.separator)) << testing::PrintToString(c.text);
        EXPECT_DOUBLE_EQ(value, c.expected) << testing::PrintToString(c.text);
    }
}

TEST(FloatText, RejectsWhatIsNoNumber) {
    // 1,5 fails because the comma is not the default separator. 1e999 fails because overflow,
    // unlike underflow, is refused.
    const std::u16string bad[] = {u"",    u" ",   u"1.5.", u"1,5",  u".",     u"e3",  u"1e",
                                  u"1e+", u"--1", u"1 2",  u"0x10", u"1e999", u"$10", u"1.5x"};
    for (const auto& text : bad) {
        double value = 42;
        EXPECT_FALSE(TryStrToFloat(text, value)) << testing::PrintToString(text);
        EXPECT_EQ(value, 42);  // untouched
    }
    try {
        StrToFloat(u"abc");
        FAIL() << "nothing raised";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), u"'abc' is not a valid floating point value");
    }
    EXPECT_EQ(StrToFloatDef(u"abc", 2.5), 2.5);
}

TEST(FloatText, ReadsBackWhatFloatToTextWrites) {
    const double values[] = {0.1,
                             -123.456,
                             1e-300,
                             6.02214076e23,
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity()};
    for (const double v : values) {
        for (const char16_t separator : {u'.', u','}) {
            // With -1 the writer must give enough digits to identify the double, which is why the
            // comparison can be exact instead of approximate.
            EXPECT_EQ(StrToFloat(FloatToText(v, -1, separator), separator), v);
        }
    }
    // NaN is unequal even to itself, so it cannot go through the loop above.
    EXPECT_TRUE(std::isnan(StrToFloat(FloatToText(std::nan(""), -1))));
}

}  // namespace
}  // namespace lx
