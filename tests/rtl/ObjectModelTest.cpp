/*
 * Exercises the object model: class descriptions, published properties and methods, events,
 * component ownership and the class registry, using the sample classes from SampleClasses.h. A
 * test usually fetches a class description, looks a property or method up by name and works on an
 * object through it, then compares with the object's own accessors. Components made with new are
 * handed to their owner and freed by it, so most raw pointers here have no matching delete. The
 * class registry is shared by the whole process, and what is registered there outlasts the test
 * unless it is taken out again.
 */
#include <gtest/gtest.h>

#include "SampleClasses.h"
#include "foundation/Text.h"
#include "rtl/ClassRegistry.h"
#include "rtl/ObjectErrors.h"
#include "rtl/Published.h"

namespace lx::test {
namespace {

// Runs the action and returns the message of an exception of type E or a type derived from it.
// Others pass through and fail the test, and the fixed text marks the case where nothing was
// raised.
template <class E, class F>
std::u16string MessageOf(F&& f) {
    try {
        f();
    } catch (const E& e) {
        return e.Message();
    }
    return u"(nothing raised)";
}

TEST(ClassInfo, NamesParentsAndInheritance) {
    TClass form = TSampleForm::StaticClass();
    EXPECT_EQ(form->ClassName(), u"TSampleForm");
    EXPECT_EQ(form->ClassParent(), TSampleControl::StaticClass());
    EXPECT_EQ(TComponent::StaticClass()->ClassParent(), TPersistent::StaticClass());
    EXPECT_EQ(TPersistent::StaticClass()->ClassParent(), TObject::StaticClass());
    // The root class ends the parent chain with null, so code walking up must stop there.
    EXPECT_EQ(TObject::StaticClass()->ClassParent(), nullptr);
    EXPECT_TRUE(form->InheritsFrom(TComponent::StaticClass()));
    // A class counts as inheriting from itself.
    EXPECT_TRUE(form->InheritsFrom(form));
    EXPECT_FALSE(TSampleControl::StaticClass()->InheritsFrom(form));
    EXPECT_FALSE(TSampleFont::StaticClass()->InheritsFrom(TComponent::StaticClass()));

    TSampleForm object(nullptr);
    // Asked through a base reference, the object must still report the class it was created as.
    const TObject& asObject = object;
    EXPECT_EQ(asObject.ClassType(), form);
    EXPECT_EQ(asObject.ClassName(), u"TSampleForm");
}

TEST(ClassInfo, VirtualConstructorsCreateTheRightClass) {
    TComponent owner(nullptr);
    // With an owner, the new component comes back as a reference and belongs to that owner, so the
    // test must not delete it.
    TComponent& made = TSampleForm::StaticClass()->CreateComponent(owner);
    EXPECT_EQ(made.ClassType(), TSampleForm::StaticClass());
    EXPECT_EQ(made.Owner(), &owner);
    EXPECT_EQ(owner.ComponentCount(), 1);

    // Without an owner, the caller gets a unique_ptr and with it the duty to free the component.
    std::unique_ptr<TComponent> free = TSampleControl::StaticClass()->CreateComponent();
    EXPECT_EQ(free->Owner(), nullptr);
    std::unique_ptr<TObject> font = TSampleFont::StaticClass()->Create();
    EXPECT_EQ(font->ClassName(), u"TSampleFont");

    // TSampleFont does not descend from TComponent. Create works for it, but CreateComponent
    // raises an error, and CanCreateComponent tells this beforehand.
    EXPECT_FALSE(TSampleFont::StaticClass()->CanCreateComponent());
    EXPECT_EQ(MessageOf<EInvalidCast>([] { TSampleFont::StaticClass()->CreateComponent(); }),
              u"Cannot create an instance of TSampleFont");
}

TEST(TypeInfo, KindsAreDeducedFromTheAccessors) {
    struct Case {
        const char16_t* name;
        TTypeKind kind;
        const char16_t* typeName;
    };
    // The type name can be finer than the kind: Color and Cursor are both integers but keep their
    // own names, and Visible is an enumeration named Boolean. Tag has the width of a pointer, so
    // its kind depends on the platform.
    const Case cases[] = {
        {u"Left", tkInteger, u"Integer"},
        {u"Color", tkInteger, u"TColor"},
        {u"Cursor", tkInteger, u"TCursor"},
        {u"Caption", tkUString, u"UnicodeString"},
        {u"Align", tkEnumeration, u"TSampleAlign"},
        {u"Visible", tkEnumeration, u"Boolean"},
        {u"Font", tkClass, u"TSampleFont"},
        {u"Accel", tkWChar, u"WideChar"},
        {u"AnsiAccel", tkChar, u"AnsiChar"},
        {u"Ratio", tkFloat, u"Double"},
        {u"Scale", tkFloat, u"Single"},
        {u"Big", tkInt64, u"Int64"},
        {u"Options", tkSet, u"set of TSampleStyle"},
        {u"Buddy", tkClass, u"TComponent"},
        {u"OnClick", tkMethod, u"TMethod"},
        {u"Extra", tkVariant, u"Variant"},
        {u"Tag", sizeof(std::intptr_t) == 8 ? tkInt64 : tkInteger, nullptr},
    };
    TClass cls = TSampleControl::StaticClass();
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.name));
        const TPropInfo* p = cls->FindProperty(c.name);
        // Stops the test here, since a missing property would be dereferenced on the next line.
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->Kind(), c.kind);
        // A null type name means that only the kind is checked, as for Tag.
        if (c.typeName) {
            EXPECT_EQ(p->PropType().Name, c.typeName);
        }
    }
    // Lookup ignores case and gives back the same description, so pointers can be compared. An
    // unknown name gives null.
    EXPECT_EQ(cls->FindProperty(u"caption"), cls->FindProperty(u"Caption"));
    EXPECT_EQ(cls->FindProperty(u"Nothing"), nullptr);
    EXPECT_EQ(cls->FindProperty(u"Font")->PropType().ClassType, TSampleFont::StaticClass());
    // A set describes its element type through CompType, and the names belong to that element
    // type, not to the set.
    const TTypeInfo& options = cls->FindProperty(u"Options")->PropType();
    EXPECT_EQ(options.CompType()->Name, u"TSampleStyle");
    EXPECT_EQ(options.CompType()->EnumNames.size(), 4u);
}

