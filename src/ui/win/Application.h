#pragma once
// TApplication: the program's application object. It owns a hidden top-level window (Handle) that receives the
// program-wide messages (wake-ups for calls synchronised from worker threads, hint timers, session end, and the
// messages of hooks that other units install with HookMainWindow), runs the message loop (Run, HandleMessage,
// ProcessMessages), keeps the main form (closing it ends the program), reports exceptions that nothing else
// caught (HandleException), tracks which control the mouse is over (CM_MOUSEENTER / CM_MOUSELEAVE), and shows
// hints after the mouse rested on a control (a window of HintWindowClass, after CM_HINTSHOW asked the control).
//
// Keyboard messages pass the controls first (CN_KEYDOWN, CN_CHAR, ...), so that Tab, Enter, Esc and accelerator
// keys work as in the system's dialogs without IsDialogMessage.

#include <exception>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "foundation/win/UniqueHandle.h"
#include "foundation/win/Win32.h"
#include "rtl/Component.h"
#include "ui/ControlTypes.h"
#include "ui/Geometry.h"
#include "ui/win/Form.h"
#include "ui/win/Messages.h"

namespace lx {

class THintWindow;
class TControl;

// One hint about to be shown; a control's CM_HINTSHOW handler may change every field (LParam points here).
struct THintInfo {
    TControl* HintControl = nullptr;
    // The class of window that shows the hint (a THintWindow descendant).
    TClass HintWindowClass = nullptr;
    // Screen position of the hint window's top-left corner.
    TPoint HintPos;
    int HintMaxWidth = 0;
    TColor HintColor = clInfoBk;
    // While the mouse stays inside this rectangle (HintControl's client coordinates) the hint stays.
    TRect CursorRect;
    // The mouse position in HintControl's client coordinates.
    TPoint CursorPos;
    // Milliseconds until the hint is asked for again while the mouse rests (0: not again).
    int ReshowTimeout = 0;
    // Milliseconds until the hint hides by itself (negative: never).
    int HideTimeout = 0;
    std::u16string HintStr;
    void* HintData = nullptr;
};

// A hook on the application window's messages; true consumes the message.
using TWindowHook = TEvent<bool(TMessage& Message)>;
// Every message the loop takes from the queue, before it is dispatched; setting Handled drops it.
using TMessageEvent = TEvent<void(MSG& Msg, bool& Handled)>;
using TExceptionEvent = TEvent<void(TObject* Sender, const std::u16string& Message)>;
using TIdleEvent = TEvent<void(TObject* Sender, bool& Done)>;
using TShowHintEvent = TEvent<void(std::u16string& HintStr, bool& CanShow, THintInfo& HintInfo)>;

class TApplication : public TComponent {
    LX_CLASS(TApplication, TComponent)
public:
    explicit TApplication(TComponent* owner);
    ~TApplication() override;

    // The hidden application window.
    HWND Handle() const { return handle_.Get(); }
    // Prepares the application for its forms; the window and the exception handler exist from construction on.
    void Initialize();

    // Creates a form of class T with its stored design, owned by the application; the first form created is the
    // main form.
    template <class T>
    void CreateForm(T*& reference) {
        static_assert(std::is_base_of_v<TCustomForm, T>, "CreateForm makes forms");
        reference = &lx::CreateForm<T>(*this);
        AddCreatedForm(*reference);
    }
    // Shows the main form and handles messages until Terminate (or the main form closes).
    void Run();
    // Handles every message waiting in the queue, then returns.
    void ProcessMessages();
    // Handles one message, or waits for one after the idle work when none is waiting.
    void HandleMessage();
    // Ends Run at the next message (posts WM_QUIT).
    void Terminate();
    bool Terminated() const { return terminated_; }

    TCustomForm* MainForm() const { return mainForm_; }
    HWND MainFormHandle() const;
    // Whether the main form has the task-bar button (true) or the application window does (false).
    bool MainFormOnTaskbar() const { return mainFormOnTaskbar_; }
    void SetMainFormOnTaskbar(bool value);
    bool ShowMainForm() const { return showMainForm_; }
    void SetShowMainForm(bool value) { showMainForm_ = value; }
    // The caption of the application window and of its message boxes; the executable's name by default.
    const std::u16string& Title() const { return title_; }
    void SetTitle(const std::u16string& value);
    // The program's icon: the resource "MAINICON" of the executable, or the system's application icon.
    HICON Icon() const;
    bool Active() const { return active_; }

