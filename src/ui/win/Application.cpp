/*
 * Drives the program's main thread: each message from the queue is offered to OnMessage, the hint
 * window and the control it is meant for before it is dispatched, and idle work runs when the
 * queue is empty. Messages of the hidden application window take another path, from
 * WindowProcedure through the installed hooks into WndProc, where the two hint timers also arrive.
 * Mouse tracking, hints and the main form each keep a plain pointer to a control, which
 * Notification clears when that control goes. Application() makes the single object on first use
 * and DoneApplication ends it.
 */
#include "ui/win/Application.h"

#include <cwctype>

#include "foundation/Format.h"
#include "foundation/Text.h"
#include "foundation/win/WideFileUtils.h"
#include "rtl/ApplicationExceptionHandler.h"
#include "rtl/Errors.h"
#include "rtl/Published.h"
#include "rtl/win/GuiThread.h"
#include "rtl/win/Synchronize.h"
#include "ui/ControlText.h"
#include "ui/win/ControlCanvas.h"
#include "ui/win/ControlWindows.h"
#include "ui/win/HintWindow.h"
#include "ui/win/Screen.h"

namespace lx {

LX_PUBLISHED(TApplication) {
}

namespace {

inline constexpr wchar_t kWindowClass[] = L"TApplication";
inline constexpr UINT_PTR kHintShowTimer = 1;
inline constexpr UINT_PTR kHintHideTimer = 2;

// The executable's name without folder and extension.
std::u16string ExeTitle() {
    std::u16string path = WideGetModuleFileName(nullptr);
    const auto slash = path.find_last_of(u"\\/");
    if (slash != std::u16string::npos) path.erase(0, slash + 1);
    // Only the last dot counts, so "Edit.v2.exe" gives "Edit.v2". The folder is already cut off,
    // so a dot in a folder name cannot shorten the title.
    const auto dot = path.find_last_of(u'.');
    if (dot != std::u16string::npos) path.erase(dot);
    return path;
}

// A message ends with a full stop unless it ends with other punctuation already.
std::u16string WithFullStop(std::u16string message) {
    // "File not found" becomes "File not found.", while a text ending in "?" or ")" stays as it
    // is. The test for empty must come first, since back() needs at least one character.
    if (!message.empty() && std::iswalnum(static_cast<wint_t>(message.back()))) message += u'.';
    return message;
}

}  // namespace

TApplication::TApplication(TComponent* owner) : TComponent(owner), hintWindowClass_(THintWindow::StaticClass()) {
    // The screen object outlives the application, whose forms tell the screen when they go.
    Screen();
    title_ = ExeTitle();
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hIcon = Icon();
    windowClass.lpszClassName = kWindowClass;
    // Registering a name that is already taken fails without effect, so a second application
    // object in the same process uses the existing class. A real failure shows up below, when the
    // window cannot be created.
    RegisterClassExW(&windowClass);
    // A hidden zero-sized popup in the middle of the screen, as the system expects of a program's main window.
    HWND window = CreateWindowExW(0, kWindowClass, W(title_),
                                  WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
                                  GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0, nullptr,
                                  nullptr, windowClass.hInstance, this);
    // handle_ is not assigned here: this is passed as the creation parameter, and WindowProcedure
    // stores the handle at WM_NCCREATE, so messages sent during creation already find it.
    if (!window)
        throw EInvalidOperation(Format(u"Cannot create the application window. %s", {SysErrorMessage(GetLastError())}));
    // Worker threads reach this thread through its GUI-thread window; from now on it exists.
    GuiThreadWindow();
    SetApplicationExceptionHandler([this](std::exception_ptr error) { HandleException(error); });
}

TApplication::~TApplication() {
    // The handler captured this object, so it is taken away before anything is torn down.
    SetApplicationExceptionHandler({});
    CancelHint();
    SetMouseControl(nullptr);
    // Forms and the other components go while the application window still exists.
    Destroying();
    DestroyComponents();
    hintWindow_.reset();
    // Members are destroyed after this body, handle_ among them. With the pointer cleared,
    // messages the window still receives get default handling in WindowProcedure and do not reach
    // a half-destroyed object.
    if (handle_) SetWindowLongPtrW(handle_.Get(), GWLP_USERDATA, 0);
}

void TApplication::Initialize() {
}

HICON TApplication::Icon() const {
    // LoadIconW returns shared icons, so callers must not destroy the result.
    HICON icon = LoadIconW(GetModuleHandleW(nullptr), L"MAINICON");
    return icon ? icon : LoadIconW(nullptr, IDI_APPLICATION);
}

void TApplication::SetTitle(const std::u16string& value) {
    title_ = value;
    if (handle_) SetWindowTextW(handle_.Get(), W(value));
}

HWND TApplication::MainFormHandle() const {
    // Null without a main form and also while its window does not exist yet; MessageBox then shows
    // a box without an owner.
    return mainForm_ && mainForm_->HandleAllocated() ? mainForm_->Handle() : nullptr;
}

void TApplication::SetMainFormOnTaskbar(bool value) {
    if (mainFormOnTaskbar_ == value) return;
    mainFormOnTaskbar_ = value;
    // A main form that already has a window takes or gives up the task-bar button now.
    if (mainForm_ && mainForm_->HandleAllocated()) mainForm_->RecreateWnd();
}

void TApplication::AddCreatedForm(TCustomForm& form) {
    // Later forms change nothing while there is a main form. Once it is destroyed Notification
    // clears the pointer, and the next form created takes its place.
    if (mainForm_) return;
    // The window is created before mainForm_ is set, so code that runs during its creation does
    // not yet see this form as the main form.
    form.HandleNeeded();
    mainForm_ = &form;
    form.FreeNotification(this);
}

void TApplication::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == mainForm_) mainForm_ = nullptr;
    // The fields are cleared by hand because CancelHint would call RemoveFreeNotification on a
    // component that is just being removed. A show timer still running ends in ActivateHint, which
    // finds no matching hintControl_ and cancels.
    if (component == hintControl_) {
        hintControl_ = nullptr;
        hintActive_ = false;
        if (hintWindow_) hintWindow_->ReleaseHandle();
    }
    if (component == mouseControl_) mouseControl_ = nullptr;
}