TEST(TypeInfo, PropertiesListAncestorsFirstAndRepublishingKeepsThePlace) {
    const auto& props = TSampleForm::StaticClass()->Properties();
    // Guards the four index accesses below.
    ASSERT_GE(props.size(), 4u);
    EXPECT_EQ(props[0]->Name(), u"Name");
    EXPECT_EQ(props[1]->Name(), u"Tag");
    EXPECT_EQ(props[2]->Name(), u"Left");
    EXPECT_EQ(props[3]->Name(), u"Width");
    // The form publishes Width again with a default of 300. The entry stays at place 3, and the
    // control's own description keeps 75.
    EXPECT_EQ(props[3]->Default(), 300);
    EXPECT_EQ(TSampleControl::StaticClass()->FindProperty(u"Width")->Default(), 75);
    // Equal sizes show that publishing Width again replaced the entry instead of adding one.
    EXPECT_EQ(props.size(), TSampleControl::StaticClass()->Properties().size());
}

TEST(TypeInfo, ValuesGoThroughGettersAndSetters) {
    TSampleControl c(nullptr);
    TClass cls = c.ClassType();
    cls->FindProperty(u"Left")->SetOrd(c, 42);
    EXPECT_EQ(c.Left(), 42);
    cls->FindProperty(u"Caption")->SetStr(c, u"Hello");
    EXPECT_EQ(cls->FindProperty(u"Caption")->GetStr(c), u"Hello");
    cls->FindProperty(u"Align")->SetOrd(c, saClient);
    EXPECT_EQ(c.Align(), saClient);
    // A set travels through the ordinal setter as its bit mask, so the whole set is replaced at
    // once.
    cls->FindProperty(u"Options")->SetOrd(c, TSampleStyles{ssBold, ssUnderline}.Bits());
    EXPECT_TRUE(c.Options.Contains(ssUnderline));
    EXPECT_FALSE(c.Options.Contains(ssItalic));
    cls->FindProperty(u"Ratio")->SetFloat(c, 2.5);
    EXPECT_EQ(c.Ratio, 2.5);
    // Needs 41 bits, so a value cut to 32 bits on the way would be noticed.
    cls->FindProperty(u"Big")->SetOrd(c, INT64_C(1) << 40);
    EXPECT_EQ(c.Big, INT64_C(1) << 40);
    cls->FindProperty(u"Extra")->SetValue(c, Variant(std::u16string(u"x")));
    EXPECT_EQ(std::get<std::u16string>(c.Extra), u"x");

    TSampleControl other(nullptr);
    // An object property stores the pointer it was given, not a copy.
    cls->FindProperty(u"Buddy")->SetObject(c, &other);
    EXPECT_EQ(c.Buddy, &other);
    EXPECT_EQ(cls->FindProperty(u"Font")->GetObject(c), c.Font());

    // A class property refuses an object of another class; a read-only one any value.
    TSampleFont font;
    // Buddy is declared as TComponent and a font is not one, so the assignment is refused at run
    // time.
    EXPECT_EQ(MessageOf<EPropertyError>([&] { cls->FindProperty(u"Buddy")->SetObject(c, &font); }),
              u"Invalid property value");
    EXPECT_EQ(MessageOf<EPropertyError>([&] { cls->FindProperty(u"ReadOnlyCount")->SetOrd(c, 1); }),
              u"Property is read-only");
    EXPECT_FALSE(cls->FindProperty(u"ReadOnlyCount")->IsWritable());
    // Only writing is refused; reading the property still works.
    EXPECT_EQ(cls->FindProperty(u"ReadOnlyCount")->GetOrd(c), 7);
    // The value is not converted: text for an integer property is a type error even when it reads
    // as a number.
    EXPECT_EQ(MessageOf<EPropertyError>([&] { cls->FindProperty(u"Left")->SetStr(c, u"1"); }),
              u"Invalid property type");
}

