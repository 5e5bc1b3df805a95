#include "controls/win/LxHintWindow.h"

#include <optional>

#include "controls/WindowAnimation.h"
#include "controls/win/WindowAnimationApi.h"
#include "foundation/ScopeGuard.h"
#include "rtl/Published.h"
#include "ui/win/Application.h"
#include "ui/win/Screen.h"

namespace lx {

LX_PUBLISHED(TLxHintWindow) {
}

namespace {

// When the last hint of the process showed (GetTickCount).
std::optional<DWORD> lastHintShown;

}  // namespace

TLxHintWindow::TLxHintWindow(TComponent* owner) : THintWindow(owner) {
}

void TLxHintWindow::ActivateHint(const TRect& rect, const std::u16string& hint) {
    activating_ = true;
    const ScopeGuard activated([this] { activating_ = false; });
    SetCaption(hint);
    TRect r = rect;
    r.Bottom += 4;
    // Kept on the desktop: above the cursor when it would go past the bottom, left of the right edge.
    const TRect desktop = Screen().DesktopRect();
    const int width = r.Width();
    const int height = r.Height();
    if (r.Bottom > desktop.Bottom) r.Top = desktop.Bottom - height;
    if (r.Right > desktop.Right) r.Left = desktop.Right - width;
    if (r.Left < desktop.Left) r.Left = desktop.Left;
    r.Right = r.Left + width;
    r.Bottom = r.Top + height;
    const HWND window = Handle();
    SetWindowPos(window, HWND_TOPMOST, r.Left, r.Top, width, height, SWP_NOACTIVATE);
    UpdateBounds();

    const DWORD now = GetTickCount();
    POINT cursor{};
    GetCursorPos(&cursor);
    const THintAnimationCase animation{lastHintShown ? now - *lastHintShown : kHintAnimationPause + 1, hint.size(),
                                       TooltipAnimationEnabled(), TooltipFadeEnabled(), cursor.y > rect.Top};
    const std::uint32_t flags = HintAnimationFlags(animation);
    if (flags != 0 && !IsWindowVisible(window) && AnimateWindowAvailable())
        CallAnimateWindow(window, kHintAnimationTime, flags);
    ShowWindow(window, SW_SHOWNOACTIVATE);
    Invalidate();
    lastHintShown = GetTickCount();
}

bool TLxHintWindow::IsHintMsg(const MSG& msg) {
    // Moving over the frame keeps a caption button's hint; pressing a button there ends it.
    if (msg.message == WM_NCMOUSEMOVE) return false;
    if (msg.message >= WM_NCLBUTTONDOWN && msg.message <= 0x00AC) return true;
    return THintWindow::IsHintMsg(msg);
}

void TLxHintWindow::CMTextChanged(TMessage& message) {
    // ActivateHint places the window itself.
    if (activating_) return;
    THintWindow::CMTextChanged(message);
}

void InstallLxHintWindow() {
    Application().SetHintWindowClass(TLxHintWindow::StaticClass());
}

}  // namespace lx