// --- message loop ---------------------------------------------------------------------------------------------

void TApplication::Run() {
    if (mainForm_ && showMainForm_) {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        GetStartupInfoW(&startup);
        // wShowWindow has a meaning only with this flag, for example when a shortcut asks for a
        // maximized start. The state is set before SetVisible, so the form appears in it at once.
        if (startup.dwFlags & STARTF_USESHOWWINDOW) {
            if (startup.wShowWindow == SW_SHOWMAXIMIZED) mainForm_->SetWindowState(wsMaximized);
            if (startup.wShowWindow == SW_SHOWMINNOACTIVE || startup.wShowWindow == SW_SHOWMINIMIZED)
                mainForm_->SetWindowState(wsMinimized);
        }
        mainForm_->SetVisible(true);
    }
    while (!terminated_) {
        // The try block is inside the loop, so an exception from one message is reported and the
        // loop goes on with the next.
        try {
            HandleMessage();
        } catch (...) {
            HandleException(std::current_exception());
        }
    }
}

void TApplication::HandleMessage() {
    MSG msg{};
    if (!ProcessMessage(msg)) Idle();
}

void TApplication::ProcessMessages() {
    MSG msg{};
    // Returns as soon as the queue is empty, without the idle work and the waiting of
    // HandleMessage. The messages run inside the caller's own handler, so controls the caller is
    // using may change or go meanwhile.
    while (ProcessMessage(msg)) {
    }
}

void TApplication::Terminate() {
    // The quit message goes to the queue of the calling thread, so this has to be called on the
    // thread that runs the loop.
    PostQuitMessage(0);
}

bool TApplication::ProcessMessage(MSG& msg) {
    if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) return false;
    if (msg.message == WM_QUIT) {
        // PeekMessageW has removed WM_QUIT from the queue, so the flag must remember it. When a
        // nested ProcessMessages takes the message, Run still stops at its next loop test.
        terminated_ = true;
        return true;
    }
    bool handled = false;
    OnMessage(msg, handled);
    if (handled) return true;
    // A message may end the hint but is not used up by that; it goes on to the controls.
    IsHintMsg(msg);
    // A key the control has used skips TranslateMessage, so no character message follows from it.
    if (IsKeyMsg(msg)) return true;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
    return true;
}