TEST(TypeInfo, DefaultAndStoredRules) {
    TSampleControl c(nullptr);
    TClass cls = c.ClassType();
    struct Case {
        const char16_t* name;
        bool isDefault;
    };
    // Checked on an untouched control. Left is the one entry that does not count as being at its
    // default there.
    const Case fresh[] = {{u"Width", true},   {u"Left", false},   {u"Color", true}, {u"Visible", true},
                          {u"Align", true},   {u"Caption", true}, {u"Ratio", true}, {u"Big", true},
                          {u"OnClick", true}, {u"Options", true}, {u"Buddy", true}};
    for (const auto& f : fresh) {
        SCOPED_TRACE(Utf16ToUtf8(f.name));
        EXPECT_EQ(cls->FindProperty(f.name)->IsDefaultValue(c), f.isDefault);
    }
    // Each of the three setters moves its property off the default: Width, for example, goes from
    // 75 to 80.
    c.SetWidth(80);
    c.SetVisible(false);
    c.SetCaption(u"x");
    EXPECT_FALSE(cls->FindProperty(u"Width")->IsDefaultValue(c));
    EXPECT_FALSE(cls->FindProperty(u"Visible")->IsDefaultValue(c));
    EXPECT_FALSE(cls->FindProperty(u"Caption")->IsDefaultValue(c));
    EXPECT_TRUE(cls->FindProperty(u"Caption")->IsStored(c));
    c.SetCaption(u"default");
    // Being stored is a separate question from being at the default. The caption "x" is stored,
    // while the text "default" is not.
    EXPECT_FALSE(cls->FindProperty(u"Caption")->IsStored(c));
    EXPECT_FALSE(cls->FindProperty(u"Name")->IsStored(c));
}