    // Reports an exception that nothing else caught: OnException when set, else a message box with the
    // exception's message. Calls from other threads are passed to the main thread.
    void HandleException(std::exception_ptr error);
    // Shows a message as an error message box owned by the active window.
    void ShowException(const std::u16string& message);
    int MessageBox(const std::u16string& text, const std::u16string& caption, UINT flags);

    // Hooks on the application window's messages, called first, in the order installed; a hook is installed
    // once (equal method references count as the same hook).
    void HookMainWindow(const TWindowHook& hook);
    void UnhookMainWindow(const TWindowHook& hook);

    // Hints.
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool value);
    // The class of the hint window, a THintWindow descendant that can be created with an owner.
    TClass HintWindowClass() const { return hintWindowClass_; }
    void SetHintWindowClass(TClass value);
    TColor HintColor() const { return hintColor_; }
    void SetHintColor(TColor value) { hintColor_ = value; }
    int HintPause() const { return hintPause_; }
    void SetHintPause(int value) { hintPause_ = value; }
    int HintShortPause() const { return hintShortPause_; }
    void SetHintShortPause(int value) { hintShortPause_ = value; }
    int HintHidePause() const { return hintHidePause_; }
    void SetHintHidePause(int value) { hintHidePause_ = value; }
    // A mouse message of a control: starts, moves or cancels the hint.
    void HintMouseMessage(TControl* control, const TMessage& message);
    // Shows the hint of the control under the mouse now (the hint timer calls it).
    void ActivateHint(TPoint cursorPos);
    // Hides the hint and forgets its control.
    void CancelHint();
    // Hides the hint; it shows again only after the mouse left its control.
    void HideHint();
    THintWindow* HintWindow() const { return hintWindow_.get(); }
    TControl* HintControl() const { return hintControl_; }

    // The control under the mouse, told CM_MOUSEENTER and CM_MOUSELEAVE when it changes. Checked before each
    // mouse message of a control and when the message loop is idle.
    void UpdateMouseControl();
    TControl* MouseControl() const { return mouseControl_; }

    // Modal forms.
    TPopupMode ModalPopupMode() const { return modalPopupMode_; }
    void SetModalPopupMode(TPopupMode value) { modalPopupMode_ = value; }
    void ModalStarted();
    void ModalFinished();
    int ModalLevel() const { return modalLevel_; }

    TMessageEvent OnMessage;
    TExceptionEvent OnException;
    TIdleEvent OnIdle;
    TShowHintEvent OnShowHint;
    TNotifyEvent OnModalBegin;
    TNotifyEvent OnModalEnd;

    // Used by CreateForm and the forms: the main form is the first form created.
    void AddCreatedForm(TCustomForm& form);

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    static LRESULT CALLBACK WindowProcedure(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
    void WndProc(TMessage& message);
    bool ProcessMessage(MSG& msg);
    void Idle();
    bool IsKeyMsg(MSG& msg);
    void IsHintMsg(const MSG& msg);
    void HintTimerExpired();
    void StartHintTimer(UINT id, int milliseconds);
    void StopHintTimer(UINT id);
    void SetHintControl(TControl* control);
    void SetMouseControl(TControl* control);

    TWindowHandle handle_;
    std::vector<TWindowHook> hooks_;
    TCustomForm* mainForm_ = nullptr;
    bool mainFormOnTaskbar_ = false;
    bool showMainForm_ = true;
    bool terminated_ = false;
    bool active_ = false;
    std::u16string title_;

    bool showHint_ = true;
    TClass hintWindowClass_;
    TColor hintColor_ = clInfoBk;
    int hintPause_ = 500;
    int hintShortPause_ = 50;
    int hintHidePause_ = 2500;
    std::unique_ptr<THintWindow> hintWindow_;
    TControl* hintControl_ = nullptr;
    TRect hintCursorRect_;
    bool hintActive_ = false;

    TControl* mouseControl_ = nullptr;
    TPopupMode modalPopupMode_ = pmNone;
    int modalLevel_ = 0;
};

// The program's application object, made on first use.
TApplication& Application();
// Frees the application object, its forms and windows (the end of the program, or of a test).
void DoneApplication();

// The control under a screen point: the deepest control of this program there, also one without window.
TControl* FindDragTarget(TPoint screenPos, bool allowDisabled);

}  // namespace lx
