#pragma once
// TCustomLabel and TLabel: text painted in the parent's window. The label sizes itself to its text (AutoSize),
// wraps it (WordWrap), aligns it horizontally (Alignment) and vertically (Layout), shortens it with "..."
// (EllipsisPosition), lets the parent show through (Transparent), underlines its accelerator character
// (ShowAccelChar; hidden until the keyboard is used, as in the system's dialogs) and gives that key to its
// FocusControl. A disabled label is drawn embossed in the system colours.
//
// All text goes through DoDrawText, for measuring (DT_CALCRECT in the flags) and for painting, so that a
// descendant that draws its text differently replaces that one step.

#include <string>

#include "ui/win/GraphicControl.h"
#include "ui/win/PublishedControl.h"

namespace lx {

class TCustomLabel : public TGraphicControl {
    LX_CLASS(TCustomLabel, TGraphicControl)
public:
    explicit TCustomLabel(TComponent* owner);

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value);
    TEllipsisPosition EllipsisPosition() const { return ellipsisPosition_; }
    void SetEllipsisPosition(TEllipsisPosition value);
    TWinControl* FocusControl() const { return focusControl_; }
    void SetFocusControl(TWinControl* value);
    TTextLayout Layout() const { return layout_; }
    void SetLayout(TTextLayout value);
    bool ShowAccelChar() const { return showAccelChar_; }
    void SetShowAccelChar(bool value);
    bool Transparent() const { return !ControlStyle().Contains(csOpaque); }
    void SetTransparent(bool value);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool value);

    // The text that is drawn: the caption.
    virtual std::u16string GetLabelText() const { return Caption(); }
    void Loaded() override;

protected:
    // Draws (or, with DT_CALCRECT in the flags, measures into `rect`) the label's text with the DrawText flags.
    virtual void DoDrawText(TRect& rect, UINT flags);
    // Draws (or measures) one text with the canvas's font as the label's state asks: a disabled label's text is
    // embossed in the system colours, one pixel larger when measured.
    void DrawLabelText(const std::u16string& text, TRect& rect, UINT flags);
    void Paint() override;
    // Sizes an AutoSize label to its text, keeping its right edge when right-aligned.
    virtual void AdjustBounds();
    void AdjustSize() override { AdjustBounds(); }
    void Notification(TComponent* component, TOperation operation) override;
    void Dispatch(TMessage& message) override;
    void CMTextChanged(TMessage& message) override;
    void CMFontChanged(TMessage& message) override;
    virtual void CMDialogChar(TMessage& message);

private:
    // Whether the parent window hides accelerator underlines now (keyboard cues off and no keyboard use yet).
    bool AcceleratorsHidden() const;

    TAlignment alignment_ = taLeftJustify;
    TEllipsisPosition ellipsisPosition_ = epNone;
    TWinControl* focusControl_ = nullptr;
    TTextLayout layout_ = tlTop;
    bool showAccelChar_ = true;
    bool wordWrap_ = false;
};

// The properties and events a label publishes, for TLabel and the label classes derived from TCustomLabel
// elsewhere (which may show accelerator characters by default or not).
template <class T>
void PublishLabelProperties(TClassBuilder<T>& c, bool showAccelCharDefault) {
    PublishLayout(c);
    c.Property(u"Alignment", &T::Alignment, &T::SetAlignment).Default(taLeftJustify);
    c.Property(u"AutoSize", &T::AutoSize, &T::SetAutoSize).Default(true);
    c.Property(u"Caption", &T::Caption, &T::SetCaption);
    PublishAppearance(c, clBtnFace);
    c.Property(u"DragCursor", &T::DragCursor, &T::SetDragCursor).Type(TypeInfoCursor).Default(crDrag);
    c.Property(u"EllipsisPosition", &T::EllipsisPosition, &T::SetEllipsisPosition).Default(epNone);
    c.Property(u"FocusControl", &T::FocusControl, &T::SetFocusControl);
    c.Property(u"Layout", &T::Layout, &T::SetLayout).Default(tlTop);
    c.Property(u"ShowAccelChar", &T::ShowAccelChar, &T::SetShowAccelChar).Default(showAccelCharDefault);
    c.Property(u"Transparent", &T::Transparent, &T::SetTransparent).Default(false);
    c.Property(u"WordWrap", &T::WordWrap, &T::SetWordWrap).Default(false);
    PublishState(c);
    PublishMouseEvents(c);
}

class TLabel : public TCustomLabel {
    LX_CLASS(TLabel, TCustomLabel)
public:
    explicit TLabel(TComponent* owner);
};

}  // namespace lx