TEST(TypeInfo, EnumerationAndIdentifierMaps) {
    const TTypeInfo& align = *TypeInfoOf<TSampleAlign>();
    EXPECT_EQ(GetEnumName(align, saBottom), u"saBottom");
    // A value without a name gives an empty string, not an error.
    EXPECT_EQ(GetEnumName(align, 9), u"");
    EXPECT_EQ(GetEnumValue(align, u"SACLIENT"), saClient);
    // Names are matched without regard to case, and an unknown one gives -1, so callers must check
    // before using the result as a value.
    EXPECT_EQ(GetEnumValue(align, u"saMiddle"), -1);
    EXPECT_EQ(GetEnumName(*TypeInfoBoolean(), 1), u"True");

    struct Case {
        const char16_t* ident;
        std::int32_t value;
    };
    // The casts are needed because these constants exceed the signed 32-bit range. As a signed
    // number 0xFF00000F is -16777201, the value listed for clBtnFace.
    const Case colors[] = {{u"clRed", 0x0000FF},
                           {u"clblack", 0},
                           {u"clBtnFace", -16777201},
                           {u"clWindow", static_cast<std::int32_t>(0xFF000005u)},
                           {u"clMenuBar", static_cast<std::int32_t>(0xFF00001Eu)},
                           {u"clNone", 0x1FFFFFFF},
                           {u"clDefault", 0x20000000}};
    for (const auto& c : colors) {
        SCOPED_TRACE(Utf16ToUtf8(c.ident));
        // Starts at 1, a value no row expects, so a lookup that leaves the variable untouched
        // cannot pass for black, which is 0.
        TColor color = 1;
        ASSERT_TRUE(IdentToColor(c.ident, color));
        EXPECT_EQ(color, c.value);
        std::u16string back;
        ASSERT_TRUE(ColorToIdent(color, back));
        // The case is ignored because a name such as "clblack" need not come back in the spelling
        // it was looked up with.
        EXPECT_TRUE(SameText(back, c.ident));
    }
    TColor unknown = 0;
    EXPECT_FALSE(IdentToColor(u"clBlurple", unknown));
    // A color without a name is written as "$" and eight hexadecimal digits, and StringToColor
    // reads that form back.
    EXPECT_EQ(ColorToString(0x123456), u"$00123456");
    EXPECT_EQ(StringToColor(u"$FF00000F"), clBtnFace);
    // Decimal text works as well: 255 is 0x0000FF, the value of clRed.
    EXPECT_EQ(StringToColor(u"255"), clRed);
    // Text that is neither a known name nor a number ends as a conversion error, whereas
    // IdentToColor only returns false.
    EXPECT_EQ(MessageOf<EConvertError>([] { StringToColor(u"clBlurple"); }),
              u"'clBlurple' is not a valid integer value");

    TCursor cursor = 0;
    EXPECT_TRUE(IdentToCursor(u"crHandPoint", cursor));
    EXPECT_EQ(cursor, -21);
    std::u16string name;
    EXPECT_TRUE(CursorToIdent(crHourGlass, name));
    EXPECT_EQ(name, u"crHourGlass");
    TFontCharset charset = 0;
    EXPECT_TRUE(IdentToCharset(u"gb2312_charset", charset));
    EXPECT_EQ(charset, 134);
    EXPECT_TRUE(CharsetToIdent(DEFAULT_CHARSET, name));
    EXPECT_EQ(name, u"DEFAULT_CHARSET");
    // No name belongs to 99, so the function returns false and the caller must not use the name.
    EXPECT_FALSE(CharsetToIdent(99, name));
}

