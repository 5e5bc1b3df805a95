/*
 * Checks how text becomes a design value, how AssignPropertyValue stores, refuses or clears a
 * value on a sample object, and how dotted property paths are followed. The table tests look up a
 * property, assign to a new control and compare the string from Describe, so a change to another
 * listed property shows up too. TRecordingLinks takes the reader's place when a value names a
 * component or a method. WalkPropertyPath is tested alone, without assigning anything.
 */
#include "rtl/PropertyAssignment.h"

#include <gtest/gtest.h>

#include "SampleClasses.h"
#include "foundation/Text.h"
#include "rtl/Errors.h"
#include "rtl/ObjectErrors.h"

namespace lx::test {
namespace {

// The fields are joined in the order that kDefaults and the expected strings use, so these must
// change together. Width, Scale, Buddy and OnClick are not included; a test about them has to look
// at them directly.
std::string Describe(const TSampleControl& c) {
    std::string variant = std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            // The branches need if constexpr because std::to_string does not compile for text,
            // monostate or nullptr_t. The quotes keep text apart from numbers: '12' is a string,
            // 12 would be an integer.
            if constexpr (std::is_same_v<T, std::u16string>)
                return "'" + Utf16ToUtf8(v) + "'";
            else if constexpr (std::is_same_v<T, std::monostate>)
                return "unassigned";
            else if constexpr (std::is_same_v<T, std::nullptr_t>)
                return "null";
            else
                return std::to_string(v);
        },
        c.Extra);
    // Characters appear as codes and the set as its bits, so a new control shows 65 for u'A', 97
    // for 'a' and 0 for no styles. std::to_string gives a double six decimals.
    return std::to_string(c.Left()) + "|" + std::to_string(c.Color()) + "|" + std::to_string(c.Cursor()) + "|" +
           std::to_string(int(c.Accel)) + "|" + std::to_string(int(c.AnsiAccel)) + "|" + std::to_string(c.Align()) +
           "|" + std::to_string(c.Visible()) + "|" + std::to_string(c.Options.Bits()) + "|" + std::to_string(c.Ratio) +
           "|" + Utf16ToUtf8(c.Caption()) + "|" + std::to_string(c.Big) + "|" + variant;
}

// Records what the assignment asks of the reader it serves.
class TRecordingLinks : public IDesignLinks {
public:
    explicit TRecordingLinks(TSampleForm& root) : root_(root) {}
    // Notes the request as property=name and does not set the property itself.
    void AddReference(TPersistent& instance, const TPropInfo& prop, const std::u16string& name) override {
        references.push_back(Utf16ToUtf8(prop.Name()) + "=" + Utf16ToUtf8(name));
        EXPECT_EQ(&instance, &root_);
    }
    // Knows a single name; any other raises EReadError, which the test expects to come out of
    // AssignPropertyValue.
    TMethod FindMethod(const std::u16string& name, const TTypeInfo&) override {
        if (name != u"ButtonClick") throw EReadError(SInvalidPropertyValue);
        return MakeMethod<&TSampleForm::ButtonClick>(&root_);
    }
    std::vector<std::string> references;

private:
    TSampleForm& root_;
};

// Left|Color|Cursor|Accel|AnsiAccel|Align|Visible|Options|Ratio|Caption|Big|Extra of a new control.
const std::string kDefaults = "0|-16777201|0|65|97|0|1|0|0.000000||0|unassigned";

