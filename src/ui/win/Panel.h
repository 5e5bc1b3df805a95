#pragma once
// TCustomPanel and TPanel: a container window with raised or lowered bevels, an optional border and a caption.
// With ParentBackground (the default) the parent's background shows through it; otherwise it fills itself with
// Color. Its children are laid out inside the bevels. The caption is the window text a screen reader reads.

#include "ui/win/GraphicControl.h"

namespace lx {

class TCustomPanel : public TCustomControl {
    LX_CLASS(TCustomPanel, TCustomControl)
public:
    explicit TCustomPanel(TComponent* owner);

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value);
    TVerticalAlignment VerticalAlignment() const { return verticalAlignment_; }
    void SetVerticalAlignment(TVerticalAlignment value);
    TBevelCut BevelInner() const { return bevelInner_; }
    void SetBevelInner(TBevelCut value);
    TBevelCut BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TBevelCut value);
    int BevelWidth() const { return bevelWidth_; }
    void SetBevelWidth(int value);
    // A band of Color between the outer and the inner bevel.
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int value);
    // bsSingle adds a sunken window edge.
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle value);
    bool ShowCaption() const { return showCaption_; }
    void SetShowCaption(bool value);

protected:
    void CreateParams(TCreateParams& params) override;
    void AdjustClientRect(TRect& rect) override;
    void Paint() override;
    void CMTextChanged(TMessage& message) override;

private:
    // The frame width taken by bevels and border on each side.
    int FrameWidth() const;

    TAlignment alignment_ = taCenter;
    TVerticalAlignment verticalAlignment_ = taVerticalCenter;
    TBevelCut bevelInner_ = bvNone;
    TBevelCut bevelOuter_ = bvRaised;
    int bevelWidth_ = 1;
    int borderWidth_ = 0;
    TBorderStyle borderStyle_ = bsNone;
    bool showCaption_ = true;
};

class TPanel : public TCustomPanel {
    LX_CLASS(TPanel, TCustomPanel)
public:
    explicit TPanel(TComponent* owner);
};

// Draws `width` one-pixel frames inside the rectangle, the top and left sides in one colour and the bottom and
// right sides in the other, and shrinks the rectangle by them (a 3D bevel).
void Frame3D(TCanvas& canvas, TRect& rect, TColor topColor, TColor bottomColor, int width);

}  // namespace lx