TEST(Methods, PublishedMethodsBindEventsAndCompareOnBothParts) {
    TSampleForm form(nullptr), other(nullptr);
    TClass cls = form.ClassType();
    // Published methods are found by name without regard to case. A missing one gives null, and
    // MethodName does the reverse lookup from the address.
    ASSERT_NE(form.MethodAddress(u"buttonclick"), nullptr);
    EXPECT_EQ(form.MethodAddress(u"Missing"), nullptr);
    EXPECT_EQ(form.MethodName(form.MethodAddress(u"OtherClick")), u"OtherClick");
    EXPECT_NE(form.MethodAddress(u"ButtonClick"), form.MethodAddress(u"OtherClick"));

    // The signature of a published method tells whether an event property can take it.
    const TPropInfo* onClick = cls->FindProperty(u"OnClick");
    // An address alone says nothing about parameters, so compare signatures before binding a
    // method found by name.
    EXPECT_EQ(cls->FindMethod(u"ButtonClick")->Signature, onClick->PropType().MethodSignature);
    EXPECT_NE(cls->FindMethod(u"WrongSignature")->Signature, onClick->PropType().MethodSignature);

    // A TMethod pairs the code address with the object it runs on; here both come from the form.
    onClick->SetMethod(form, TMethod{form.MethodAddress(u"ButtonClick"), &form});
    // The event runs ButtonClick on the form, while other is only the sender passed to it.
    form.OnClick(&other);
    EXPECT_EQ(form.clicks, 1);
    EXPECT_EQ(form.lastSender, &other);

    const TMethod a = MakeMethod<&TSampleForm::ButtonClick>(&form);
    EXPECT_EQ(onClick->GetMethod(form), a);
    // Same code on another object is a different method, and so is other code on the same object.
    EXPECT_NE(a, MakeMethod<&TSampleForm::ButtonClick>(&other));
    EXPECT_NE(a, MakeMethod<&TSampleForm::OtherClick>(&form));
    // Binding at compile time and binding through the published name must give equal events.
    EXPECT_EQ(TNotifyEvent::Of<&TSampleForm::ButtonClick>(&form), form.OnClick);

    TNotifyEvent empty;
    empty(&form);  // an empty event does nothing
    EXPECT_FALSE(empty);
}

// A persistent class unrelated to TSampleFont, so assigning in either direction has to fail.
class TSampleB : public TPersistent {
    LX_CLASS(TSampleB, TPersistent)
};
LX_PUBLISHED(TSampleB) {
}

TEST(Persistent, AssignErrorsNameBothClasses) {
    TSampleFont font;
    TSampleB b;
    EXPECT_EQ(MessageOf<EConvertError>([&] { font.Assign(&b); }), u"Cannot assign a TSampleB to a TSampleFont");
    EXPECT_EQ(MessageOf<EConvertError>([&] { b.Assign(&font); }), u"Cannot assign a TSampleFont to a TSampleB");
    // The source is named first and the target second, and a null source appears as "nil".
    EXPECT_EQ(MessageOf<EConvertError>([&] { font.Assign(nullptr); }), u"Cannot assign a nil to a TSampleFont");
    TSampleFont copy;
    font.SetSize(12);
    copy.Assign(&font);
    EXPECT_EQ(copy.Size(), 12);
    // A font that stands alone answers with its class name as its path.
    EXPECT_EQ(font.GetNamePath(), u"TSampleFont");
}

TEST(Component, OwnerFreesWhatItOwns) {
    // The count is static, so it is reset before anything is created.
    TCounted::alive = 0;
    {
        auto root = std::make_unique<TComponent>(nullptr);
        auto* a = new TCounted(root.get());
        new TCounted(a);
        new TCounted(root.get());
        EXPECT_EQ(TCounted::alive, 3);
        // Only direct components count: root owns a and the last one, while the middle one belongs
        // to a.
        EXPECT_EQ(root->ComponentCount(), 2);
        // Deleting a takes its own component along, so alive drops from 3 to 1. It also leaves
        // root's list, so root does not free it again.
        delete a;  // leaves its owner and frees its own component
        EXPECT_EQ(TCounted::alive, 1);
        EXPECT_EQ(root->ComponentCount(), 1);
    }
    EXPECT_EQ(TCounted::alive, 0);
}