TEST(PropertyAssignment, TextIsAssignedByThePropertysKind) {
    struct Case {
        const char16_t* property;
        const char16_t* text;
        std::string after;
    };
    // Set bits follow enumerator positions: ssBold is bit 0 and ssStrikeOut bit 3, giving 1 + 8 =
    // 9, while ssItalic and ssUnderline give 2 + 4 = 6. The list ends at an empty element, so
    // [ssBold,,ssItalic] yields 1. A character property takes the first character of its text, 120
    // for xyz, and 0 when the text is empty.
    const Case cases[] = {
        {u"Left", u"42", "42|-16777201|0|65|97|0|1|0|0.000000||0|unassigned"},
        {u"left", u"$1F", "31|-16777201|0|65|97|0|1|0|0.000000||0|unassigned"},
        {u"Color", u"clRed", "0|255|0|65|97|0|1|0|0.000000||0|unassigned"},
        {u"Color", u"CLBLUE", "0|16711680|0|65|97|0|1|0|0.000000||0|unassigned"},
        {u"Color", u"-16777211", "0|-16777211|0|65|97|0|1|0|0.000000||0|unassigned"},
        {u"Cursor", u"crHandPoint", "0|-16777201|-21|65|97|0|1|0|0.000000||0|unassigned"},
        {u"Accel", u"xyz", "0|-16777201|0|120|97|0|1|0|0.000000||0|unassigned"},
        {u"Accel", u"", "0|-16777201|0|0|97|0|1|0|0.000000||0|unassigned"},
        {u"AnsiAccel", u"B", "0|-16777201|0|65|66|0|1|0|0.000000||0|unassigned"},
        {u"Align", u"saClient", "0|-16777201|0|65|97|3|1|0|0.000000||0|unassigned"},
        {u"Visible", u"False", "0|-16777201|0|65|97|0|0|0|0.000000||0|unassigned"},
        {u"Options", u"[ssBold, ssStrikeOut]", "0|-16777201|0|65|97|0|1|9|0.000000||0|unassigned"},
        {u"Options", u"\t[ ssItalic ,\r\n ssUnderline ]", "0|-16777201|0|65|97|0|1|6|0.000000||0|unassigned"},
        {u"Options", u"[ssBold,,ssItalic]", "0|-16777201|0|65|97|0|1|1|0.000000||0|unassigned"},
        {u"Options", u"[]", "0|-16777201|0|65|97|0|1|0|0.000000||0|unassigned"},
        {u"Ratio", u"-2.5e1", "0|-16777201|0|65|97|0|1|0|-25.000000||0|unassigned"},
        {u"Caption", u"  as it is  ", "0|-16777201|0|65|97|0|1|0|0.000000|  as it is  |0|unassigned"},
        {u"Big", u"1099511627776", "0|-16777201|0|65|97|0|1|0|0.000000||1099511627776|unassigned"},
        {u"Extra", u"12", "0|-16777201|0|65|97|0|1|0|0.000000||0|'12'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.property) + " = " + Utf16ToUtf8(c.text));
        // A new control for each row keeps the rows independent, so an expected string differs
        // from kDefaults in one property at most.
        TSampleControl control(nullptr);
        const TPropInfo* prop = control.ClassType()->FindProperty(c.property);
        ASSERT_NE(prop, nullptr);
        const std::optional<TDesignValue> value = DesignValueFromText(*prop, c.text);
        ASSERT_TRUE(value.has_value());
        AssignPropertyValue(control, *prop, *value);
        EXPECT_EQ(Describe(control), c.after);
    }
}

TEST(PropertyAssignment, RefusedValuesRaiseAndChangeNothing) {
    struct Case {
        const char16_t* property;
        TDesignValue value;
        std::u16string message;
    };
    // Text is not converted at this stage, so u"12" is refused for the integer Left. In the
    // Options row ssBold is valid and ssNone is not; the bits must stay 0, not become 1.
    const Case cases[] = {
        {u"Color", TIdentValue{u"clBlurple"}, u"Invalid property value"},
        {u"Left", std::u16string(u"12"), u"Invalid property value"},
        {u"Align", TIdentValue{u"saMiddle"}, u"Invalid property value"},
        {u"Options", TSetValue{{u"ssBold", u"ssNone"}}, u"Invalid property value"},
        {u"Caption", std::int64_t{5}, u"Invalid property value"},
        {u"Extra", TIdentValue{u"x"}, u"Invalid property value"},
        {u"ReadOnlyCount", std::int64_t{1}, u"Property is read-only"},
        // Without a reader to resolve them, references and methods cannot be taken.
        {u"Buddy", TIdentValue{u"btnOk"}, u"Invalid property value"},
        {u"OnClick", TIdentValue{u"ButtonClick"}, u"Invalid property value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.property));
        TSampleControl control(nullptr);
        const TPropInfo* prop = control.ClassType()->FindProperty(c.property);
        ASSERT_NE(prop, nullptr);
        try {
            AssignPropertyValue(control, *prop, c.value);
            ADD_FAILURE() << "nothing raised";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
        EXPECT_EQ(Describe(control), kDefaults);
    }
    // Numbers that do not parse are refused before anything is assigned.
    TSampleControl control(nullptr);
    for (const char16_t* name : {u"Left", u"Ratio", u"Big"}) {
        // No assignment is called here, so the EConvertError has to come from the conversion
        // itself.
        EXPECT_THROW(DesignValueFromText(*control.ClassType()->FindProperty(name), u"abc"), EConvertError);
    }
}

TEST(PropertyAssignment, ReferencesAndEventsGoThroughTheReader) {
    TSampleForm form(nullptr);
    TRecordingLinks links(form);
    // TSampleForm does not publish Buddy or OnClick itself; FindProperty has to reach the ones
    // published by its ancestor TSampleControl.
    const TClass cls = form.ClassType();
    AssignPropertyValue(form, *cls->FindProperty(u"Buddy"), *DesignValueFromText(*cls->FindProperty(u"Buddy"), u"btnOk"),
                        &links);
    AssignPropertyValue(form, *cls->FindProperty(u"OnClick"), TIdentValue{u"ButtonClick"}, &links);
    EXPECT_EQ(links.references, std::vector<std::string>{"Buddy=btnOk"});
    form.OnClick(nullptr);
    EXPECT_EQ(form.clicks, 1);
    EXPECT_THROW(AssignPropertyValue(form, *cls->FindProperty(u"OnClick"), TIdentValue{u"Missing"}, &links),
                 EReadError);
    // nil clears both.
    form.Buddy = &form;
    // Buddy was set by hand just above because the recording links never fill it in; otherwise the
    // null check below would hold even if nothing had been cleared.
    AssignPropertyValue(form, *cls->FindProperty(u"Buddy"), std::monostate{}, &links);
    AssignPropertyValue(form, *cls->FindProperty(u"OnClick"), std::monostate{}, &links);
    EXPECT_EQ(form.Buddy, nullptr);
    EXPECT_FALSE(form.OnClick);
}

TEST(PropertyAssignment, PathsAreWalkedThroughPublishedObjects) {
    TSampleControl control(nullptr);
    TPersistent* font = control.Font();
    struct Case {
        const char16_t* path;
        TPersistent* instance;
        const char16_t* prop;  // null: the last segment is no property
        const char16_t* segment;
        int depth;
        TPathFault fault;
    };
    // Depth is the zero-based index of the segment where the walk ended. For font.NAME the walk
    // goes through Font and finds Name in the font object, so depth is 1, and Segment keeps the
    // path's spelling. An unknown last segment gives a null property without a fault, while an
    // unknown earlier one gives NoSuchProperty.
    const Case cases[] = {
        {u"Left", &control, u"Left", u"Left", 0, TPathFault::None},
        {u"font.NAME", font, u"Name", u"NAME", 1, TPathFault::None},
        {u"Font", &control, u"Font", u"Font", 0, TPathFault::None},
        {u"Font.Nothing", font, nullptr, u"Nothing", 1, TPathFault::None},
        {u"Nothing.Name", &control, nullptr, u"Nothing", 0, TPathFault::NoSuchProperty},
        {u"Left.Name", &control, nullptr, u"Left", 0, TPathFault::NotAnObject},
        {u"Buddy.Name", &control, nullptr, u"Buddy", 0, TPathFault::NotAnObject},  // holds no object now
        {u"", &control, nullptr, u"", 0, TPathFault::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.path));
        const TPropertyPathEnd end = WalkPropertyPath(control, c.path);
        EXPECT_EQ(end.Instance, c.instance);
        // Both sides use the same placeholder for null, so a missing property is compared without
        // being dereferenced.
        EXPECT_EQ(end.Prop ? end.Prop->Name() : u"(none)", c.prop ? c.prop : u"(none)");
        EXPECT_EQ(end.Segment, c.segment);
        EXPECT_EQ(end.Depth, c.depth);
        EXPECT_EQ(end.Fault, c.fault);
    }
}

}  // namespace
}  // namespace lx::test