void TApplication::Idle() {
    UpdateMouseControl();
    // Over a place without a control of this program no mouse message arrives that could end the
    // hint, so it is ended here.
    if (showHint_ && !mouseControl_) CancelHint();
    FreeDeviceContexts();
    // Left true, it sends the thread to sleep in WaitMessage until something arrives. A handler
    // that sets it to false is called again as long as the queue stays empty, which keeps the
    // processor busy.
    bool done = true;
    OnIdle(this, done);
    // Synchronised calls may have changed what OnIdle looks at, so the idle work runs once more
    // before the thread sleeps.
    if (CheckSynchronize()) done = false;
    if (done) WaitMessage();
}

bool TApplication::IsKeyMsg(MSG& msg) {
    if (msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST) return false;
    // The control of the window, or of the window control it is part of (an edit inside a combo box); owned
    // popups such as message boxes are not part of the window that owns them.
    TWinControl* control = nullptr;
    for (HWND window = msg.hwnd; window && !control;
         window = (GetWindowLongW(window, GWL_STYLE) & WS_CHILD) ? GetParent(window) : nullptr)
        control = FindControl(window);
    if (!control) return false;
    // The offset lets a control tell this early offer from the normal message: WM_KEYDOWN (0x0100)
    // arrives as CN_BASE + 0x0100. A result other than 0 means the key is used up; with 0 the
    // message is dispatched as usual.
    return control->Perform(CN_BASE + msg.message, msg.wParam, msg.lParam) != 0;
}

// --- application window ---------------------------------------------------------------------------------------

LRESULT CALLBACK TApplication::WindowProcedure(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        // The window's first message: from now on it belongs to the application object.
        auto* created = static_cast<TApplication*>(reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
        created->handle_.Reset(window);
    }
    auto* app = reinterpret_cast<TApplication*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Reached by messages that come before WM_NCCREATE and by those that come after the destructor
    // cleared the pointer.
    if (!app) return DefWindowProcW(window, msg, wParam, lParam);
    TMessage message{msg, wParam, lParam, 0};
    // An exception must not pass through the system code that called this procedure. After one,
    // the caller gets the Result set so far, which starts at 0.
    try {
        app->WndProc(message);
    } catch (...) {
        app->HandleException(std::current_exception());
    }
    return message.Result;
}

void TApplication::WndProc(TMessage& message) {
    // A copy: a hook may remove itself (or another) while it runs.
    const std::vector<TWindowHook> hooks = hooks_;
    // A hook that returns true ends the handling: the Result it left is returned to the sender,
    // and DefWindowProcW is not called.
    for (const TWindowHook& hook : hooks)
        if (hook(message)) return;
    switch (message.Msg) {
        case WM_TIMER:
            if (message.WParam == kHintShowTimer) {
                // A system timer repeats until it is killed, so stopping it makes it fire once.
                // Doing so before the call spares a timer that the call itself starts.
                StopHintTimer(kHintShowTimer);
                HintTimerExpired();
                return;
            }
            if (message.WParam == kHintHideTimer) {
                StopHintTimer(kHintHideTimer);
                HideHint();
                return;
            }
            break;
        case WM_CLOSE:
            // DefWindowProcW would destroy the application window on WM_CLOSE, so the message ends
            // here and the main form is asked to close.
            if (mainForm_) mainForm_->Close();
            return;
        case WM_ACTIVATEAPP:
            active_ = message.WParam != 0;
            if (!active_) CancelHint();
            break;
        case WM_QUERYENDSESSION:
            // Without a main form nothing objects to the session's end. The direct return keeps
            // DefWindowProcW from replacing a FALSE with its own answer.
            message.Result = !mainForm_ || mainForm_->CloseQuery() ? TRUE : FALSE;
            return;
        case WM_ENDSESSION:
            // WParam is 0 when the session does not end after all; the program then goes on.
            if (message.WParam) Terminate();
            return;
        case WM_SETTINGCHANGE:
            Screen().ResetFonts();
            // Moving the task bar changes the work areas and arrives as a changed setting, not as
            // a changed display, so the monitors are reset here too.
            Screen().ResetMonitors();
            break;
        case WM_DISPLAYCHANGE:
            Screen().ResetMonitors();
            break;
        default:
            break;
    }
    message.Result = DefWindowProcW(handle_.Get(), message.Msg, message.WParam, message.LParam);
}

