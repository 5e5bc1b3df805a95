/*
 * Draws skin parts in place of a window's own scroll bars and runs their mouse handling. Messages
 * reach Dispatch through a control's replaced WindowProc or a comctl32 subclass; HandleMessage
 * then either deals with a message itself or lets it go on to the window and to AfterMessage.
 * Painting and hit testing share rects_, bars_, hotPart_ and pressedPart_, and need UpdateGeometry
 * before UpdateThumb. The scroll hooks find the bar through record_, which hangs on the window as
 * a property from attaching until Detach. Dragging the thumb or the size grip runs a modal message
 * loop of its own.
 */
#include "controls/win/NCScrollBar.h"

#include <commctrl.h>
#include <uxtheme.h>
#include <vssym32.h>

#include <algorithm>

#include "controls/HitCodes.h"
#include "controls/win/ScrollBarRegions.h"
#include "foundation/ScopeGuard.h"
#include "foundation/win/UniqueHandle.h"
#include "rtl/Liveness.h"
#include "rtl/Published.h"
#include "rtl/win/Synchronize.h"
#include "skin/LxSkinEngine.h"
#include "skin/SkinItem.h"
#include "skin/win/SkinStateDrawing.h"
#include "ui/win/GdiObjects.h"
#include "ui/win/WinControl.h"

namespace lx {

namespace {

constexpr UINT kListViewDeleteAllItems = 0x1009;  // LVM_DELETEALLITEMS
// GetDCEx flags the SDK headers leave out: the window's own clipping styles, and the region given stays the
// caller's.
constexpr DWORD kDcxUseStyle = 0x00010000;
constexpr DWORD kDcxKeepClipRgn = 0x00040000;
// comctl32 knows a subclass by its procedure and this id together, so setting and removing must
// use the same pair.
constexpr UINT_PTR kSubclassId = 0x4C58;  // "LX"
// Both index bars_ and kParts, so the horizontal entry has to stay first in each.
constexpr int kHorz = 0;
constexpr int kVert = 1;

// Skin part ids of the "ScrollBar" item, per bar: first button, thumb, second button, track, first glyph,
// second glyph, thumb grip.
struct BarParts {
    int firstButton, thumb, secondButton, track, firstGlyph, secondGlyph, thumbGrip;
};
// The vertical row repeats the horizontal one shifted by 7: the thumb is part 1 in one and part 8
// in the other.
constexpr BarParts kParts[2] = {{0, 1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12, 13}};

TPoint PointOf(LPARAM lParam) {
    return {XFromLParam(lParam), YFromLParam(lParam)};
}

}  // namespace

LX_PUBLISHED(TNCScrollBar) {
    c.Property(u"Enabled", &TNCScrollBar::Enabled, &TNCScrollBar::SetEnabled).Default(true);
    c.Property(u"AddSizeGrid", &TNCScrollBar::AddSizeGrid, &TNCScrollBar::SetAddSizeGrid).Default(false);
    c.Property(u"SkinName", &TNCScrollBar::SkinName, &TNCScrollBar::SetSkinName)
        .Stored(&TNCScrollBar::IsSkinNameStored);
    c.Property(u"SizeGridSkinName", &TNCScrollBar::SizeGridSkinName, &TNCScrollBar::SetSizeGridSkinName)
        .Stored(&TNCScrollBar::IsSizeGridSkinNameStored);
}

TNCScrollBar::TNCScrollBar(TLxSkinEngine* engine)
    : engine_(engine), pendingRepaint_([this] {
          // The exchange reads and clears the flag in one step, so several requests made before
          // the callback runs end in a single repaint, and a callback that finds the flag cleared
          // does nothing.
          if (record_.RepaintPending.exchange(false, std::memory_order_acq_rel)) Repaint();
      }) {
    // The record keeps the bare address of this object and hands it back to RepaintProc as void*,
    // so the bar must stay at the same address while its record is on a window.
    record_.Bar = this;
    record_.RepaintProc = [](void* bar) { static_cast<TNCScrollBar*>(bar)->Repaint(); };
}

TNCScrollBar::~TNCScrollBar() {
    // The repeat timer belongs to the window, not to the bar. It is stopped while the bar is still
    // attached, since afterwards its ticks would reach a window procedure that does not know them.
    StopRepeat();
    Detach();
}

void TNCScrollBar::Assign(const TPersistent* source) {
    const auto* other = dynamic_cast<const TNCScrollBar*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    hookedControl_ = other->hookedControl_;
    // The record's flags are copied one by one. Copying the whole record would also take over Bar
    // and RepaintProc's argument, and the hooks would then repaint the other object.
    record_.SkinnedBars = other->record_.SkinnedBars;
    record_.SuppressRedraw = other->record_.SuppressRedraw;
    record_.RepaintOnTimer = other->record_.RepaintOnTimer;
    record_.ClipTimerPaint = other->record_.ClipTimerPaint;
    addSizeGrid_ = other->addSizeGrid_;
    skinName_ = other->skinName_;
    sizeGridSkinName_ = other->sizeGridSkinName_;
    enabled_ = other->enabled_;
}

// SkinnedBars is the switch that HandleMessage tests first, so turning it off hands the bars back
// to the window at once. FrameChanged then has the frame worked out and painted again in the new
// look.
void TNCScrollBar::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    record_.SkinnedBars = enabled_ && scrollBarItem_;
    FrameChanged();
}

