#include "SampleClasses.h"

#include "rtl/Published.h"

namespace lx::test {

LX_PUBLISHED(TSampleFont) {
    c.Property(u"Name", &TSampleFont::Name, &TSampleFont::SetName);
    c.Property(u"Size", &TSampleFont::Size, &TSampleFont::SetSize).Default(8);
    c.Property(u"Style", &TSampleFont::Style, &TSampleFont::SetStyle).Default(TSampleStyles{});
    c.Property(u"Color", &TSampleFont::Color, &TSampleFont::SetColor).Type(TypeInfoColor).Default(clWindowText);
}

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

TSampleControl::TSampleControl(TComponent* owner) : TComponent(owner), font_(std::make_unique<TSampleFont>()) {
}

TSampleControl::~TSampleControl() = default;

LX_PUBLISHED(TSampleForm) {
    c.Property(u"Width", &TSampleForm::Width, &TSampleForm::SetWidth).Default(300);
    c.Method<&TSampleForm::ButtonClick>(u"ButtonClick");
    c.Method<&TSampleForm::OtherClick>(u"OtherClick");
    c.Method<&TSampleForm::WrongSignature>(u"WrongSignature");
    c.Field<&TSampleForm::btnOk>(u"btnOk");
}

LX_PUBLISHED(TCounted) {
}

}  // namespace lx::test
