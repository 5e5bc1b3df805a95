#pragma once
// The link between windows and the controls that own them. Every window class of the control layer is
// registered with one window procedure, which finds the window's control and hands each message to its
// WindowProc; the class's own procedure (DefWindowProcW, or the native procedure of a superclassed control such
// as BUTTON) stays the control's default handler.

#include <string>

#include "foundation/win/Win32.h"

namespace lx {

class TWinControl;

// The control of a window of this process, or null for windows that are not ours.
TWinControl* FindControl(HWND window);

// Binds a window to its control, and undoes that when the window is gone (WM_NCDESTROY).
void BindControl(HWND window, TWinControl& control);
void UnbindControl(HWND window);

// Registers a window class for controls (once per name) whose messages go to the controls' WindowProc.
// `windowClass` carries the class's own procedure in lpfnWndProc; that procedure is returned and is what the
// controls of the class call for default handling (also when the class was registered before).
WNDPROC RegisterControlClass(const WNDCLASSEXW& windowClass, const std::u16string& className);

// Marks the control whose window is about to be created on this thread: the window procedure binds the first
// window it sees to it. Scoped, so that a failed creation leaves nothing behind.
class TCreatingControl {
public:
    explicit TCreatingControl(TWinControl& control);
    TCreatingControl(const TCreatingControl&) = delete;
    TCreatingControl& operator=(const TCreatingControl&) = delete;
    ~TCreatingControl();

private:
    TWinControl* previous_;
};

}  // namespace lx