void TApplication::HookMainWindow(const TWindowHook& hook) {
    if (std::find(hooks_.begin(), hooks_.end(), hook) == hooks_.end()) hooks_.push_back(hook);
}

void TApplication::UnhookMainWindow(const TWindowHook& hook) {
    std::erase(hooks_, hook);
}

// --- exceptions -----------------------------------------------------------------------------------------------

void TApplication::HandleException(std::exception_ptr error) {
    if (!error) return;
    if (GetCurrentThreadId() != MainThreadId()) {
        // Reported on the main thread, which owns the windows a message box needs.
        Queue([error] { Application().HandleException(error); });
        return;
    }
    std::u16string message;
    try {
        // Throwing again is how the type behind an exception_ptr is found. The first clause that
        // fits wins, so Exception with its UTF-16 text is tried before std::exception, whose text
        // is read as UTF-8.
        std::rethrow_exception(error);
    } catch (const Exception& e) {
        message = e.Message();
    } catch (const std::exception& e) {
        message = Utf8ToUtf16(e.what());
    } catch (...) {
        message = u"Unknown exception";
    }
    if (OnException)
        OnException(this, message);
    else
        ShowException(message);
}

void TApplication::ShowException(const std::u16string& message) {
    MessageBox(WithFullStop(message), title_, MB_OK | MB_ICONSTOP);
}

int TApplication::MessageBox(const std::u16string& text, const std::u16string& caption, UINT flags) {
    // GetActiveWindow knows only windows of the calling thread and gives null while another
    // program is in front; the main form then owns the box, so it is disabled while the box is
    // open.
    HWND owner = GetActiveWindow();
    if (!owner) owner = MainFormHandle();
    return MessageBoxW(owner, W(text), W(caption), flags);
}

// --- mouse ----------------------------------------------------------------------------------------------------

TControl* FindDragTarget(TPoint screenPos, bool allowDisabled) {
    HWND window = WindowFromPoint(POINT{screenPos.X, screenPos.Y});
    TWinControl* control = FindControl(window);
    if (!control) return nullptr;
    // WindowFromPoint finds only controls with a window of their own. ControlAtPos looks for a
    // child at that point inside it, and without one the window's control is the answer.
    if (TControl* child = control->ControlAtPos(control->ScreenToClient(screenPos), allowDisabled)) return child;
    return control;
}

void TApplication::UpdateMouseControl() {
    POINT p{};
    GetCursorPos(&p);
    TControl* target = FindDragTarget(Point(p.x, p.y), true);
    if (target == mouseControl_) return;
    // While a control has the mouse captured, only it hears that the mouse left or came back.
    TControl* captured = GetCaptureControl();
    TControl* old = mouseControl_;
    // The field changes before either control is told, so a handler that asks for MouseControl
    // gets the new one.
    SetMouseControl(target);
    if (old && (!captured || old == captured)) old->Perform(CM_MOUSELEAVE);
    // The CM_MOUSELEAVE handler may have freed the target or moved the tracking on. Comparing with
    // mouseControl_, which Notification clears, comes before the target is touched.
    if (mouseControl_ == target && target && (!captured || target == captured)) target->Perform(CM_MOUSEENTER);
}

void TApplication::SetMouseControl(TControl* control) {
    if (mouseControl_ == control) return;
    // One free notification serves the mouse, hint and main form pointers together, so it is
    // removed only when neither of the other two still points to this control.
    if (mouseControl_ && mouseControl_ != hintControl_ && mouseControl_ != mainForm_)
        mouseControl_->RemoveFreeNotification(this);
    mouseControl_ = control;
    if (control) control->FreeNotification(this);
}

// --- hints ----------------------------------------------------------------------------------------------------

void TApplication::SetShowHint(bool value) {
    if (showHint_ == value) return;
    showHint_ = value;
    if (!value) {
        CancelHint();
        hintWindow_.reset();
    }
}