TEST(Component, NamesAreValidatedAndUniquePerOwner) {
    TComponent owner(nullptr);
    auto* a = new TComponent(&owner);
    auto* b = new TComponent(&owner);
    struct Case {
        const char16_t* name;
        bool valid;
    };
    // An empty name is allowed. Otherwise a name starts with a letter or underscore and goes on
    // with letters, digits or underscores; a space, a dot, a leading digit and accented letters
    // are refused.
    const Case cases[] = {{u"btnClose", true},       {u"_x1", true},  {u"", true},
                          {u"1abc", false},          {u"a b", false}, {u"a.b", false},
                          {u"\u00e9t\u00e9", false}, {u"A_9", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.name));
        if (c.valid) {
            EXPECT_NO_THROW(a->SetName(c.name));
            EXPECT_EQ(a->Name(), c.name);
        } else {
            std::u16string expected(u"'");
            expected.append(c.name).append(u"' is not a valid component name");
            EXPECT_EQ(MessageOf<EComponentError>([&] { a->SetName(c.name); }), expected);
        }
    }
    a->SetName(u"Button1");
    // Names are compared without regard to case among the components of one owner, and the message
    // quotes the spelling that was asked for.
    EXPECT_EQ(MessageOf<EComponentError>([&] { b->SetName(u"BUTTON1"); }), u"A component named BUTTON1 already exists");
    EXPECT_NO_THROW(a->SetName(u"BUTTON1"));  // renaming oneself in another case is fine
    EXPECT_EQ(owner.FindComponent(u"button1"), a);
    // The second component has no name, yet looking for an empty name does not find it.
    EXPECT_EQ(owner.FindComponent(u""), nullptr);
    EXPECT_EQ(a->ComponentIndex(), 0);
    // An index past the end is limited to the last place: with two components, 5 becomes 1.
    a->SetComponentIndex(5);
    EXPECT_EQ(owner.Components(1), a);
    EXPECT_EQ(MessageOf<EListError>([&] { owner.Components(2); }), u"List index out of bounds (2)");

    // A component with a taken name cannot move in.
    TComponent other(nullptr);
    auto* stranger = new TComponent(&other);
    stranger->SetName(u"Button1");
    // The refused move changes nothing, so the stranger keeps its former owner.
    EXPECT_THROW(owner.InsertComponent(*stranger), EComponentError);
    EXPECT_EQ(stranger->Owner(), &other);
}

// Records the notifications it gets.
class TListener : public TComponent {
    LX_CLASS(TListener, TComponent)
public:
    using TComponent::TComponent;
    // Kept in order of arrival. The component pointers may outlive their objects, so they are only
    // compared, never followed.
    std::vector<std::pair<TComponent*, TOperation>> heard;

protected:
    // Logs first, then calls the base class so that its own handling of the notification still
    // takes place.
    void Notification(TComponent* component, TOperation operation) override {
        heard.emplace_back(component, operation);
        TComponent::Notification(component, operation);
    }
};
LX_PUBLISHED(TListener) {
}

TEST(Component, NotificationsReachOwnerAndOwnedAndFreeNotificationCrossesOwners) {
    TListener owner(nullptr);
    auto* sibling = new TListener(&owner);
    auto* child = new TComponent(&owner);
    // The owner hears of its two components being inserted but nothing about itself; the exact
    // size guards the index below.
    ASSERT_EQ(owner.heard.size(), 2u);
    EXPECT_EQ(owner.heard[1], std::make_pair(child, opInsert));
    EXPECT_EQ(sibling->heard.back(), std::make_pair(child, opInsert));  // passed on to owned components
    delete child;
    // The deleted pointer serves only as an identity to compare.
    EXPECT_EQ(owner.heard.back(), std::make_pair(child, opRemove));
    EXPECT_EQ(sibling->heard.back(), std::make_pair(child, opRemove));

    TListener elsewhere(nullptr);
    {
        TComponent watched(nullptr);
        // These two share no owner, so without this request the listener would not hear of the
        // other's end. The request also sets csFreeNotification on the caller.
        elsewhere.FreeNotification(&watched);
        EXPECT_TRUE(elsewhere.ComponentState().Contains(csFreeNotification));
    }
    EXPECT_EQ(elsewhere.heard.back().second, opRemove);

    // After RemoveFreeNotification nothing arrives.
    TListener quiet(nullptr);
    {
        TComponent watched(nullptr);
        quiet.FreeNotification(&watched);
        quiet.RemoveFreeNotification(&watched);
    }
    EXPECT_TRUE(quiet.heard.empty());
}

