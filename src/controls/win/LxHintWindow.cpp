#include "controls/win/LxHintWindow.h"

#include <optional>

#include "controls/WindowAnimation.h"
#include "controls/win/WindowAnimationApi.h"
#include "foundation/ScopeGuard.h"
#include "rtl/Published.h"
#include "skin/SkinItemPart.h"
#include "skin/SkinItemState.h"
#include "skin/win/SkinStateDrawing.h"
#include "ui/win/Application.h"
#include "ui/win/Screen.h"

namespace lx {

LX_PUBLISHED(TLxHintWindow) {
}

namespace {

// The room around the text: the library's look leaves 6 pixels across and down (with the 4 that ActivateHint
// adds); the skinned one its insets on each side.
constexpr int kPlainPadding = 6;
constexpr TSize kSkinnedTextInset{6, 4};

// When the last hint of the process showed (GetTickCount).
std::optional<DWORD> lastHintShown;

}  // namespace

TLxHintWindow::TLxHintWindow(TComponent* owner) : THintWindow(owner) {
    skin_.Init(this);
    skin_.SetName(u"HintWindow(0)");
}

TSkinItemState* TLxHintWindow::SkinState() const {
    return skin_.HasPart() ? skin_.Part->GetState(true, false, false, false) : nullptr;
}

void TLxHintWindow::ApplySkin() {
    skin_.Resolve();
    const TSkinItemState* state = SkinState();
    SetFont(Screen().HintFont());
    if (state) state->Font().ApplyTo(*Font());
    if (!HandleAllocated()) return;
    // The skin draws its own border.
    const LONG style = GetWindowLongW(Handle(), GWL_STYLE);
    const LONG wanted = state ? style & ~static_cast<LONG>(WS_BORDER) : style | WS_BORDER;
    if (wanted != style) SetWindowLongW(Handle(), GWL_STYLE, wanted);
}

void TLxHintWindow::CreateParams(TCreateParams& params) {
    THintWindow::CreateParams(params);
    if (SkinState()) params.Style &= ~static_cast<DWORD>(WS_BORDER);
}

TRect TLxHintWindow::CalcHintRect(int maxWidth, const std::u16string& hint, void* data) {
    ApplySkin();
    TRect r = THintWindow::CalcHintRect(maxWidth, hint, data);
    // The skinned look has no system border and more room around the text.
    if (SkinState()) {
        r.Right += 2 * kSkinnedTextInset.cx - kPlainPadding;
        r.Bottom += 2 * kSkinnedTextInset.cy - kPlainPadding;
    }
    return r;
}

void TLxHintWindow::Paint() {
    TSkinItemState* state = SkinState();
    if (!state) {
        THintWindow::Paint();
        return;
    }
    Draw(state, *Canvas(), ClientRect());
    TRect r = ClientRect();
    InflateRect(r, -kSkinnedTextInset.cx, -kSkinnedTextInset.cy);
    Canvas()->SetFont(*Font());
    Canvas()->Brush().SetStyle(bsClear);
    Canvas()->DrawText(Caption(), r, DrawTextBiDiModeFlags(DT_LEFT | DT_NOPREFIX | DT_WORDBREAK));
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
    SetWindowPos(window, HWND_TOPMOST, r.Left, r.Top, width, height, SWP_NOACTIVATE | SWP_FRAMECHANGED);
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
