/*
 * Scrolls a window's content by moving its child controls: a new bar position is clamped, stored
 * and turned into an opposite shift of the children. Scroll messages and ScrollInView both end in
 * SetPosition, which calls ScrollBy on the window and then writes the native bar. With AutoScroll
 * on, an alignment pass measures the children again and sets both ranges.
 */
#include "ui/win/ScrollingWinControl.h"

#include <algorithm>

#include "foundation/ScopeGuard.h"
#include "rtl/Published.h"

namespace lx {

LX_PUBLISHED(TControlScrollBar) {
    c.Property(u"Increment", &TControlScrollBar::Increment, &TControlScrollBar::SetIncrement).Default(8);
    c.Property(u"Range", &TControlScrollBar::Range, &TControlScrollBar::SetRange).Default(0);
    c.Property(u"Position", &TControlScrollBar::Position, &TControlScrollBar::SetPosition).Default(0);
    c.Property(u"Tracking", &TControlScrollBar::Tracking, &TControlScrollBar::SetTracking).Default(false);
    c.Property(u"Visible", &TControlScrollBar::Visible, &TControlScrollBar::SetVisible).Default(true);
}

LX_PUBLISHED(TScrollingWinControl) {
}

TControlScrollBar::TControlScrollBar(TScrollingWinControl& control, TScrollBarKind kind)
    : control_(control), kind_(kind) {
}

// The range goes in before the position, because SetPosition clamps against range_. Update follows
// since SetPosition returns early when the position stays the same, and the native bar would then
// keep the old range.
void TControlScrollBar::Assign(const TPersistent* source) {
    if (const auto* other = dynamic_cast<const TControlScrollBar*>(source)) {
        increment_ = other->increment_;
        tracking_ = other->tracking_;
        visible_ = other->visible_;
        range_ = other->range_;
        SetPosition(other->position_);
        Update();
        return;
    }
    TPersistent::Assign(source);
}

int TControlScrollBar::ClientExtent() const {
    const TRect client = control_.ClientRect();
    return kind_ == sbHorizontal ? client.Width() : client.Height();
}

// The largest position that still fills the client area: a range of 500 with 200 visible gives
// 300, and content that fits gives 0.
int TControlScrollBar::MaxPosition() const {
    return std::max(0, range_ - ClientExtent());
}

bool TControlScrollBar::IsScrollBarVisible() const {
    return visible_ && range_ > ClientExtent();
}

// A smaller range can leave the position too far out, so it is clamped again: with 200 visible at
// position 250, cutting the range from 500 to 300 brings it back to 100.
void TControlScrollBar::SetRange(int value) {
    value = std::max(0, value);
    if (range_ == value) return;
    range_ = value;
    Update();
    SetPosition(position_);
}

void TControlScrollBar::SetPosition(int value) {
    value = std::clamp(value, 0, MaxPosition());
    if (value == position_) return;
    const int delta = position_ - value;
    // Stored before the children move: the alignment that ScrollBy sets off adds this position to
    // their places to find the content's extent.
    position_ = value;
    if (kind_ == sbHorizontal)
        control_.ScrollBy(delta, 0);
    else
        control_.ScrollBy(0, delta);
    Update();
}

void TControlScrollBar::SetVisible(bool value) {
    if (visible_ == value) return;
    visible_ = value;
    Update();
}

void TControlScrollBar::Update() {
    if (!control_.HandleAllocated()) return;
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    // An empty range (or a hidden bar) gives a page as large as the range: the system hides the bar then.
    info.nMax = visible_ ? std::max(0, range_ - 1) : 0;
    // With nMax 499 and a page of 200 the system's last thumb position is 499 - 200 + 1 = 300, the
    // same as MaxPosition.
    info.nPage = visible_ ? static_cast<UINT>(std::max(0, ClientExtent())) : 1;
    info.nPos = position_;
    SetScrollInfo(control_.Handle(), kind_ == sbHorizontal ? SB_HORZ : SB_VERT, &info, TRUE);
}

void TControlScrollBar::ScrollMessage(const TMessage& message) {
    // A page keeps a tenth of the view as overlap: 200 visible scrolls by 180. The minimum of 1
    // lets a tiny window still move.
    const int page = std::max(1, ClientExtent() * 9 / 10);
    switch (LOWORD(message.WParam)) {
        case SB_LINEUP:
            SetPosition(position_ - increment_);
            break;
        case SB_LINEDOWN:
            SetPosition(position_ + increment_);
            break;
        case SB_PAGEUP:
            SetPosition(position_ - page);
            break;
        case SB_PAGEDOWN:
            SetPosition(position_ + page);
            break;
        case SB_TOP:
            SetPosition(0);
            break;
        case SB_BOTTOM:
            SetPosition(MaxPosition());
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            if (tracking_ || LOWORD(message.WParam) == SB_THUMBPOSITION) {
                // The 32-bit track position; the message carries only 16 bits.
                SCROLLINFO info{};
                info.cbSize = sizeof info;
                info.fMask = SIF_TRACKPOS;
                GetScrollInfo(control_.Handle(), kind_ == sbHorizontal ? SB_HORZ : SB_VERT, &info);
                SetPosition(info.nTrackPos);
            }
            break;
        default:
            break;
    }
}

TScrollingWinControl::TScrollingWinControl(TComponent* owner)
    : TWinControl(owner),
      horzScrollBar_(std::make_unique<TControlScrollBar>(*this, sbHorizontal)),
      vertScrollBar_(std::make_unique<TControlScrollBar>(*this, sbVertical)) {
}

TScrollingWinControl::~TScrollingWinControl() = default;

void TScrollingWinControl::SetAutoScroll(bool value) {
    if (autoScroll_ == value) return;
    autoScroll_ = value;
    if (value) {
        CalcAutoRange();
    } else {
        // A range of 0 clamps the position to 0, which brings the children back to their
        // unscrolled places.
        horzScrollBar_->SetRange(0);
        vertScrollBar_->SetRange(0);
    }
}

void TScrollingWinControl::CalcAutoRange() {
    if (!autoScroll_ || updatingRange_) return;
    // Setting a range can scroll the children and so align again, which would come back here
    // halfway through.
    updatingRange_ = true;
    int right = 0;
    int bottom = 0;
    for (int i = 0; i < ControlCount(); ++i) {
        const TControl* child = Controls(i);
        // Aligned children are fitted to the client area, so counting them would feed the view's
        // own size back into the range.
        if (!child->Visible() || child->Align() != alNone) continue;
        right = std::max(right, child->Left() + child->Width());
        bottom = std::max(bottom, child->Top() + child->Height());
    }
    // The extent in content coordinates: children have moved by the current positions.
    horzScrollBar_->SetRange(right + horzScrollBar_->Position());
    vertScrollBar_->SetRange(bottom + vertScrollBar_->Position());
    updatingRange_ = false;
}

void TScrollingWinControl::AlignControls(TControl* control, TRect& rect) {
    TWinControl::AlignControls(control, rect);
    CalcAutoRange();
}

void TScrollingWinControl::CreateWnd() {
    TWinControl::CreateWnd();
    horzScrollBar_->Update();
    vertScrollBar_->Update();
}

void TScrollingWinControl::ScrollBy(int dx, int dy) {
    if (dx == 0 && dy == 0) return;
    {
        // Holds layout back until the last child has moved, so that no range is measured from a
        // half-moved set.
        DisableAlign();
        const ScopeGuard enableAlign([this] { EnableAlign(); });
        for (int i = 0; i < ControlCount(); ++i) {
            TControl* child = Controls(i);
            child->SetBounds(child->Left() + dx, child->Top() + dy, child->Width(), child->Height());
        }
    }
    Invalidate();
}

void TScrollingWinControl::ScrollInView(TControl* control) {
    if (!control || !ContainsControl(control)) return;
    const TPoint topLeft = ScreenToClient(control->ClientToScreen(Point(0, 0)));
    const TRect client = ClientRect();
    // The start is relative to the visible area. Start 180 with extent 50 in a view of 200 scrolls
    // by min(180, 30) = 30. A control larger than the view, say start 20 and extent 300, scrolls
    // by min(20, 120) = 20, which keeps its leading edge in sight.
    const auto scrollAxis = [](TControlScrollBar& bar, int start, int extent, int visible) {
        if (start < 0)
            bar.SetPosition(bar.Position() + start);
        else if (start + extent > visible)
            bar.SetPosition(bar.Position() + std::min(start, start + extent - visible));
    };
    scrollAxis(*horzScrollBar_, topLeft.X, control->Width(), client.Width());
    scrollAxis(*vertScrollBar_, topLeft.Y, control->Height(), client.Height());
}

void TScrollingWinControl::Dispatch(TMessage& message) {
    // The window's own bars (no scroll-bar control in lParam).
    if ((message.Msg == WM_HSCROLL || message.Msg == WM_VSCROLL) && message.LParam == 0) {
        (message.Msg == WM_HSCROLL ? horzScrollBar_ : vertScrollBar_)->ScrollMessage(message);
        return;
    }
    TWinControl::Dispatch(message);
}

}  // namespace lx
