/*
 * Checks the two routines that reach an object's published properties by name: AssignLanguageText,
 * which converts a text and stores it, and ResolvePropertyPath, which walks a dotted path to an
 * object. An assignment ends in one of three ways: true when the value is stored, false when the
 * property is missing or of a kind that takes no text, and an exception when the value is refused.
 */
#include <gtest/gtest.h>

#include "LanguageTestClasses.h"
#include "foundation/Exception.h"
#include "foundation/Text.h"
#include "localization/LanguageProperties.h"
#include "rtl/ObjectErrors.h"

namespace lx::test {
namespace {

// The control's properties as one line, to compare a whole assignment at once.
std::string Describe(const TTestControl& c) {
    // The number forms matter to the expected strings: to_string prints the ratio with six
    // decimals, and the cast prints Accel as its character code, so 'A' shows as 65.
    return Utf16ToUtf8(c.Caption) + "|" + Utf16ToUtf8(c.Hint) + "|" + std::to_string(c.Left) + "|" +
           std::to_string(c.Color) + "|" + std::to_string(c.Alignment) + "|" + std::to_string(c.Big) + "|" +
           std::to_string(c.Visible) + "|" + std::to_string(c.Ratio) + "|" + std::to_string(int(c.Accel));
}

TEST(AssignLanguageText, KindsTakeTextAsTheTableSays) {
    struct Case {
        const char16_t* property;
        const char16_t* text;
        bool assigned;
        std::string after;  // Caption|Hint|Left|Color|Alignment|Big|Visible|Ratio|Accel, starting from the defaults
    };
    const std::string defaults = "c|h|5|-16777201|0|1|1|0.000000|65";
    // For Left, "$1F" is hexadecimal 31, while "abc" and 99999999999, too large for 32 bits, store
    // 0 and still return true; the old 5 is not kept. Big takes the 64-bit 12345678901 whole. Blue
    // is the high colour byte, hence 16711680.
    const Case cases[] = {
        {u"Caption", u"  Hello, world  ", true, "  Hello, world  |h|5|-16777201|0|1|1|0.000000|65"},
        {u"caption", u"", true, "|h|5|-16777201|0|1|1|0.000000|65"},
        {u"Left", u"42", true, "c|h|42|-16777201|0|1|1|0.000000|65"},
        {u"Left", u"$1F", true, "c|h|31|-16777201|0|1|1|0.000000|65"},
        {u"Left", u"-7", true, "c|h|-7|-16777201|0|1|1|0.000000|65"},
        {u"Left", u"abc", true, "c|h|0|-16777201|0|1|1|0.000000|65"},
        {u"Left", u"99999999999", true, "c|h|0|-16777201|0|1|1|0.000000|65"},
        {u"Color", u"clRed", true, "c|h|5|255|0|1|1|0.000000|65"},
        {u"Color", u"CLBLUE", true, "c|h|5|16711680|0|1|1|0.000000|65"},
        {u"Color", u"clWindow", true, "c|h|5|-16777211|0|1|1|0.000000|65"},
        {u"Color", u"$00FF00", true, "c|h|5|65280|0|1|1|0.000000|65"},
        {u"Left", u"clRed", true, "c|h|255|-16777201|0|1|1|0.000000|65"},  // any integer property takes colour names
        {u"Big", u"12345678901", true, "c|h|5|-16777201|0|12345678901|1|0.000000|65"},
        {u"Alignment", u"taCenter", false, defaults},
        {u"Visible", u"False", false, defaults},
        {u"Ratio", u"1.5", false, defaults},
        {u"Accel", u"B", false, defaults},
        {u"Font", u"Arial", false, defaults},
        {u"NoSuchProperty", u"1", false, defaults},
    };
    for (const Case& test : cases) {
        // A new control for each case, so no value is left over from the case before.
        TTestControl control(nullptr);
        control.Caption = u"c";
        control.Hint = u"h";
        control.Left = 5;
        control.Big = 1;
        EXPECT_EQ(AssignLanguageText(control, test.property, test.text), test.assigned)
            << Utf16ToUtf8(test.property) << "=" << Utf16ToUtf8(test.text);
        // Comparing the whole line also catches a change to a property the case did not name.
        EXPECT_EQ(Describe(control), test.after) << Utf16ToUtf8(test.property) << "=" << Utf16ToUtf8(test.text);
    }
}

TEST(AssignLanguageText, RefusedValuesRaiseAndChangeNothing) {
    TTestControl control(nullptr);
    control.Color = clGreen;
    EXPECT_THROW(AssignLanguageText(control, u"Color", u"clNoSuchColour"), EConvertError);
    EXPECT_THROW(AssignLanguageText(control, u"Big", u"many"), EConvertError);
    // A read-only property raises, unlike an unknown name, which only returns false.
    EXPECT_THROW(AssignLanguageText(control, u"ReadOnlyTag", u"3"), EPropertyError);
    EXPECT_EQ(control.Color, clGreen);
    EXPECT_EQ(control.Big, 0);
}

TEST(ResolvePropertyPath, FollowsPublishedObjectProperties) {
    TTestForm form(nullptr);
    auto* list = new TTestListBox(&form);
    TPersistent* font = form.Font();
    struct Case {
        TPersistent* from;
        const char16_t* path;
        TPersistent* expected;
    };
    // Results are compared by address, so the walk must return the very object the property holds.
    // In "Font." the empty last segment names no property, so the font reached before it is
    // returned, as with "Font.Nothing"; an empty path has walked nothing and gives null.
    const Case cases[] = {
        {&form, u"Font", font},
        {&form, u"fONT", font},
        {&form, u"Font.Name", nullptr},  // the last segment is a property of another kind
        {&form, u"Font.Nothing", font},  // not a property: the object reached so far
        {&form, u"Nothing", nullptr},    // not a property, and nothing walked
        {&form, u"Caption", nullptr},
        {&form, u"Caption.Font", nullptr},  // a segment before the last must hold an object
        {&form, u"", nullptr},
        {list, u"Items", list->Items()},
        {list, u"Font.", list->Font()},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(ResolvePropertyPath(*test.from, test.path), test.expected) << Utf16ToUtf8(test.path);
    }
}

}  // namespace
}  // namespace lx::test
