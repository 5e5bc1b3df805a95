#pragma once
// TScrollingWinControl: a window control whose content can be larger than its client area and is scrolled with
// the window's own scroll bars. With AutoScroll the ranges follow the children's extent; otherwise they are what
// the program sets.

#include <memory>

#include "ui/win/WinControl.h"

namespace lx {

class TScrollingWinControl;

LX_ENUM(TScrollBarKind, sbHorizontal, sbVertical)

// One of the window's scroll bars: the content's extent (Range), how far it is scrolled (Position) and the step of
// the arrow buttons (Increment). The bar shows while the range is larger than the client area.
class TControlScrollBar : public TPersistent {
    LX_CLASS(TControlScrollBar, TPersistent)
public:
    TControlScrollBar(TScrollingWinControl& control, TScrollBarKind kind);

    void Assign(const TPersistent* source) override;

    TScrollBarKind Kind() const { return kind_; }
    int Range() const { return range_; }
    void SetRange(int value);
    int Position() const { return position_; }
    // Clamped to 0 .. Range - client extent; the children move by the difference.
    void SetPosition(int value);
    int Increment() const { return increment_; }
    void SetIncrement(int value) { increment_ = value > 0 ? value : 1; }
    bool Visible() const { return visible_; }
    void SetVisible(bool value);
    // Whether the content moves while the thumb is dragged (else when it is let go).
    bool Tracking() const { return tracking_; }
    void SetTracking(bool value) { tracking_ = value; }
    // The bar is shown now: visible and the range exceeds the client extent.
    bool IsScrollBarVisible() const;

    // The window's scroll message (WM_HSCROLL, WM_VSCROLL for this bar).
    void ScrollMessage(const TMessage& message);
    // Writes range, page and position to the window's bar.
    void Update();

private:
    int ClientExtent() const;
    int MaxPosition() const;

    TScrollingWinControl& control_;
    TScrollBarKind kind_;
    int range_ = 0;
    int position_ = 0;
    int increment_ = 8;
    bool visible_ = true;
    bool tracking_ = false;
};

class TScrollingWinControl : public TWinControl {
    LX_CLASS(TScrollingWinControl, TWinControl)
public:
    explicit TScrollingWinControl(TComponent* owner);
    ~TScrollingWinControl() override;

    bool AutoScroll() const { return autoScroll_; }
    void SetAutoScroll(bool value);
    TControlScrollBar* HorzScrollBar() const { return horzScrollBar_.get(); }
    void SetHorzScrollBar(TControlScrollBar* value) { horzScrollBar_->Assign(value); }
    TControlScrollBar* VertScrollBar() const { return vertScrollBar_.get(); }
    void SetVertScrollBar(TControlScrollBar* value) { vertScrollBar_->Assign(value); }
    // Scrolls so that the control (a child at any depth) lies inside the client area.
    void ScrollInView(TControl* control);
    // Moves the children by (dx, dy) and repaints.
    void ScrollBy(int dx, int dy);

protected:
    friend class TControlScrollBar;

    void AlignControls(TControl* control, TRect& rect) override;
    void CreateWnd() override;
    void Dispatch(TMessage& message) override;
    // Sets the ranges from the children's extent (AutoScroll).
    void CalcAutoRange();

private:
    bool autoScroll_ = false;
    bool updatingRange_ = false;
    std::unique_ptr<TControlScrollBar> horzScrollBar_;
    std::unique_ptr<TControlScrollBar> vertScrollBar_;
};

}  // namespace lx
