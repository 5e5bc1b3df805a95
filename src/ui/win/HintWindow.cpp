/*
 * Measures, places and paints the pop-up window of a hint. CalcHintRect gives the size a text
 * needs; ActivateHint takes a rectangle in screen coordinates, stores the text as caption, moves
 * the rectangle into the monitor and shows the window, and Paint draws the caption. The
 * activating_ flag separates this path from a plain caption change, after which the window sizes
 * itself.
 */
#include "ui/win/HintWindow.h"

#include "foundation/ScopeGuard.h"
#include "rtl/Published.h"
#include "ui/win/Application.h"
#include "ui/win/Screen.h"

namespace lx {

LX_PUBLISHED(THintWindow) {
}

namespace {

// Shared by measuring and painting, so that lines break at the same places. DT_NOPREFIX keeps an
// ampersand in the text visible.
inline constexpr UINT kHintTextFormat = DT_LEFT | DT_NOPREFIX | DT_WORDBREAK;

}  // namespace

THintWindow::THintWindow(TComponent* owner) : TCustomControl(owner) {
    SetVisible(false);
    SetParentColor(false);
    SetParentFont(false);
    SetColor(clInfoBk);
    SetFont(Screen().HintFont());
    Canvas()->SetFont(*Screen().HintFont());
    Canvas()->Brush().SetStyle(bsClear);
}

void THintWindow::CreateParams(TCreateParams& params) {
    TCustomControl::CreateParams(params);
    params.Style = WS_POPUP | WS_BORDER;
    params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
    params.WindowClass.style |= CS_SAVEBITS;
    BOOL dropShadow = FALSE;
    if (SystemParametersInfoW(SPI_GETDROPSHADOW, 0, &dropShadow, 0) && dropShadow)
        params.WindowClass.style |= CS_DROPSHADOW;
    // For a WS_POPUP window this is the owner, above which Windows keeps it.
    params.WndParent = ParentWindow() ? ParentWindow() : Application().Handle();
}

TRect THintWindow::CalcHintRect(int maxWidth, const std::u16string& hint, void* /*data*/) {
    TRect r = Rect(0, 0, maxWidth, 0);
    Canvas()->SetFont(*Font());
    Canvas()->DrawText(hint, r, DT_CALCRECT | kHintTextFormat);
    // Room for the border and the 2-pixel inset of Paint. A text of 100 by 13 gives 106 by 15
    // here, and ActivateHint adds 4 more to the height.
    r.Right += 6;
    r.Bottom += 2;
    return r;
}

void THintWindow::ActivateHint(const TRect& rect, const std::u16string& hint) {
    activating_ = true;
    // Clears the flag on an exception too; otherwise later caption changes would no longer resize
    // the window.
    const ScopeGuard activated([this] { activating_ = false; });
    SetCaption(hint);
    TRect r = rect;
    r.Bottom += 4;
    // Kept inside the monitor the hint points at.
    const TRect area = Screen().MonitorFromPoint(r.TopLeft())->BoundsRect();
    // Right and bottom come first, left and top last, so a hint larger than the monitor keeps its
    // beginning visible. With the area ending at 1080, a hint from 1070 to 1100 moves up by 20, to
    // 1050.
    if (r.Bottom > area.Bottom) OffsetRect(r, 0, area.Bottom - r.Bottom);
    if (r.Right > area.Right) OffsetRect(r, area.Right - r.Right, 0);
    if (r.Left < area.Left) OffsetRect(r, area.Left - r.Left, 0);
    if (r.Top < area.Top) OffsetRect(r, 0, area.Top - r.Top);
    SetWindowPos(Handle(), HWND_TOPMOST, r.Left, r.Top, r.Width(), r.Height(), SWP_NOACTIVATE | SWP_SHOWWINDOW);
    UpdateBounds();
    Invalidate();
}

void THintWindow::ActivateHintData(const TRect& rect, const std::u16string& hint, void* /*data*/) {
    ActivateHint(rect, hint);
}

bool THintWindow::IsHintMsg(const MSG& msg) {
    // The comparison leaves out WM_MOUSEMOVE itself: moving over a client area does not end the
    // hint, while moving over a window frame does.
    return (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) || msg.message == CM_ACTIVATE ||
           msg.message == CM_DEACTIVATE || msg.message == WM_COMMAND ||
           (msg.message > WM_MOUSEMOVE && msg.message <= WM_MOUSELAST) || msg.message == WM_NCMOUSEMOVE;
}

// The window is only hidden, not destroyed, so the next hint can use it again.
void THintWindow::ReleaseHandle() {
    if (HandleAllocated()) ShowWindow(Handle(), SW_HIDE);
}

bool THintWindow::HintShowing() const {
    return HandleAllocated() && IsWindowVisible(const_cast<THintWindow*>(this)->Handle());
}

void THintWindow::Paint() {
    TRect r = ClientRect();
    r.Left += 2;
    r.Top += 2;
    Canvas()->SetFont(*Font());
    Canvas()->Brush().SetStyle(bsClear);
    Canvas()->DrawText(Caption(), r, DrawTextBiDiModeFlags(kHintTextFormat));
}

void THintWindow::Dispatch(TMessage& message) {
    if (message.Msg == WM_NCHITTEST) {
        // The mouse passes through to what lies below, so that a hint never takes a click.
        message.Result = HTTRANSPARENT;
        return;
    }
    TCustomControl::Dispatch(message);
}

void THintWindow::CMTextChanged(TMessage& message) {
    TCustomControl::CMTextChanged(message);
    // ActivateHint has its own rectangle, which may hold several lines; the size below is that of
    // the text as TextExtent measures it, plus padding.
    if (activating_) return;
    Canvas()->SetFont(*Font());
    const TSize extent = Canvas()->TextExtent(Caption());
    SetWidth(extent.cx + 6);
    SetHeight(extent.cy + 4);
}

}  // namespace lx
