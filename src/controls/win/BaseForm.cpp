#include "controls/win/BaseForm.h"

#include "controls/win/CaptionRedrawLock.h"
#include "rtl/Published.h"

namespace lx {

static_assert(htCaption == HTCAPTION && htSysMenu == HTSYSMENU && htMaxButton == HTMAXBUTTON &&
                  htBottomRight == HTBOTTOMRIGHT && htObject == HTOBJECT && htClose == HTCLOSE && htHelp == HTHELP,
              "the frame geometry answers the platform's hit-test codes");
static_assert(kSysCommandMinimize == SC_MINIMIZE && kSysCommandMaximize == SC_MAXIMIZE &&
                  kSysCommandRestore == SC_RESTORE && kSysCommandClose == SC_CLOSE,
              "caption buttons send the platform's system commands");

namespace {

// Messages of the non-client area that the headers do not name. Themed windows paint their caption and frame
// through them; the shell asks for a window's system menu with 0x313 (a right click on its task-bar button).
constexpr UINT kNCUAHDrawCaption = 0x00AE;
constexpr UINT kNCUAHDrawFrame = 0x00AF;
constexpr UINT kPopupSystemMenu = 0x0313;

TRect FromRECT(const RECT& r) {
    return {r.left, r.top, r.right, r.bottom};
}

RECT ToRECT(const TRect& r) {
    return {r.Left, r.Top, r.Right, r.Bottom};
}

}  // namespace

LX_PUBLISHED(TBaseForm) {
}

TBaseForm::TBaseForm(TComponent* owner) : TForm(owner), frame_(std::make_unique<TNonClientFrame>()) {
    SetShowHint(true);
}

TBaseForm::~TBaseForm() {
    ReleaseWindowBehaviours();
}

// --- skin state -------------------------------------------------------------------------------------------------

bool TBaseForm::SkinActive() const {
    return HandleAllocated() && !IsIconic(handle_.Get()) && skinEnabled_ && skinned_;
}

void TBaseForm::SetSkinned(bool value) {
    if (skinned_ == value) return;
    skinned_ = value;
    if (HandleAllocated() && skinEnabled_ && !ComponentState().Contains(csLoading)) FrameChanged();
}

void TBaseForm::FrameChanged() {
    if (!HandleAllocated()) return;
    SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
}

void TBaseForm::RecalcSystemMetrics() {
    const TSystemFrameSizes sizes{GetSystemMetrics(SM_CXDLGFRAME), GetSystemMetrics(SM_CYDLGFRAME),
                                  GetSystemMetrics(SM_CXFRAME),    GetSystemMetrics(SM_CYFRAME),
                                  GetSystemMetrics(SM_CYCAPTION),  GetSystemMetrics(SM_CYSMCAPTION)};
    std::optional<bool> toolWindow;
    if (HandleAllocated()) toolWindow = (GetWindowLongW(Handle(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW) != 0;
    frame_->RecalcSystemMetrics(BorderStyle(), toolWindow, sizes);
}

void TBaseForm::Loaded() {
    LoadedBehaviours();
    RecalcSystemMetrics();
    TForm::Loaded();
}

void TBaseForm::CreateWnd() {
    TForm::CreateWnd();
    RecalcSystemMetrics();
    CreateWndBehaviours();
}

void TBaseForm::UpdateWindowRegion(bool /*redraw*/) {
}

TFrameWindow TBaseForm::FrameWindow() const {
    return {{Width(), Height()}, BorderStyle(), WindowState() == wsMaximized};
}

TPoint TBaseForm::WindowPoint(LPARAM screenPoint) {
    TPoint point{XFromLParam(screenPoint), YFromLParam(screenPoint)};
    RECT window;
    // Without the window's rectangle the point stays as it is.
    if (GetWindowRect(Handle(), &window)) point = {point.X - window.left, point.Y - window.top};
    return point;
}

void TBaseForm::DefaultWithoutCaptionPaint(TMessage& message) {
    const TCaptionRedrawLock lock(Handle());
    Inherited(message);
}

// --- dispatch ---------------------------------------------------------------------------------------------------

void TBaseForm::Dispatch(TMessage& message) {
    switch (message.Msg) {
        case WM_NCCALCSIZE:
            WMNCCalcSize(message);
            return;
        case WM_NCHITTEST:
            WMNCHitTest(message);
            return;
        case WM_NCPAINT:
            WMNCPaint(message);
            return;
        case WM_NCACTIVATE:
            WMNCActivate(message);
            return;
        case kNCUAHDrawCaption:
            WMNCUAHDrawCaption(message);
            return;
        case kNCUAHDrawFrame:
            WMNCUAHDrawFrame(message);
            return;
        case WM_NCMOUSEMOVE:
            WMNCMouseMove(message);
            return;
        case WM_NCMOUSELEAVE:
            WMNCMouseLeave(message);
            return;
        case WM_NCLBUTTONDOWN:
            WMNCLButtonDown(message);
            return;
        case WM_NCLBUTTONUP:
            WMNCLButtonUp(message);
            return;
        case WM_NCLBUTTONDBLCLK:
            WMNCLButtonDblClk(message);
            return;
        case WM_NCRBUTTONUP:
            WMNCRButtonUp(message);
            return;
        case WM_SETICON:
            WMSetIcon(message);
            return;
        case WM_SYSCOMMAND:
            WMSysCommand(message);
            return;
        case WM_COMMAND:
            WMCommand(message);
            return;
        case WM_CONTEXTMENU:
            WMContextMenu(message);
            return;
        case kPopupSystemMenu:
            WMPopupSystemMenu(message);
            return;
        case WM_INITMENU:
            WMInitMenu(message);
            return;
        case WM_INITMENUPOPUP:
            WMInitMenuPopup(message);
            return;
        case WM_UNINITMENUPOPUP:
            WMUninitMenuPopup(message);
            return;
        case WM_ENTERSIZEMOVE:
            WMEnterSizeMove(message);
            return;
        case WM_MOVING:
            WMMoving(message);
            return;
        case WM_SIZING:
            WMSizing(message);
            return;
        case WM_WINDOWPOSCHANGING:
            WMWindowPosChanging(message);
            return;
        case WM_STYLECHANGING:
            WMStyleChanging(message);
            return;
        case WM_STYLECHANGED:
            WMStyleChanged(message);
            return;
        case WM_SETTINGCHANGE:
            WMSettingChange(message);
            return;
        case WM_SHOWWINDOW:
            WMShowWindow(message);
            return;
        case WM_PARENTNOTIFY:
            WMParentNotify(message);
            return;
        case WM_ENABLE:
            WMEnable(message);
            return;
        case WM_TIMER:
            WMTimer(message);
            return;
        case WM_PRINT:
            WMPrint(message);
            return;
        default:
            TForm::Dispatch(message);
            return;
    }
}

// --- non-client area --------------------------------------------------------------------------------------------

void TBaseForm::WMNCCalcSize(TMessage& message) {
    Inherited(message);
    if (!SkinActive() || BorderStyle() == bsNone) return;
    if (message.WParam == 0) {
        // The window rectangle alone: the system's answer stands.
        message.Result = 0;
        return;
    }
    auto& params = *reinterpret_cast<NCCALCSIZE_PARAMS*>(message.LParam);
    params.rgrc[0] = ToRECT(frame_->ClientRectFor(FromRECT(params.rgrc[0])));
    params.rgrc[1] = params.rgrc[0];
    message.Result = WVR_REDRAW;
}

void TBaseForm::WMNCHitTest(TMessage& message) {
    Inherited(message);
    if (!SkinActive()) return;
    const TPoint point = WindowPoint(message.LParam);
    // A control without window of its own at the point takes the mouse as client, unless it wants no standard
    // mouse events.
    const TPoint client = ScreenToClient({XFromLParam(message.LParam), YFromLParam(message.LParam)});
    const TControl* control = ControlAtPos(client, false, false);
    const bool overControl = control && !control->ControlStyle().Contains(csNoStdEvents);
    message.Result = frame_->ComponentAt(FrameWindow(), point, static_cast<std::int32_t>(message.Result), overControl);
}

void TBaseForm::WMNCPaint(TMessage& message) {
    Inherited(message);
}

void TBaseForm::WMNCActivate(TMessage& message) {
    Inherited(message);
}

void TBaseForm::WMNCUAHDrawCaption(TMessage& message) {
    Inherited(message);
}

void TBaseForm::WMNCUAHDrawFrame(TMessage& message) {
    Inherited(message);
}

void TBaseForm::WMNCMouseMove(TMessage& message) {
    Inherited(message);
}

void TBaseForm::WMNCMouseLeave(TMessage& message) {
    Inherited(message);
}

void TBaseForm::WMNCLButtonDown(TMessage& message) {
    Inherited(message);
}

void TBaseForm::WMNCLButtonUp(TMessage& message) {
    Inherited(message);
}

void TBaseForm::WMNCLButtonDblClk(TMessage& message) {
    Inherited(message);
}

void TBaseForm::WMNCRButtonUp(TMessage& message) {
    Inherited(message);
}

// --- caption text and icon --------------------------------------------------------------------------------------

void TBaseForm::WMSetText(TMessage& message) {
    if (!SkinActive()) {
        TForm::WMSetText(message);
        return;
    }
    const TAliveCheck alive = AliveCheck();
    {
        const TCaptionRedrawLock lock(Handle());
        TForm::WMSetText(message);
    }
    if (!alive) return;
    UpdateWindowRegion(true);
    Update();
}

void TBaseForm::WMSetIcon(TMessage& message) {
    if (!SkinActive()) {
        Inherited(message);
        return;
    }
    const TAliveCheck alive = AliveCheck();
    DefaultWithoutCaptionPaint(message);
    if (alive) Update();
}

// --- system menu ------------------------------------------------------------------------------------------------

void TBaseForm::WMSysCommand(TMessage& message) {
    Inherited(message);
}

void TBaseForm::WMCommand(TMessage& message) {
    Inherited(message);
}

void TBaseForm::WMContextMenu(TMessage& message) {
    Inherited(message);
}

void TBaseForm::WMPopupSystemMenu(TMessage& message) {
    Inherited(message);
}

void TBaseForm::WMInitMenu(TMessage& message) {
    Inherited(message);
}

void TBaseForm::WMInitMenuPopup(TMessage& message) {
    Inherited(message);
}

void TBaseForm::WMUninitMenuPopup(TMessage& message) {
    Inherited(message);
}

// --- moving, sizing, styles -------------------------------------------------------------------------------------

void TBaseForm::WMEnterSizeMove(TMessage& message) {
    Inherited(message);
}

void TBaseForm::WMMoving(TMessage& message) {
    MovingBehaviours();
    Inherited(message);
}

void TBaseForm::WMSizing(TMessage& message) {
    Inherited(message);
}

void TBaseForm::WMWindowPosChanging(TMessage& message) {
    WindowPosChangingBehaviours(message);
    Inherited(message);
}

void TBaseForm::WMStyleChanging(TMessage& message) {
    Inherited(message);
}

void TBaseForm::WMStyleChanged(TMessage& message) {
    const TAliveCheck alive = AliveCheck();
    Inherited(message);
    if (alive) RecalcSystemMetrics();
}

void TBaseForm::WMSettingChange(TMessage& message) {
    const TAliveCheck alive = AliveCheck();
    Inherited(message);
    if (alive) RecalcSystemMetrics();
}

}  // namespace lx
