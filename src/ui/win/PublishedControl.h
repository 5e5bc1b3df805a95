#pragma once
// The published properties that many control classes share, one helper per group, used in the classes'
// LX_PUBLISHED blocks so that each class lists what it publishes without repeating the lines.

#include "rtl/Published.h"
#include "ui/win/WinControl.h"

namespace lx {

// Align, Anchors, Constraints.
template <class T>
void PublishLayout(TClassBuilder<T>& c) {
    c.Property(u"Align", &T::Align, &T::SetAlign).Default(alNone);
    c.Property(u"Anchors", &T::Anchors, &T::SetAnchors).Default(kDefaultAnchors);
    c.Property(u"Constraints", &T::Constraints, &T::SetConstraints);
}

// Color and ParentColor (Color stored only when it is the control's own), Font and ParentFont likewise.
template <class T>
void PublishAppearance(TClassBuilder<T>& c, TColor defaultColor, bool parentColorDefault = true) {
    c.Property(u"Color", &T::Color, &T::SetColor)
        .Type(TypeInfoColor)
        .Default(defaultColor)
        .Stored(&TControl::IsColorStored);
    c.Property(u"ParentColor", &T::ParentColor, &T::SetParentColor).Default(parentColorDefault);
    c.Property(u"Font", &T::Font, &T::SetFont).Stored(&TControl::IsFontStored);
    c.Property(u"ParentFont", &T::ParentFont, &T::SetParentFont).Default(true);
}

// Enabled, Visible, ShowHint, ParentShowHint.
template <class T>
void PublishState(TClassBuilder<T>& c) {
    c.Property(u"Enabled", &T::Enabled, &T::SetEnabled).Default(true);
    c.Property(u"ShowHint", &T::ShowHint, &T::SetShowHint).Stored(&TControl::IsShowHintStored);
    c.Property(u"ParentShowHint", &T::ParentShowHint, &T::SetParentShowHint).Default(true);
    c.Property(u"Visible", &T::Visible, &T::SetVisible).Default(true);
}

template <class T>
void PublishMouseEvents(TClassBuilder<T>& c) {
    c.Property(u"OnClick", &T::OnClick, &T::OnClick);
    c.Property(u"OnDblClick", &T::OnDblClick, &T::OnDblClick);
    c.Property(u"OnMouseDown", &T::OnMouseDown, &T::OnMouseDown);
    c.Property(u"OnMouseEnter", &T::OnMouseEnter, &T::OnMouseEnter);
    c.Property(u"OnMouseLeave", &T::OnMouseLeave, &T::OnMouseLeave);
    c.Property(u"OnMouseMove", &T::OnMouseMove, &T::OnMouseMove);
    c.Property(u"OnMouseUp", &T::OnMouseUp, &T::OnMouseUp);
}

// TabOrder, TabStop and the keyboard and focus events of window controls.
template <class T>
void PublishFocus(TClassBuilder<T>& c, bool tabStopDefault) {
    c.Property(u"TabOrder", &T::TabOrder, &T::SetTabOrder).Default(-1);
    c.Property(u"TabStop", &T::TabStop, &T::SetTabStop).Default(tabStopDefault);
    c.Property(u"OnEnter", &T::OnEnter, &T::OnEnter);
    c.Property(u"OnExit", &T::OnExit, &T::OnExit);
    c.Property(u"OnKeyDown", &T::OnKeyDown, &T::OnKeyDown);
    c.Property(u"OnKeyPress", &T::OnKeyPress, &T::OnKeyPress);
    c.Property(u"OnKeyUp", &T::OnKeyUp, &T::OnKeyUp);
}

}  // namespace lx