void TApplication::SetHintWindowClass(TClass value) {
    // The check comes before any change, so a refused class leaves the current one in use. After a
    // change, ActivateHint makes a window of the new class when it next shows a hint.
    if (!value || !value->InheritsFrom(THintWindow::StaticClass()) || !value->CanCreateComponent())
        throw EInvalidOperation(u"A hint window class must be a creatable THintWindow descendant");
    hintWindowClass_ = value;
    CancelHint();
    hintWindow_.reset();
}

void TApplication::StartHintTimer(UINT id, int milliseconds) {
    StopHintTimer(id);
    // A pause of 0 or less becomes 1 millisecond; a negative one would otherwise turn into a huge
    // unsigned number and the timer would hardly ever fire.
    if (handle_) SetTimer(handle_.Get(), id, static_cast<UINT>(std::max(1, milliseconds)), nullptr);
}

void TApplication::StopHintTimer(UINT id) {
    if (handle_) KillTimer(handle_.Get(), id);
}

void TApplication::SetHintControl(TControl* control) {
    if (hintControl_ == control) return;
    // The same sharing rule as in SetMouseControl: the notification stays while another field
    // needs it.
    if (hintControl_ && hintControl_ != mouseControl_ && hintControl_ != mainForm_)
        hintControl_->RemoveFreeNotification(this);
    hintControl_ = control;
    if (control) control->FreeNotification(this);
}

namespace {

// The control whose hint applies at a point: the nearest one up the parents that shows hints.
TControl* HintControlOf(TControl* control) {
    while (control && !control->ShowHint()) control = control->Parent();
    // Null when neither the control nor a parent shows hints.
    return control;
}

}  // namespace

void TApplication::HintMouseMessage(TControl* control, const TMessage& message) {
    if (!showHint_ || !control) return;
    // The casts to short keep the sign, since with the mouse captured the position can lie left of
    // or above the control: a low word of 0xFFFB is -5, not 65531.
    const TPoint screenPos = control->ClientToScreen(
        Point(static_cast<short>(LOWORD(message.LParam)), static_cast<short>(HIWORD(message.LParam))));
    TControl* hintControl = HintControlOf(FindDragTarget(screenPos, true));
    if (!hintControl) {
        CancelHint();
        return;
    }
    const TPoint clientPos = hintControl->ScreenToClient(screenPos);
    // Moves within the rectangle restart nothing, so the pause counts from entering it and not
    // from the last move.
    if (hintControl == hintControl_ && PtInRect(hintCursorRect_, clientPos)) return;
    // Moving on: a hint that already shows moves to the next control quickly.
    const int pause = hintActive_ ? hintShortPause_ : hintPause_;
    // hintActive_ stays true although the window goes, so sliding along a row of buttons uses the
    // short pause each time, by default 50 milliseconds in place of 500.
    if (hintWindow_) hintWindow_->ReleaseHandle();
    StopHintTimer(kHintHideTimer);
    SetHintControl(hintControl);
    hintCursorRect_ = hintControl->ClientRect();
    StartHintTimer(kHintShowTimer, pause);
}

void TApplication::HintTimerExpired() {
    POINT p{};
    GetCursorPos(&p);
    ActivateHint(Point(p.x, p.y));
}

