// TBaseForm's window behaviours besides the frame: the fade on showing and hiding, docking to a screen edge, the
// own task-bar button, the modal loop that disables only the owner, and standard dialogs centred over the form.

#include "controls/win/BaseForm.h"

#include <shellapi.h>
#include <shobjidl.h>

#include <string_view>

#include "controls/win/WindowAnimationApi.h"
#include "foundation/ScopeGuard.h"
#include "foundation/win/SystemLibrary.h"
#include "ui/win/Application.h"
#include "ui/win/Screen.h"

namespace lx {

namespace {

constexpr UINT_PTR kDockTimerId = 101;
constexpr UINT kDockTimerInterval = 500;

bool Designing(const TComponent& component) {
    return component.ComponentState().Contains(csDesigning);
}

TRect WindowRectOf(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return {r.left, r.top, r.right, r.bottom};
}

// The edge of that monitor the task bar sits on; none when it sits on another monitor or there is none.
TAutoDockPos TaskbarEdgeOn(const TRect& monitor) {
    APPBARDATA bar{};
    bar.cbSize = sizeof(bar);
    // The shell is looked up on first use: importing it would load it at every start for a drag that rarely comes.
    static const auto appBarMessage = SystemFunction<decltype(&SHAppBarMessage)>(L"shell32.dll", "SHAppBarMessage");
    if (!appBarMessage || !appBarMessage(ABM_GETTASKBARPOS, &bar)) return dpNone;
    const TRect barRect{bar.rc.left, bar.rc.top, bar.rc.right, bar.rc.bottom};
    TRect common;
    if (!IntersectRect(common, barRect, monitor)) return dpNone;
    switch (bar.uEdge) {
        case ABE_LEFT:
            return dpLeft;
        case ABE_TOP:
            return dpTop;
        case ABE_RIGHT:
            return dpRight;
        case ABE_BOTTOM:
            return dpBottom;
        default:
            return dpNone;
    }
}

// The shell's task-bar list object and its interface, as documented (taken from here rather than from libuuid,
// whose object also defines the accessibility GUIDs that oleacc gives the program).
constexpr GUID kClsidTaskbarList = {0x56FDF344, 0xFD6D, 0x11D0, {0x95, 0x8A, 0x00, 0x60, 0x97, 0xC9, 0xA0, 0x90}};
constexpr GUID kIidTaskbarList = {0x56FDF342, 0xFD6D, 0x11D0, {0x95, 0x8A, 0x00, 0x60, 0x97, 0xC9, 0xA0, 0x90}};

bool IsStandardDialog(HWND window) {
    wchar_t name[16] = {};
    const int length = GetClassNameW(window, name, 16);
    return std::wstring_view(name, static_cast<std::size_t>(length > 0 ? length : 0)) == L"#32770";
}

}  // namespace

// --- show and hide ----------------------------------------------------------------------------------------------

void TBaseForm::LoadedBehaviours() {
    if (Designing(*this)) return;
    showAnimate_ = KeepsShowAnimation(showAnimate_, BorderStyle() == bsNone, DesktopCompositionEnabled());
}

void TBaseForm::AnimateForm(TAnimateMode mode, std::int32_t time, TAnimateDirection direction, TAnimateKind kind) {
    if (!HandleAllocated() || !AnimateWindowAvailable()) return;
    // The system captures the window through WM_PRINT, which a double-buffered form would paint off screen.
    const bool doubleBuffered = DoubleBuffered();
    const bool wasAnimating = animating_;
    SetDoubleBuffered(false);
    animating_ = true;
    const TAliveCheck alive = AliveCheck();
    const ScopeGuard restore([&] {
        if (!alive) return;
        SetDoubleBuffered(doubleBuffered);
        animating_ = wasAnimating;
    });
    CallAnimateWindow(Handle(), static_cast<DWORD>(time), AnimateFlags(mode, kind, direction));
}

void TBaseForm::WMShowWindow(TMessage& message) {
    const bool show = message.WParam != 0;
    const TAliveCheck alive = AliveCheck();
    // A form being freed disappears at once.
    if (!Designing(*this) && !ComponentState().Contains(csDestroying)) {
        if (show && WindowState() == wsNormal && FormState().Contains(fsModal)) MakeFullyVisible();
        const TShowAnimationCase fade{show, AlphaBlend(), showAnimate_, WindowState() == wsMaximized,
                                      static_cast<std::int32_t>(message.LParam)};
        // Not inside another animation: the system shows or hides the window itself while it animates (and under
        // Wine does so through ShowWindow, which comes back here).
        if (ShowAnimationFlags(fade) != 0 && !animating_ && AnimateWindowAvailable()) {
            if (show) {
                // The caption fades in painted as active, as it will be once shown.
                ncActive_ = true;
                Resizing(WindowState());
            }
            if (!alive) return;
            AnimateForm(show ? TAnimateMode::Activate : TAnimateMode::Hide, animateTime_, TAnimateDirection::Center,
                        TAnimateKind::Blend);
            if (!alive) return;
        }
    }
    Inherited(message);
    if (!alive || !show) return;
    LayoutCaptionButtons();
    if (!autoDock_ || Designing(*this)) return;
    const TPoint snapped = SnapToEdges({Left(), Top()});
    SetBounds(snapped.X, snapped.Y, Width(), Height());
}

// --- docking to a screen edge -----------------------------------------------------------------------------------

TPoint TBaseForm::SnapToEdges(TPoint position) {
    const TSize size{Width(), Height()};
    const TRect bounds{position.X, position.Y, position.X + size.cx, position.Y + size.cy};
    // The monitor the form is moved onto, so that the edges of a second monitor snap as well.
    const TRect monitor = Screen().MonitorFromRect(bounds)->BoundsRect();
    const TSnapResult snapped =
        lx::SnapToEdges(position, size, monitor, TaskbarEdgeOn(monitor), SnapBuffer(), dockPos_);
    dockPos_ = snapped.DockPos;
    return snapped.Position;
}

void TBaseForm::WindowPosChangingBehaviours(TMessage& message) {
    auto& pos = *reinterpret_cast<WINDOWPOS*>(message.LParam);
    if (!autoDock_ || dockHidden_ || animating_ || (Designing(*this) && Parent())) return;
    if ((pos.flags & SWP_NOMOVE) || (pos.x == 0 && pos.y == 0)) return;
    if (!(pos.flags & SWP_NOSIZE) && (pos.cx != Width() || pos.cy != Height())) return;
    const TPoint snapped = SnapToEdges({pos.x, pos.y});
    pos.x = snapped.X;
    pos.y = snapped.Y;
    userMoving_ = false;
}

void TBaseForm::MovingBehaviours() {
    userMoving_ = true;
    dockPos_ = dpNone;
}

void TBaseForm::SetAutoDock(bool value) {
    if (autoDock_ == value) return;
    autoDock_ = value;
    if (!HandleAllocated()) return;
    if (value)
        StartDockTimer();
    else
        StopDockTimer();
}

void TBaseForm::StartDockTimer() {
    if (!dockTimer_ && HandleAllocated())
        dockTimer_ = SetTimer(Handle(), kDockTimerId, kDockTimerInterval, nullptr) != 0;
}

void TBaseForm::StopDockTimer() {
    if (dockTimer_ && HandleAllocated()) KillTimer(Handle(), kDockTimerId);
    dockTimer_ = false;
}

void TBaseForm::WMTimer(TMessage& message) {
    if (message.WParam != kDockTimerId) {
        Inherited(message);
        return;
    }
    DockCheck();
    message.Result = 0;
}

void TBaseForm::DockCheck() {
    if (!autoDock_ || animating_ || !HandleAllocated() || !IsWindowVisible(Handle())) return;
    POINT cursor{};
    GetCursorPos(&cursor);
    if (PtInRect(WindowRectOf(Handle()), {cursor.x, cursor.y})) {
        if (dockHidden_) DockSlide(false);
        mouseWasInside_ = true;
    } else {
        if (mouseWasInside_) DockSlide(true);
        mouseWasInside_ = false;
    }
}

void TBaseForm::DockNCMouseMove() {
    mouseWasInside_ = true;
    if (dockHidden_) DockSlide(false);
}

void TBaseForm::DockSlide(bool collapse) {
    if (dockPos_ == dpNone || collapse == dockHidden_ || userMoving_ || WindowState() != wsNormal || animating_) return;
    if (!HandleAllocated()) return;
    const TAliveCheck alive = AliveCheck();
    animating_ = true;
    const ScopeGuard done([&] {
        if (alive) animating_ = false;
    });
    OnBeforeDock(this);
    if (!alive) return;
    const HWND window = Handle();
    const TSize size{Width(), Height()};
    const TRect monitor = Screen().MonitorFromWindow(window)->BoundsRect();
    if (collapse) {
        if (!IsWindowVisible(window)) ShowWindow(window, SW_SHOWNA);
    } else {
        // The slide shows the window, which it can do only for a hidden one; placed at its open position first.
        SetWindowLongW(window, GWL_STYLE, GetWindowLongW(window, GWL_STYLE) & ~static_cast<LONG>(WS_VISIBLE));
        const TPoint open = DockedPosition(dockPos_, false, {Left(), Top()}, size, monitor);
        SetBounds(open.X, open.Y, size.cx, size.cy);
    }
    AnimateForm(collapse ? TAnimateMode::Hide : TAnimateMode::None, dockAnimateTime_,
                DockSlideDirection(dockPos_, collapse), TAnimateKind::Slide);
    if (!alive || ComponentState().Contains(csDestroying)) return;
    const TPoint target = DockedPosition(dockPos_, collapse, {Left(), Top()}, size, monitor);
    SetBounds(target.X, target.Y, size.cx, size.cy);
    // Without the animation (or after the collapsing one hid it) the window shows at its new place.
    if (!IsWindowVisible(window)) ShowWindow(window, SW_SHOWNA);
    if (!alive) return;
    SetVisible(true);
    if (collapse || FormStyle() != fsStayOnTop) FrameChanged();
    dockHidden_ = collapse;
    animating_ = false;
    OnAfterDock(this);
}

// --- activation: sliding out, centring standard dialogs ---------------------------------------------------------

void TBaseForm::WMActivate(TMessage& message) {
    const TAliveCheck alive = AliveCheck();
    TForm::WMActivate(message);
    if (alive) ActivateBehaviours(message);
}

void TBaseForm::ActivateBehaviours(TMessage& message) {
    const bool activated = LOWORD(message.WParam) != WA_INACTIVE;
    const TAliveCheck alive = AliveCheck();
    if (activated && !animating_) DockSlide(false);
    if (!alive) return;
    const HWND other = reinterpret_cast<HWND>(message.LParam);
    if (!activated && wasActive_ && other && other != lastCenteredDialog_ && HandleAllocated() &&
        GetWindow(other, GW_OWNER) == Handle() && IsStandardDialog(other))
        CentreStandardDialog(other);
    wasActive_ = activated;
}

void TBaseForm::CentreStandardDialog(HWND dialog) {
    const TRect dialogRect = WindowRectOf(dialog);
    // The work area of the form's monitor, so that a form on a second monitor keeps its dialogs there.
    const TRect workArea = Screen().MonitorFromWindow(Handle())->WorkareaRect();
    const TPoint at = CenteredOver(WindowRectOf(Handle()), {dialogRect.Width(), dialogRect.Height()}, workArea);
    SetWindowPos(dialog, nullptr, at.X, at.Y, 0, 0, SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOSIZE);
    lastCenteredDialog_ = dialog;
}

void TBaseForm::WMParentNotify(TMessage& message) {
    const TAliveCheck alive = AliveCheck();
    Inherited(message);
    if (alive && LOWORD(message.WParam) == WM_DESTROY && reinterpret_cast<HWND>(message.LParam) == lastCenteredDialog_)
        lastCenteredDialog_ = nullptr;
}

void TBaseForm::WMEnable(TMessage& message) {
    const TAliveCheck alive = AliveCheck();
    Inherited(message);
    if (alive && !Designing(*this)) SetEnabled(message.WParam != 0);
}

// --- the own task-bar button ------------------------------------------------------------------------------------

void TBaseForm::CreateParams(TCreateParams& params) {
    TForm::CreateParams(params);
    if (Designing(*this) || !taskIcon_) return;
    params.WndParent = GetDesktopWindow();
    params.ExStyle |= WS_EX_APPWINDOW;
}

void TBaseForm::CreateWndBehaviours() {
    if (Designing(*this)) return;
    if (taskIcon_) {
        // The application window gives up its own button while such a form owns it.
        const HWND app = Application().Handle();
        const LONG appStyle = GetWindowLongW(app, GWL_EXSTYLE);
        if (!(appStyle & WS_EX_TOOLWINDOW))
            SetWindowLongW(app, GWL_EXSTYLE, (appStyle & ~static_cast<LONG>(WS_EX_APPWINDOW)) | WS_EX_TOOLWINDOW);
        if (!Application().MainForm() || Application().MainForm() == this)
            SetWindowLongPtrW(app, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(Handle()));
    }
    if (autoDock_) StartDockTimer();
}

void TBaseForm::ReleaseWindowBehaviours() {
    if (!HandleAllocated()) return;
    // The application window must not go with the form that owns it.
    const HWND app = Application().Handle();
    if (taskIcon_ && app && GetWindow(app, GW_OWNER) == Handle()) SetWindowLongPtrW(app, GWLP_HWNDPARENT, 0);
    StopDockTimer();
}

void TBaseForm::DestroyWindowHandle() {
    ReleaseWindowBehaviours();
    TForm::DestroyWindowHandle();
}

void TBaseForm::SetTaskIcon(bool value) {
    if (taskIcon_ == value) return;
    taskIcon_ = value;
    if (!HandleAllocated() || Designing(*this)) return;
    const HWND window = Handle();
    const HWND app = Application().Handle();
    const HWND owner = GetWindow(window, GW_OWNER);
    LONG exStyle = GetWindowLongW(window, GWL_EXSTYLE);
    if (value) {
        exStyle |= WS_EX_APPWINDOW;
        if (owner == app) SetWindowLongPtrW(window, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(GetDesktopWindow()));
    } else {
        exStyle &= ~static_cast<LONG>(WS_EX_APPWINDOW);
        // The application window that this form owns is let go first: the two cannot own each other.
        if (GetWindow(app, GW_OWNER) == window) SetWindowLongPtrW(app, GWLP_HWNDPARENT, 0);
        if (!owner || owner == GetDesktopWindow())
            SetWindowLongPtrW(window, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(app));
    }
    SetWindowLongW(window, GWL_EXSTYLE, exStyle);
    if (IsWindowVisible(window)) UpdateTaskbarButton();
}

void TBaseForm::UpdateTaskbarButton() {
    ITaskbarList* list = nullptr;
    if (FAILED(CoCreateInstance(kClsidTaskbarList, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, kIidTaskbarList,
                                reinterpret_cast<void**>(&list))) ||
        !list)
        return;
    const ScopeGuard release([list] { list->Release(); });
    if (FAILED(list->HrInit())) return;
    if (taskIcon_)
        list->AddTab(Handle());
    else
        list->DeleteTab(Handle());
}

// --- modal showing ----------------------------------------------------------------------------------------------

HWND TBaseForm::ModalOwner() {
    TApplication& app = Application();
    const auto* ownerControl = dynamic_cast<const TWinControl*>(Owner());
    if (ownerControl) {
        const TCustomForm* form = GetParentForm(ownerControl);
        return form && form->HandleAllocated() ? const_cast<TCustomForm*>(form)->Handle() : nullptr;
    }
    if (Parent()) return nullptr;
    const auto usable = [](HWND w) { return w && !IsIconic(w) && IsWindowVisible(w) && IsWindowEnabled(w); };
    const auto toolWindow = [](HWND w) { return (GetWindowLongW(w, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) != 0; };
    TCustomForm* mainForm = app.MainForm();
    HWND active = GetActiveWindow();
    if (!active) active = GetLastActivePopup(app.Handle());
    if (usable(active) && active != Handle()) {
        while (active && toolWindow(active)) active = GetParent(active);
        if (active) return active;
        if (mainForm && mainForm->HandleAllocated() && !toolWindow(mainForm->Handle())) return mainForm->Handle();
        return app.Handle();
    }
    auto* ownerForm = dynamic_cast<TCustomForm*>(Owner());
    if (ownerForm && !ownerForm->Parent()) return ownerForm->Handle();
    if (mainForm && mainForm != this) return mainForm->Handle();
    return app.Handle();
}

TModalResult TBaseForm::ShowModal() {
    // A form that cannot run modally gets the library's refusal, with its text.
    if (Visible() || !Enabled() || FormState().Contains(fsModal) || FormStyle() == fsMDIChild)
        return TForm::ShowModal();
    TApplication& app = Application();
    if (app.ModalPopupMode() != pmAuto || PopupMode() != pmAuto) {
        const HWND owner = ModalOwner();
        if (owner && HandleAllocated()) SetWindowLongPtrW(Handle(), GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
    }
    if (HWND capture = GetCapture()) SendMessageW(capture, WM_CANCELMODE, 0, 0);
    ReleaseCapture();
    app.ModalStarted();
    IncludeFormState(fsModal);
    const HWND activeWindow = GetActiveWindow();
    const TAliveCheck alive = AliveCheck();
    // Only the owner is disabled: other top-level windows of the program stay usable.
    const HWND owner = GetWindow(Handle(), GW_OWNER);
    const bool disableOwner = owner && owner != app.Handle() && IsWindowEnabled(owner);
    {
        const ScopeGuard finished([&] {
            // The owner is enabled before the form hides, so that the system activates it and no other program.
            if (disableOwner && IsWindow(owner)) EnableWindow(owner, TRUE);
            if (alive) {
                Hide();
                if (activeWindow && IsWindow(activeWindow)) SetActiveWindow(activeWindow);
                ExcludeFormState(fsModal);
            }
            app.ModalFinished();
        });
        if (disableOwner) EnableWindow(owner, FALSE);
        Show();
        SetModalResult(mrNone);
        do {
            app.HandleMessage();
            if (!alive) break;
            if (app.Terminated())
                SetModalResult(mrCancel);
            else if (ModalResult() != mrNone)
                CloseModal();
        } while (ModalResult() == mrNone);
    }
    return alive ? ModalResult() : mrCancel;
}

}  // namespace lx