TEST(Component, PublishedFieldFollowsTheNamedComponent) {
    TSampleForm form(nullptr);
    auto* button = new TSampleControl(&form);
    EXPECT_EQ(form.btnOk, nullptr);
    // The field is matched by component name: taking the name btnOk fills it, and renaming or
    // deleting the component empties it again, so the form keeps no stale pointer.
    button->SetName(u"btnOk");
    EXPECT_EQ(form.btnOk, button);
    button->SetName(u"btnOther");
    EXPECT_EQ(form.btnOk, nullptr);
    button->SetName(u"btnOk");
    delete button;
    EXPECT_EQ(form.btnOk, nullptr);
    // A component of another class under the field's name leaves the field empty.
    auto* plain = new TComponent(&form);
    // The name matches, but the field is for a TSampleControl and this is a plain TComponent.
    plain->SetName(u"btnOk");
    EXPECT_EQ(form.btnOk, nullptr);
}

TEST(Component, StateFlags) {
    TComponent owner(nullptr);
    auto* child = new TComponent(&owner);
    owner.SetDesigning(true);
    EXPECT_TRUE(child->ComponentState().Contains(csDesigning));
    // The flag reaches components that exist when it is set as well as those inserted later.
    auto* later = new TComponent(&owner);
    EXPECT_TRUE(later->ComponentState().Contains(csDesigning));
    // Sets the flag by hand to imitate loading; Loaded is what clears it.
    child->IncludeState(csLoading);
    child->Loaded();
    EXPECT_FALSE(child->ComponentState().Contains(csLoading));
    // Marks the owner and its components without freeing them, so the child can still be used
    // below.
    owner.Destroying();
    EXPECT_TRUE(child->ComponentState().Contains(csDestroying));
    EXPECT_FALSE(child->ComponentStyle().Contains(csSubComponent));
    child->SetSubComponent(true);
    EXPECT_TRUE(child->ComponentStyle().Contains(csSubComponent));
}

TEST(ClassRegistry, RegisterFindAndErrors) {
    RegisterClasses({TSampleControl::StaticClass(), TSampleForm::StaticClass()});
    RegisterClass(TSampleControl::StaticClass());  // again: nothing happens
    EXPECT_EQ(GetClass(u"tsamplecontrol"), TSampleControl::StaticClass());
    EXPECT_EQ(FindClass(u"TSampleForm"), TSampleForm::StaticClass());
    EXPECT_EQ(GetClass(u"TNoSuchThing"), nullptr);
    // GetClass answers null for an unknown name, while FindClass raises an error. Use the first
    // when a missing class is a normal outcome.
    EXPECT_EQ(MessageOf<EClassNotFound>([] { FindClass(u"TNoSuchThing"); }), u"Class TNoSuchThing not found");
    // The same error can be caught as EFilerError, its base class.
    EXPECT_THROW(FindClass(u"TNoSuchThing"), EFilerError);
    RegisterClass(TCounted::StaticClass());
    EXPECT_EQ(GetClass(u"TCounted"), TCounted::StaticClass());
    // Takes the class out again, so lookups give null as before. The two sample classes registered
    // at the top stay in the registry.
    UnRegisterClass(TCounted::StaticClass());
    EXPECT_EQ(GetClass(u"TCounted"), nullptr);
}

}  // namespace
}  // namespace lx::test