void TNCScrollBar::SetSkinName(const std::u16string& value) {
    if (skinName_ == value) return;
    skinName_ = value;
    ResolveItems();
}

void TNCScrollBar::SetSizeGridSkinName(const std::u16string& value) {
    if (sizeGridSkinName_ == value) return;
    sizeGridSkinName_ = value;
    ResolveItems();
}

// An engine given to the constructor wins over the global one, and without either both items
// become null. PaintBar uses scrollBarItem_ without a null test, so SkinnedBars must be worked out
// again whenever the item changes, as here. Nothing is repainted by this method.
void TNCScrollBar::ResolveItems() {
    TLxSkinEngine* engine = engine_ ? engine_ : SkinEngine();
    scrollBarItem_ = engine ? engine->GetItem(skinName_) : nullptr;
    sizeGridItem_ = engine ? engine->GetItem(sizeGridSkinName_) : nullptr;
    record_.SkinnedBars = enabled_ && scrollBarItem_;
}

// ---- attaching -------------------------------------------------------------------------------------------------

void TNCScrollBar::AttachRecord() {
    InitScrollHookAtom();
    // A record that is already on the window stays there. Detach compares addresses for the same
    // reason and takes away only the record of its own bar.
    if (!ScrollHookRecordOf(handle_)) SetPropW(handle_, MAKEINTATOM(HookAtom()), &record_);
    InstallScrollHooks();
}

void TNCScrollBar::AttachToControl(TWinControl* control, bool allowThumbTrack) {
    hotPart_ = kNoPart;
    hookedControl_ = control;
    handle_ = control->Handle();
    ResolveItems();
    AttachRecord();
    allowThumbTrack_ = allowThumbTrack;
    // A second call still puts the record on the control's present window, but must not hook
    // again: oldWindowProc_ would become this bar's own Dispatch, and CallPrevious would then call
    // itself without end.
    if (attached_) return;
    oldWindowProc_ = control->WindowProc;
    control->WindowProc = TWndMethod::Of<&TNCScrollBar::Dispatch>(this);
    record_.TrackLoop = false;
    attached_ = true;
}

void TNCScrollBar::AttachToWindow(HWND window, bool allowThumbTrack) {
    hotPart_ = kNoPart;
    Detach();
    handle_ = window;
    ResolveItems();
    AttachRecord();
    // A subclass (comctl32) instead of a replaced GWLP_WNDPROC: it chains with other subclasses of the window
    // in any order and is removed safely even when somebody subclassed the window after us.
    subclassed_ = SetWindowSubclass(window, SubclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this)) != FALSE;
    record_.TrackLoop = false;
    allowThumbTrack_ = allowThumbTrack;
    // Subclassing fails, for one, when the window belongs to another thread. The bar then counts
    // as not attached, and Detach has only the window property to remove.
    attached_ = subclassed_;
    // A window attached while it shows has the system's bars on the screen until its frame is painted again.
    if (attached_ && IsWindowVisible(window)) RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

// Undoes whichever of the two attachments is in force and can be called when there is none. The
// handle is tested with IsWindow first because the window may have been destroyed before the bar.
void TNCScrollBar::Detach() {
    if (hookedControl_ && attached_) {
        hookedControl_->WindowProc = oldWindowProc_;
    } else if (subclassed_ && IsWindow(handle_)) {
        RemoveWindowSubclass(handle_, SubclassProc, kSubclassId);
    }
    // The window outlives the bar only when the bar is given back early: then it must not point at a freed record.
    if (IsWindow(handle_) && ScrollHookRecordOf(handle_) == &record_) RemovePropW(handle_, MAKEINTATOM(HookAtom()));
    subclassed_ = false;
    attached_ = false;
}

LRESULT CALLBACK TNCScrollBar::SubclassProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                            DWORD_PTR data) {
    auto* bar = reinterpret_cast<TNCScrollBar*>(data);
    TMessage message{msg, wParam, lParam, 0};
    bar->handle_ = window;
    bar->Dispatch(message);
    // This is the last message a window gets, so the subclass has to go now. It goes after
    // Dispatch because DefSubclassProc must still pass the message down the chain, and the cleared
    // flags keep a later Detach from removing the subclass again.
    if (msg == WM_NCDESTROY) {
        RemoveWindowSubclass(window, SubclassProc, kSubclassId);
        bar->subclassed_ = false;
        bar->attached_ = false;
    }
    return message.Result;
}

void TNCScrollBar::Dispatch(TMessage& message) {
    // A control can destroy its window and create another during its life, so the handle is read
    // again for each message instead of being trusted from the time of attaching.
    if (hookedControl_ && hookedControl_->HandleAllocated()) handle_ = hookedControl_->Handle();
    // A false result means HandleMessage has finished with the message, including any call to
    // CallPrevious. The window must not get it twice, and after a scroll handler has destroyed the
    // bar no member may be touched here.
    if (HandleMessage(message)) {
        CallPrevious(message);
        AfterMessage(message);
    }
}