void TApplication::ActivateHint(TPoint cursorPos) {
    TControl* control = HintControlOf(FindDragTarget(cursorPos, true));
    // During the pause the mouse may have moved to another control or hints may have been switched
    // off.
    if (!control || control != hintControl_ || !showHint_) {
        CancelHint();
        return;
    }
    THintInfo info;
    info.HintControl = control;
    info.HintWindowClass = hintWindowClass_;
    info.HintColor = hintColor_;
    info.CursorPos = control->ScreenToClient(cursorPos);
    info.CursorRect = control->ClientRect();
    info.HintMaxWidth = Screen().Width();
    info.HideTimeout = hintHidePause_;
    info.HintStr = GetShortHint(control->Hint());
    // The hint appears below the cursor's shape.
    int cursorHeight = GetSystemMetrics(SM_CYCURSOR);
    // With a cursor height of 32 the hint starts 32 / 2 + 4 = 20 pixels below the mouse position.
    info.HintPos = Point(cursorPos.X, cursorPos.Y + cursorHeight / 2 + 4);
    const TAliveCheck alive = control->AliveCheck();
    bool canShow = control->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&info)) == 0;
    // The handler may have destroyed the control or moved the hint to another one; then neither
    // the control nor info may be used further.
    if (!alive || hintControl_ != control) return;
    OnShowHint(info.HintStr, canShow, info);
    // Stored even when the hint is refused, so HintMouseMessage does not ask again until the mouse
    // leaves this rectangle.
    hintCursorRect_ = info.CursorRect;
    if (!canShow || info.HintStr.empty()) {
        hintActive_ = false;
        if (hintWindow_) hintWindow_->ReleaseHandle();
        return;
    }
    TClass windowClass = info.HintWindowClass;
    // Handlers may have put another class into info. The static_cast below relies on a THintWindow
    // descendant, so an unfit class gives way to the application's own, which SetHintWindowClass
    // has checked.
    if (!windowClass || !windowClass->InheritsFrom(THintWindow::StaticClass()) || !windowClass->CanCreateComponent())
        windowClass = hintWindowClass_;
    // The window is kept from hint to hint and made anew only when the class differs.
    if (!hintWindow_ || hintWindow_->ClassType() != windowClass) {
        hintWindow_.reset();
        std::unique_ptr<TComponent> made = windowClass->CreateComponent();
        hintWindow_.reset(static_cast<THintWindow*>(made.release()));
    }
    hintWindow_->SetColor(info.HintColor);
    TRect r = hintWindow_->CalcHintRect(info.HintMaxWidth, info.HintStr, info.HintData);
    OffsetRect(r, info.HintPos.X, info.HintPos.Y);
    hintWindow_->ActivateHintData(r, info.HintStr, info.HintData);
    hintActive_ = true;
    // With 0 or a negative time no timer starts, and the hint stays until something else ends it.
    if (info.HideTimeout > 0) StartHintTimer(kHintHideTimer, info.HideTimeout);
}

void TApplication::CancelHint() {
    StopHintTimer(kHintShowTimer);
    StopHintTimer(kHintHideTimer);
    if (hintWindow_) hintWindow_->ReleaseHandle();
    hintActive_ = false;
    SetHintControl(nullptr);
}

void TApplication::HideHint() {
    // hintControl_ and hintCursorRect_ are kept, unlike in CancelHint; through them
    // HintMouseMessage ignores further moves inside the rectangle, and the hint stays away.
    if (hintWindow_) hintWindow_->ReleaseHandle();
    hintActive_ = false;
}

void TApplication::IsHintMsg(const MSG& msg) {
    if (hintWindow_ && hintWindow_->HintShowing() && hintWindow_->IsHintMsg(msg)) CancelHint();
}

// --- modal ----------------------------------------------------------------------------------------------------

void TApplication::ModalStarted() {
    // The level changes before the event, so OnModalBegin sees 1 for the first modal form and
    // OnModalEnd sees 0 after the last. Each start needs its matching finish.
    ++modalLevel_;
    OnModalBegin(this);
}

void TApplication::ModalFinished() {
    --modalLevel_;
    OnModalEnd(this);
}

// --- the application object -----------------------------------------------------------------------------------

namespace {

std::unique_ptr<TApplication>& ApplicationHolder() {
    static std::unique_ptr<TApplication> holder;
    return holder;
}

// Stays set while the application is destroyed, so that forms going with it still reach it.
TApplication* gApplication = nullptr;

}  // namespace

TApplication& Application() {
    if (!gApplication) {
        // gApplication is set only after the constructor has returned, so code that runs inside
        // the constructor must not call Application(), which would begin a second object.
        ApplicationHolder() = std::make_unique<TApplication>(nullptr);
        gApplication = ApplicationHolder().get();
    }
    return *gApplication;
}

void DoneApplication() {
    // The holder is emptied first and the object destroyed through the local pointer. A call of
    // Application() after this function makes a new object.
    std::unique_ptr<TApplication> application = std::move(ApplicationHolder());
    application.reset();
    gApplication = nullptr;
}

}  // namespace lx
