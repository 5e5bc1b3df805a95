/*
 * Registers the properties of the test classes under the names that language files use, so that
 * the language manager can read and write them without knowing the classes. Simple values go
 * straight to data members, while fonts, lists and columns go through setters that copy into an
 * object the control owns. The constructors create those owned objects.
 */
#include "LanguageTestClasses.h"

#include "rtl/Published.h"

namespace lx::test {

LX_PUBLISHED(TTestControl) {
    c.Property(u"Caption", &TTestControl::Caption, &TTestControl::Caption);
    c.Property(u"Hint", &TTestControl::Hint, &TTestControl::Hint);
    c.Property(u"Left", &TTestControl::Left, &TTestControl::Left);
    c.Property(u"Color", &TTestControl::Color, &TTestControl::Color).Type(TypeInfoColor);
    c.Property(u"Alignment", &TTestControl::Alignment, &TTestControl::Alignment);
    c.Property(u"Big", &TTestControl::Big, &TTestControl::Big);
    c.Property(u"Visible", &TTestControl::Visible, &TTestControl::Visible);
    c.Property(u"Ratio", &TTestControl::Ratio, &TTestControl::Ratio);
    c.Property(u"Accel", &TTestControl::Accel, &TTestControl::Accel);
    // Registered without a setter, so a value for it has nowhere to go.
    c.ReadOnly(u"ReadOnlyTag", &TTestControl::ReadOnlyTag);
    c.Property(u"Font", &TTestControl::Font, &TTestControl::SetFont);
}

TTestControl::TTestControl(TComponent* owner) : TComponent(owner), font_(std::make_unique<TFont>()) {
}

TTestControl::~TTestControl() = default;

// Adds nothing of its own; Caption, Font and the others come from TTestControl.
LX_PUBLISHED(TTestForm) {
}

LX_PUBLISHED(TTestListBox) {
    c.Property(u"Items", &TTestListBox::Items, &TTestListBox::SetItems);
}

TTestListBox::TTestListBox(TComponent* owner) : TTestControl(owner), items_(std::make_unique<TStringList>()) {
}

LX_PUBLISHED(TTestColumn) {
    c.Property(u"Title", &TTestColumn::Title, &TTestColumn::Title);
    c.Property(u"Width", &TTestColumn::Width, &TTestColumn::Width);
}

LX_PUBLISHED(TTestGrid) {
    c.Property(u"Columns", &TTestGrid::Columns, &TTestGrid::SetColumns);
}

// The item class passed here decides what Columns()->Add() creates.
TTestGrid::TTestGrid(TComponent* owner)
    : TTestControl(owner), columns_(std::make_unique<TOwnedCollection>(this, TTestColumn::StaticClass())) {
}

}  // namespace lx::test