void TNCScrollBar::CallPrevious(TMessage& message) {
    if (hookedControl_) {
        oldWindowProc_(message);
    } else {
        message.Result = DefSubclassProc(handle_, message.Msg, message.WParam, message.LParam);
    }
}

void TNCScrollBar::FrameChanged() {
    if (!handle_) return;
    // Position and size are left alone; SWP_FRAMECHANGED makes Windows send WM_NCCALCSIZE even
    // though the size is the same.
    SetWindowPos(handle_, nullptr, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// ---- geometry --------------------------------------------------------------------------------------------------

void TNCScrollBar::UpdateGeometry() {
    // Read from the window each time, because a scroll bar comes and goes with the scroll range
    // and Windows changes the style bits along with it.
    const auto style = static_cast<DWORD>(GetWindowLongW(handle_, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongW(handle_, GWL_EXSTYLE));
    styles_ = {(style & WS_HSCROLL) != 0, (style & WS_VSCROLL) != 0, (exStyle & WS_EX_LEFTSCROLLBAR) != 0};
    // The rectangles are relative to the window's top-left corner, frame included. When they
    // cannot be read they become empty, so no point falls into a bar.
    rects_ = GetScrollBarRects(handle_).value_or(TScrollBarRects{});
    if (addSizeGrid_) AddSizeGripToVerticalBar(rects_, styles_);
}

void TNCScrollBar::UpdateThumb(int bar) {
    // The own thumb loop keeps the thumb where the pointer put it.
    if (record_.TrackLoop) return;
    BarInfo& info = bars_[bar];
    info.info = SCROLLINFO{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS};
    // A bar that never had scroll values makes the call fail. The zeroed structure then stands for
    // an empty range instead of the values of an earlier call.
    if (!GetScrollInfo(handle_, bar == kHorz ? SB_HORZ : SB_VERT, &info.info)) {
        info.info = SCROLLINFO{sizeof(SCROLLINFO)};
    }
    const TScrollState state{info.info.nMin, info.info.nMax, static_cast<std::int32_t>(info.info.nPage), info.info.nPos,
                             info.info.nTrackPos};
    // The length comes from rects_, so UpdateGeometry has to run before this method; Hover, Press,
    // ThumbTrackLoop and PaintTo keep that order.
    const std::int32_t length = bar == kHorz ? rects_.Horz.Width() : rects_.Vert.Height();
    const std::int32_t arrow = GetSystemMetrics(bar == kHorz ? SM_CXHSCROLL : SM_CYVSCROLL);
    const std::int32_t minThumb = GetSystemMetrics(bar == kHorz ? SM_CXHTHUMB : SM_CYVTHUMB);
    info.metrics = BarMetrics(length, GetSystemMetrics(SM_CXHSCROLL), arrow, minThumb, state, tracking_);
}

int TNCScrollBar::HitPart(int offset, int bar) const {
    return BarHitPart(offset, bars_[bar].metrics);
}

// ---- painting --------------------------------------------------------------------------------------------------

void TNCScrollBar::Paint(HDC dc, HRGN region) {
    RECT windowRect;
    if (!handle_ || !GetWindowRect(handle_, &windowRect)) return;
    // A window DC has its origin at the window's corner, not the screen's, so a window at 300,200
    // that is 400 by 250 gives {0, 0, 400, 250}.
    const TRect rect{0, 0, windowRect.right - windowRect.left, windowRect.bottom - windowRect.top};
    try {
        if (dc) {
            PaintTo(dc, rect);
            return;
        }
        const TWindowDC windowDC =
            reinterpret_cast<UINT_PTR>(region) > 1
                ? TWindowDC::Ex(handle_, region,
                                DCX_WINDOW | DCX_CACHE | DCX_INTERSECTRGN | kDcxUseStyle | kDcxKeepClipRgn)
                : TWindowDC::Window(handle_);
        if (windowDC) PaintTo(windowDC.Get(), rect);
    } catch (...) {
        // A failed paint leaves the bars as they were; the next paint tries again.
    }
}

void TNCScrollBar::PaintTo(HDC dc, const TRect& rect) {
    UpdateGeometry();
    if (!styles_.Horizontal && !styles_.Vertical) {
        // Cleared so that a later hit test or leave message does not find bars the window no
        // longer shows.
        rects_ = {};
        return;
    }
    const bool horzFits = BarFitsWindow(rects_.Horz, rect.Width(), rect.Height());
    const bool vertFits = BarFitsWindow(rects_.Vert, rect.Width(), rect.Height());
    if (styles_.Horizontal && horzFits) PaintBar(dc, kHorz);
    if (styles_.Vertical && vertFits) PaintBar(dc, kVert);
    // With both bars a free corner exists anyway. With the vertical bar alone there is one only
    // when AddSizeGrid has made room for it.
    if (styles_.Vertical && (styles_.Horizontal || addSizeGrid_)) DrawGrip(dc);
}

void TNCScrollBar::PaintBar(HDC dc, int bar) {
    UpdateThumb(bar);
    const TBarMetrics& metrics = bars_[bar].metrics;
    const TRect place = bar == kHorz ? rects_.Horz : rects_.Vert;
    const int width = place.Width();
    const int height = place.Height();
    // An inverted or absurdly large rectangle is refused before a bitmap of that size is asked
    // for: 10000 pixels still paint, 10001 do not.
    if (width < 0 || height < 0 || width > 10000 || height > 10000) return;
    const bool vertical = bar == kVert;
    const int length = vertical ? height : width;
    const TBarPaintLayout layout = BarPaintLayout(length, metrics);
    // Turns a stretch along the bar into a rectangle of the bitmap, so one set of steps serves
    // both directions. For a bar 17 thick, 0 to 50 gives {0, 0, 17, 50} when vertical and {0, 0,
    // 50, 17} when horizontal.
    const auto along = [&](int from, int to) {
        return vertical ? TRect{0, from, width, to} : TRect{from, 0, to, height};
    };

    // The bar is composed off screen over what the DC holds there, so that transparent skin pixels show it.
    const TMemoryDC memory(dc);
    const TGdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(dc, width, height));
    if (!memory || !bitmap) return;
    // Declared after the bitmap so that it is undone first: GDI does not delete a bitmap that is
    // still selected into a DC.
    const TSelectObject select(memory.Get(), bitmap.Get());
    BitBlt(memory.Get(), 0, 0, width, height, dc, place.Left, place.Top, SRCCOPY);
    SetStretchBltMode(memory.Get(), COLORONCOLOR);

    TSkinItem* item = scrollBarItem_;
    const BarParts& parts = kParts[bar];
    const bool active = metrics.Active;
    const int firstCode = vertical ? kUpArrow : kLeftArrow;
    const int secondCode = vertical ? kDownArrow : kRightArrow;
    const int thumbCode = vertical ? kVertThumb : kHorzThumb;
    const auto state = [&](int part, int code) {
        // The part codes differ between the two bars, so the single hotPart_ and pressedPart_ also
        // tell which bar is meant, and the other one keeps its plain look.
        return item->GetState(part, active, hotPart_ == code, pressedPart_ == code);
    };
    DrawDC(item->StateAt(parts.track, 0), memory.Get(), {0, 0, width, height});
    const TRect first = along(0, layout.ButtonLength);
    // The second button is measured from the far end: with a length of 200 and a ButtonLength of
    // 17 it covers 183 to 200. The order of drawing counts from here on, since glyphs go over
    // buttons and the thumb over the track.
    const TRect second = along(length - layout.ButtonLength, length);
    DrawDC(state(parts.firstButton, firstCode), memory.Get(), first);
    DrawDC(state(parts.secondButton, secondCode), memory.Get(), second);
    DrawDC(state(parts.firstGlyph, firstCode), memory.Get(), first, 0, dpAll, std::nullopt, true);
    DrawDC(state(parts.secondGlyph, secondCode), memory.Get(), second, 0, dpAll, std::nullopt, true);
    if (layout.ThumbVisible) {
        const TRect thumb = along(layout.ThumbStart, layout.ThumbEnd);
        DrawDC(state(parts.thumb, thumbCode), memory.Get(), thumb);
        // Unlike the other parts, the thumb's grip takes its enabled state from the bar's own
        // setting and not from whether there is something to scroll.
        TSkinItemState* grip =
            item->GetState(parts.thumbGrip, enabled_, hotPart_ == thumbCode, pressedPart_ == thumbCode);
        DrawDC(grip, memory.Get(), thumb, 0, dpAll, std::nullopt, true, true);
    }
    BitBlt(dc, place.Left, place.Top, width, height, memory.Get(), 0, 0, SRCCOPY);
}

void TNCScrollBar::DrawGrip(HDC dc) {
    if (!rects_.HasGrip) return;
    const TRect& grip = rects_.Grip;
    const RECT gripRect{grip.Left, grip.Top, grip.Right, grip.Bottom};
    TSkinItemState* background = sizeGridItem_ ? sizeGridItem_->GetState(0, true, gripHot_, false) : nullptr;
    if (background) {
        DrawDC(background, dc, grip);
    } else {
        FillRect(dc, &gripRect, GetSysColorBrush(COLOR_BTNFACE));
    }
    // The corner is filled in any case, but the sizing mark appears only where a drag would size
    // something: with AddSizeGrid, or in the corner of a sizable window.
    if (!addSizeGrid_ && !GripIsSizer()) return;
    if (TSkinItemState* glyph = sizeGridItem_ ? sizeGridItem_->GetState(1, true, gripHot_, false) : nullptr) {
        // The glyph keeps its own size and sits in the bottom-right corner: a 12 by 12 glyph in a
        // grip of {183, 183, 200, 200} goes to {188, 188, 200, 200}.
        const TRect at{grip.Right - glyph->Width(), grip.Bottom - glyph->Height(), grip.Right, grip.Bottom};
        DrawDC(glyph, dc, at);
        return;
    }
    // Without a skin glyph the mark comes from the visual style, and from the classic frame
    // control when theming is off or the theme data cannot be opened.
    if (IsAppThemed() && IsThemeActive()) {
        if (HTHEME theme = OpenThemeData(handle_, L"SCROLLBAR")) {
            DrawThemeBackground(theme, dc, SBP_SIZEBOX, styles_.LeftScrollBar ? SZB_LEFTALIGN : SZB_RIGHTALIGN,
                                &gripRect, nullptr);
            CloseThemeData(theme);
            return;
        }
    }
    RECT frame = gripRect;
    DrawFrameControl(dc, &frame, DFC_SCROLL, styles_.LeftScrollBar ? DFCS_SCROLLSIZEGRIPRIGHT : DFCS_SCROLLSIZEGRIP);
}

bool TNCScrollBar::GripIsSizer() const {
    RECT windowRect;
    if (!GetWindowRect(handle_, &windowRect)) return false;
    const POINT gripCorner{windowRect.left + rects_.Grip.Left, windowRect.top + rects_.Grip.Top};
    for (HWND window = handle_; window; window = GetParent(window)) {
        // The nearest window with a sizing border, this one included, settles the answer; its
        // parents are not asked. Scroll bars lie outside the client area, so for the window itself
        // at x 100, with a border of 8 and a client width of 300, the client corner is at 408,
        // just where a grip at 308 in the window begins.
        if (!(GetWindowLongW(window, GWL_STYLE) & WS_THICKFRAME)) continue;
        RECT client;
        GetClientRect(window, &client);
        POINT corner{client.right, client.bottom};
        ClientToScreen(window, &corner);
        return corner.x == gripCorner.x && corner.y == gripCorner.y;
    }
    return false;
}

// ---- messages --------------------------------------------------------------------------------------------------

bool TNCScrollBar::HandleMessage(TMessage& message) {
    // True lets the message go on to the window and then to AfterMessage; false ends it here.
    // Without skinned bars everything goes on, so the window behaves as if no bar were attached.
    if (!record_.SkinnedBars) return true;
    switch (message.Msg) {
        case WM_NCPAINT:
            return NCPaint(message);
        case WM_NCMOUSEMOVE:
        case WM_MOUSEMOVE:
            return Hover(message);
        case WM_NCLBUTTONDOWN:
        case WM_NCLBUTTONDBLCLK:
            return Press(message);
        case WM_NCLBUTTONUP:
            StopRepeat();
            tracking_ = false;
            pressedPart_ = kNoPart;
            if (message.WParam != HTHSCROLL && message.WParam != HTVSCROLL) return true;
            // The window gets the release first and the skinned bars are painted last, so anything
            // it draws over its bars in between is covered again.
            CallPrevious(message);
            Repaint();
            return false;
        case WM_TIMER:
            if (message.WParam != kRepeatTimer) return true;
            SendMessageW(handle_, repeatMessage_, repeatCode_, 0);
            // The first tick comes after the longer delay set in Press. Setting the same id again
            // replaces that timer with the short interval. The flag is tested after the scroll
            // message because its handler may have stopped the repeat.
            if (repeatTimerOn_) SetTimer(handle_, kRepeatTimer, kRepeatInterval, nullptr);
            return false;
        case WM_HSCROLL:
        case WM_VSCROLL: {
            const bool vertical = message.Msg == WM_VSCROLL;
            const int code = LOWORD(message.WParam);
            // The line codes are the same numbers for both directions, so only the message tells
            // left from up. Paging marks no part as pressed because the track is drawn in a single
            // state.
            if (code == SB_LINEUP || code == SB_LINEDOWN || code == SB_THUMBTRACK) {
                pressedPart_ = BarPartCode(code, vertical);
            } else if (code == SB_THUMBPOSITION) {
                pressedPart_ = vertical ? kVertThumb : kHorzThumb;
            } else if (code == SB_PAGEUP || code == SB_PAGEDOWN) {
                pressedPart_ = kNoPart;
            }
            // The scroll handler may destroy the bar. The check lives on the stack and is asked
            // before any member is used again.
            const TAliveCheck alive = liveness_.Check();
            CallPrevious(message);
            if (!alive) return false;
            if (code == SB_THUMBTRACK) Repaint();
            if (code == SB_ENDSCROLL) {
                pressedPart_ = kNoPart;
                tracking_ = false;
                Repaint();
            }
            return false;
        }
        case WM_LBUTTONUP:
            StopRepeat();
            if (pressedPart_ == kNoPart) return true;
            pressedPart_ = kNoPart;
            CallPrevious(message);
            Repaint();
            return false;
        case WM_NCMOUSELEAVE:
        case WM_MOUSELEAVE:
            return MouseLeave(message);
        case WM_PRINT:
            return Print(message);
        case kListViewDeleteAllItems:
            // Set before the list view empties itself and cleared in AfterMessage. The pair works
            // only because this case returns true, which is what leads to AfterMessage.
            if (hookedControl_) record_.SuspendRepaint = true;
            return true;
        default:
            return true;
    }
}

void TNCScrollBar::AfterMessage(TMessage& message) {
    switch (message.Msg) {
        case WM_WINDOWPOSCHANGED:
            if (record_.SkinnedBars && !hookedControl_) Repaint();
            break;
        case WM_PAINT:
            // A native control may update its own bars through a path no hook sees (Wine's list box calls the
            // scroll function inlined); it invalidates what it scrolled, so the bars are put back after its paint.
            if (record_.SkinnedBars && !hookedControl_) Repaint();
            break;
        case WM_NCDESTROY:
            StopRepeat();
            break;
        case kListViewDeleteAllItems:
            if (hookedControl_) record_.SuspendRepaint = false;
            break;
        case CM_SKINCHANGED:
            // This is reached with skinned bars off as well, so a skin that brings the missing
            // item turns them on, and one that lacks it turns them off.
            ResolveItems();
            break;
        default:
            break;
    }
}

bool TNCScrollBar::NCPaint(TMessage& message) {
    TGdiObject<HRGN> region;
    // Both values mean the whole frame and not a region handle, so a real region is built for the
    // bars to be cut out of.
    if (message.WParam == 0 || message.WParam == 1) {
        RECT windowRect;
        GetWindowRect(handle_, &windowRect);
        region.Reset(CreateRectRgn(0, 0, 0, 0));
        if (GetWindowRgn(handle_, region.Get()) != ERROR) {
            // GetWindowRgn answers relative to the window while WM_NCPAINT works in screen
            // coordinates: for a window at 300,200 a region starting at 0,0 moves to 300,200.
            OffsetRgn(region.Get(), windowRect.left, windowRect.top);
        } else {
            region.Reset(CreateRectRgn(windowRect.left, windowRect.top, windowRect.right + 1, windowRect.bottom + 1));
        }
    } else {
        region.Reset(CreateRectRgn(0, 0, 0, 0));
        // The region in the message belongs to the system, so the bars are cut out of a copy.
        CombineRgn(region.Get(), reinterpret_cast<HRGN>(message.WParam), nullptr, RGN_COPY);
    }
    SubtractScrollBars(handle_, region.Get(), true);
    const WPARAM original = message.WParam;
    // The window paints its frame without the bars, which would otherwise flash up in the system's
    // look before Repaint covers them. The old value goes back afterwards so that the caller finds
    // its message unchanged.
    message.WParam = reinterpret_cast<WPARAM>(region.Get());
    CallPrevious(message);
    message.WParam = original;
    Repaint();
    return false;
}

bool TNCScrollBar::Hover(TMessage& message) {
    TPoint point = PointOf(message.LParam);
    int hitCode;
    // A non-client move brings its hit code and screen coordinates. A client move, which is also
    // what arrives while the mouse is captured, brings neither, so the hit code is worked out from
    // rects_ in window coordinates.
    if (message.Msg == WM_NCMOUSEMOVE) {
        hitCode = static_cast<int>(message.WParam);
        POINT p{point.X, point.Y};
        ScreenToClient(handle_, &p);
        point = {p.x, p.y};
    } else {
        UpdateGeometry();
        POINT p{point.X, point.Y};
        MapWindowPoints(handle_, nullptr, &p, 1);
        RECT windowRect;
        GetWindowRect(handle_, &windowRect);
        hitCode = ScrollBarHitCode({p.x - windowRect.left, p.y - windowRect.top}, rects_, addSizeGrid_);
    }
    const int oldHot = hotPart_;
    bool passOn = false;
    if (hitCode == HTHSCROLL || hitCode == HTVSCROLL) {
        const int bar = hitCode == HTHSCROLL ? kHorz : kVert;
        UpdateGeometry();
        UpdateThumb(bar);
        hotPart_ = BarPartCode(HitPart(bar == kHorz ? point.X : point.Y, bar), bar == kVert);
    } else if ((hitCode == HTBOTTOMLEFT || hitCode == HTBOTTOMRIGHT) && addSizeGrid_) {
        if (gripHot_) return false;
        gripHot_ = true;
        if (GetCapture() == handle_) savedCursor_ = SetCursor(LoadCursorW(nullptr, IDC_SIZENWSE));
        hotPart_ = kNoPart;
        Repaint();
        return false;
    } else {
        // hotPart_ stays as it was here; clearing it is left to MouseLeave, which the tracking
        // request below brings about.
        passOn = true;
    }
    if (gripHot_) {
        gripHot_ = false;
        SetCursor(savedCursor_);
    }
    if (hotPart_ != oldHot) Repaint();
    if (hotPart_ != kNoPart) {
        // Windows drops the request once it has sent one leave message, so it is made again on
        // each move while a part is hot.
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE | TME_NONCLIENT, handle_, HOVER_DEFAULT};
        _TrackMouseEvent(&track);
    }
    return passOn;
}

bool TNCScrollBar::Press(TMessage& message) {
    const auto startOf = [](const TMessage& m) { return POINT{XFromLParam(m.LParam), YFromLParam(m.LParam)}; };
    POINT p{XFromLParam(message.LParam), YFromLParam(message.LParam)};
    ScreenToClient(handle_, &p);
    const auto hitCode = static_cast<int>(message.WParam);
    const int oldPressed = pressedPart_;
    int bar = -1;
    if (hitCode == HTHSCROLL || hitCode == HTVSCROLL) {
        bar = hitCode == HTHSCROLL ? kHorz : kVert;
        UpdateGeometry();
        UpdateThumb(bar);
    } else if ((hitCode == HTBOTTOMLEFT || hitCode == HTBOTTOMRIGHT) && addSizeGrid_) {
        SizeGripDrag(startOf(message));
        return false;
    }
    if (bar < 0) return true;
    const int part = HitPart(bar == kHorz ? p.x : p.y, bar);
    pressedPart_ = BarPartCode(part, bar == kVert);
    const UINT scrollMessage = bar == kHorz ? WM_HSCROLL : WM_VSCROLL;
    // Painted before any scroll message goes out, so the button already looks pressed while the
    // handler works.
    if (pressedPart_ != oldPressed) Repaint();
    // A bar with nothing to scroll takes the press and does nothing.
    if (!bars_[bar].metrics.Active) return false;
    switch (part) {
        case -1:
            if (!addSizeGrid_) return true;
            SizeGripDrag(startOf(message));
            return false;
        case SB_LINEUP:
        case SB_LINEDOWN:
        case SB_PAGEUP:
        case SB_PAGEDOWN: {
            repeatCode_ = static_cast<WPARAM>(part);
            const TAliveCheck alive = liveness_.Check();
            // The first step happens at once and the timer starts only after it, with the caret
            // blink time as the pause before repeating. A handler that destroyed the bar must not
            // be followed by writes to its members.
            SendMessageW(handle_, scrollMessage, repeatCode_, 0);
            if (!alive) return false;
            repeatMessage_ = scrollMessage;
            repeatTimerOn_ = SetTimer(handle_, kRepeatTimer, GetCaretBlinkTime(), nullptr) != 0;
            return false;
        }
        case SB_THUMBTRACK:
            tracking_ = true;
            startThumbPos_ = bars_[bar].metrics.ThumbPos;
            // Where the press happened, not where the pointer is now: a drag already queued behind the press
            // must not shift the thumb's origin.
            startCursor_ = {XFromLParam(message.LParam), YFromLParam(message.LParam)};
            // Without the bar's own loop the press goes on to the window, whose default handling
            // tracks the thumb itself. tracking_ then stays set until the button is released or
            // SB_ENDSCROLL arrives.
            if (!allowThumbTrack_) return true;
            ThumbTrackLoop(bar, scrollMessage);
            return false;
        default:
            return true;
    }
}

bool TNCScrollBar::MouseLeave(TMessage& message) {
    if (hotPart_ == kNoPart) {
        if (message.Msg == WM_NCMOUSELEAVE) Repaint();
        return true;
    }
    POINT cursor;
    GetCursorPos(&cursor);
    RECT windowRect;
    GetWindowRect(handle_, &windowRect);
    const TPoint inWindow{cursor.x - windowRect.left, cursor.y - windowRect.top};
    // A leave message can arrive while the pointer only crosses from one area of the window to
    // another. The real cursor position decides, so a bar still under the pointer keeps its hot
    // part and its repeat timer.
    if (PtInRect(rects_.Vert, inWindow) || PtInRect(rects_.Horz, inWindow)) return true;
    StopRepeat();
    CallPrevious(message);
    pressedPart_ = kNoPart;
    hotPart_ = kNoPart;
    Repaint();
    return false;
}

bool TNCScrollBar::Print(TMessage& message) {
    const auto dc = reinterpret_cast<HDC>(message.WParam);
    {
        // The block sets how long the clipping lasts: the window prints itself without its bars,
        // then the guard restores the DC. Only after that can Paint draw the skinned bars into the
        // same places.
        const int saved = SaveDC(dc);
        const ScopeGuard restore([&] { RestoreDC(dc, saved); });
        ExcludeScrollBarsFromClip(handle_, dc);
        CallPrevious(message);
    }
    Paint(dc);
    return false;
}

void TNCScrollBar::StopRepeat() {
    if (!repeatTimerOn_) return;
    KillTimer(handle_, kRepeatTimer);
    repeatTimerOn_ = false;
}

// ---- modal loops -----------------------------------------------------------------------------------------------

TNCScrollBar::TDragStep TNCScrollBar::NextDragMessage(MSG& msg, POINT& screenPoint) {
    while (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // This loop stands in for the application's own, so calls that other threads have queued
        // for the main thread must be run here or they would wait until the drag ends. The queue
        // is then looked at again before sleeping.
        if (GetCurrentThreadId() == MainThreadId() && CheckSynchronize()) continue;
        WaitMessage();
    }
    if (msg.message == WM_QUIT) {
        // The quit belongs to the loop outside; it is put back for it.
        PostQuitMessage(static_cast<int>(msg.wParam));
        return TDragStep::End;
    }
    // A move without the left button means the release went elsewhere; without this test the drag
    // would stick to the pointer.
    if (msg.message == WM_MOUSEMOVE && !(msg.wParam & MK_LBUTTON)) return TDragStep::End;
    if (msg.message != WM_NCMOUSEMOVE && msg.message != WM_MOUSEMOVE) return TDragStep::Other;
    screenPoint = {XFromLParam(msg.lParam), YFromLParam(msg.lParam)};
    // Non-client moves are already in screen coordinates. Client moves are relative to the window
    // that received them, which need not be the scrolled one.
    if (msg.message == WM_MOUSEMOVE) ClientToScreen(msg.hwnd, &screenPoint);
    return TDragStep::Move;
}

void TNCScrollBar::ThumbTrackLoop(int bar, UINT scrollMessage) {
    UpdateGeometry();
    UpdateThumb(bar);
    startThumbPos_ = bars_[bar].metrics.ThumbPos;
    // Set only after UpdateThumb, which does nothing while this flag is on. From here the loop
    // alone moves the thumb.
    record_.TrackLoop = true;
    record_.TrackPos = bars_[bar].info.nTrackPos;
    int last = record_.TrackPos;
    const HWND window = handle_;
    SetCapture(window);
    // Runs however the loop ends, an exception included. The flag goes off first, then the final
    // position is sent before SB_ENDSCROLL, whose handling in HandleMessage releases the pressed
    // look.
    const ScopeGuard finish([&] {
        record_.TrackLoop = false;
        record_.TrackPos = last;
        SendMessageW(window, scrollMessage, MAKEWPARAM(SB_THUMBPOSITION, last & 0xFFFF), 0);
        SendMessageW(window, scrollMessage, SB_ENDSCROLL, 0);
        ReleaseCapture();
    });
    const TScrollState state{bars_[bar].info.nMin, bars_[bar].info.nMax,
                             static_cast<std::int32_t>(bars_[bar].info.nPage), bars_[bar].info.nPos,
                             bars_[bar].info.nTrackPos};
    MSG msg;
    POINT point;
    while (record_.TrackLoop && IsWindow(window)) {
        const TDragStep step = NextDragMessage(msg, point);
        if (step == TDragStep::End) break;
        if (step == TDragStep::Move) {
            const int moved = bar == kHorz ? point.x - startCursor_.x : point.y - startCursor_.y;
            // Measured from the press and not from the previous move, so rounding does not add up:
            // pressed at 300 with the thumb at 40, a pointer at 325 asks for 65.
            const TThumbDrag drag = DragThumb(moved + startThumbPos_, bars_[bar].metrics, state);
            bars_[bar].metrics.ThumbPos = drag.ThumbPos;
            if (drag.Position != last) {
                // Stored before the message is sent, since the message carries only 16 bits of the
                // position: 70000 arrives as 4464, while the record holds the full value.
                record_.TrackPos = drag.Position;
                SendMessageW(window, scrollMessage, MAKEWPARAM(SB_THUMBTRACK, drag.Position & 0xFFFF), 0);
                last = drag.Position;
                UpdateWindow(window);
            } else {
                // The thumb moved by pixels too few to change the position, so only the bar is
                // painted and the window hears nothing.
                Repaint();
            }
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
        // The release is dispatched before the loop ends, so the window and HandleMessage still
        // see it.
        if (msg.message == WM_NCLBUTTONUP || msg.message == WM_LBUTTONUP) break;
    }
}

void TNCScrollBar::SizeGripDrag(POINT start) {
    const HWND window = handle_;
    const HCURSOR previous = SetCursor(LoadCursorW(nullptr, styles_.LeftScrollBar ? IDC_SIZENESW : IDC_SIZENWSE));
    SetCapture(window);
    const ScopeGuard finish([&] {
        SetCursor(previous);
        Repaint();
        ReleaseCapture();
    });
    RECT windowRect;
    GetWindowRect(window, &windowRect);
    POINT lastPoint = start;
    MSG msg;
    POINT point;
    while (IsWindow(window)) {
        const TDragStep step = NextDragMessage(msg, point);
        if (step == TDragStep::End) break;
        if (step == TDragStep::Move) {
            if (point.x == lastPoint.x && point.y == lastPoint.y) continue;
            // The top-left corner stays, whichever side the grip is on.
            SetWindowPos(window, nullptr, 0, 0, windowRect.right - windowRect.left + point.x - start.x,
                         windowRect.bottom - windowRect.top + point.y - start.y,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED | SWP_NOCOPYBITS);
            UpdateWindow(window);
            lastPoint = point;
            continue;
        }
        if (msg.message == WM_NCLBUTTONUP || msg.message == WM_LBUTTONUP) break;
        if (msg.message == WM_KEYDOWN) {
            // Escape ends the drag but keeps the size reached so far. Other key presses are
            // swallowed, and so is the button release above, so neither reaches the window.
            if (msg.wParam == VK_ESCAPE) break;
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

}  // namespace lx
