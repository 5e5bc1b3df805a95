/*
 * Publishes the properties, methods and fields of the sample classes, so that tests can reach them
 * by name, and implements their copying, child listing and binary data. Properties are bound
 * either to a getter and setter or straight to a public member, which is then given twice.
 * Sub-objects stay with their owner: setters such as SetFont and SetItems copy into the existing
 * object through Assign and do not replace the pointer.
 */
#include "SampleClasses.h"

#include "rtl/ClassRegistry.h"
#include "rtl/Filer.h"
#include "rtl/MemoryStream.h"
#include "rtl/Published.h"

namespace lx::test {

LX_PUBLISHED(TSampleFont) {
    c.Property(u"Name", &TSampleFont::Name, &TSampleFont::SetName);
    c.Property(u"Size", &TSampleFont::Size, &TSampleFont::SetSize).Default(8);
    c.Property(u"Style", &TSampleFont::Style, &TSampleFont::SetStyle).Default(TSampleStyles{});
    // The type information is given explicitly for colors and cursors; the assignment tests expect
    // names such as clRed (255) and crHandPoint (-21) to work for the control's properties
    // declared this way.
    c.Property(u"Color", &TSampleFont::Color, &TSampleFont::SetColor).Type(TypeInfoColor).Default(clWindowText);
}

// The cast gives null for a null source as well as for another class, so both cases go on to the
// base class and leave this font's fields untouched here.
void TSampleFont::Assign(const TPersistent* source) {
    if (const auto* font = dynamic_cast<const TSampleFont*>(source)) {
        name_ = font->name_;
        size_ = font->size_;
        style_ = font->style_;
        color_ = font->color_;
        return;
    }
    TPersistent::Assign(source);
}

LX_PUBLISHED(TSampleControl) {
    c.Property(u"Left", &TSampleControl::Left, &TSampleControl::SetLeft);
    c.Property(u"Width", &TSampleControl::Width, &TSampleControl::SetWidth).Default(75);
    c.Property(u"Color", &TSampleControl::Color, &TSampleControl::SetColor).Type(TypeInfoColor).Default(clBtnFace);
    c.Property(u"Cursor", &TSampleControl::Cursor, &TSampleControl::SetCursor).Type(TypeInfoCursor).Default(0);
    c.Property(u"Caption", &TSampleControl::Caption, &TSampleControl::SetCaption)
        .Stored(&TSampleControl::IsCaptionStored);
    c.Property(u"Align", &TSampleControl::Align, &TSampleControl::SetAlign).Default(saNone);
    c.Property(u"Visible", &TSampleControl::Visible, &TSampleControl::SetVisible).Default(true);
    c.Property(u"Font", &TSampleControl::Font, &TSampleControl::SetFont);
    // Has no setter, and assigning to it is expected to raise "Property is read-only".
    c.ReadOnly(u"ReadOnlyCount", &TSampleControl::ReadOnlyCount);
    c.Property(u"Accel", &TSampleControl::Accel, &TSampleControl::Accel);
    c.Property(u"AnsiAccel", &TSampleControl::AnsiAccel, &TSampleControl::AnsiAccel);
    c.Property(u"Ratio", &TSampleControl::Ratio, &TSampleControl::Ratio);
    c.Property(u"Scale", &TSampleControl::Scale, &TSampleControl::Scale);
    c.Property(u"Big", &TSampleControl::Big, &TSampleControl::Big);
    c.Property(u"Options", &TSampleControl::Options, &TSampleControl::Options).Default(TSampleStyles{});
    c.Property(u"Buddy", &TSampleControl::Buddy, &TSampleControl::Buddy);
    c.Property(u"OnClick", &TSampleControl::OnClick, &TSampleControl::OnClick);
    c.Property(u"Extra", &TSampleControl::Extra, &TSampleControl::Extra);
}

// The font is created here and never replaced, which SetFont relies on when it dereferences font_
// unchecked.
TSampleControl::TSampleControl(TComponent* owner) : TComponent(owner), font_(std::make_unique<TSampleFont>()) {
}

TSampleControl::~TSampleControl() = default;

LX_PUBLISHED(TSampleForm) {
    // Changes the published default only: width_ is still initialized to 75 in TSampleControl, so
    // a new form's width differs from this 300.
    c.Property(u"Width", &TSampleForm::Width, &TSampleForm::SetWidth).Default(300);
    c.Method<&TSampleForm::ButtonClick>(u"ButtonClick");
    c.Method<&TSampleForm::OtherClick>(u"OtherClick");
    c.Method<&TSampleForm::WrongSignature>(u"WrongSignature");
    c.Field<&TSampleForm::btnOk>(u"btnOk");
}

LX_PUBLISHED(TCounted) {
}

// Passes on the owned components in index order, whatever root is asked for.
void TSampleForm::GetChildren(const TGetChildProc& proc, TComponent* /*root*/) {
    for (int i = 0; i < ComponentCount(); ++i) proc(*Components(i));
}

LX_PUBLISHED(TSampleItem) {
    c.Property(u"Caption", &TSampleItem::Caption, &TSampleItem::Caption);
    c.Property(u"Value", &TSampleItem::Value, &TSampleItem::Value).Default(0);
}

void TSampleItem::Assign(const TPersistent* source) {
    if (const auto* item = dynamic_cast<const TSampleItem*>(source)) {
        Caption = item->Caption;
        Value = item->Value;
        return;
    }
    TCollectionItem::Assign(source);
}

LX_PUBLISHED(TSampleList) {
    c.Property(u"Items", &TSampleList::Items, &TSampleList::SetItems);
    c.Property(u"Lines", &TSampleList::Lines, &TSampleList::SetLines);
}

TSampleList::TSampleList(TComponent* owner)
    : TComponent(owner),
      items_(std::make_unique<TOwnedCollection>(this, TSampleItem::StaticClass())),
      lines_(std::make_unique<TStringList>()) {
}

void TSampleList::DefineProperties(TFiler& filer) {
    TComponent::DefineProperties(filer);
    filer.DefineBinaryProperty(
        u"Data",
        [this](TStream& stream) {
            // The buffer takes the stream's full size before reading, so a stream of 3 bytes
            // replaces Data with exactly 3 bytes, and an empty one clears it.
            Data.resize(static_cast<std::size_t>(stream.Size()));
            if (!Data.empty()) stream.ReadBuffer(Data.data(), Data.size());
        },
        [this](TStream& stream) {
            if (!Data.empty()) stream.WriteBuffer(Data.data(), Data.size());
        },
        !Data.empty());
}

// The font, item and counted classes are not registered here; a test that needs them by name must
// do that itself.
void RegisterSampleClasses() {
    RegisterClasses({TSampleControl::StaticClass(), TSampleForm::StaticClass(), TSampleList::StaticClass()});
}

}  // namespace lx::test
