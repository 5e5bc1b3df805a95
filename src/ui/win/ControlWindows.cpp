#include "ui/win/ControlWindows.h"

#include <exception>
#include <map>
#include <mutex>

#include "foundation/Format.h"
#include "rtl/Errors.h"
#include "ui/win/Application.h"
#include "ui/win/WinControl.h"

namespace lx {

// Gives the window procedure access to the one private step it needs: telling a control its new window.
struct TWindowBinder {
    static void Attach(TWinControl& control, HWND window) { control.handle_.Reset(window); }
};

namespace {

thread_local TWinControl* gCreatingControl = nullptr;

// The window property that holds a window's control. An atom of our own, so that no other code's property
// with a similar name can be taken for a control.
ATOM ControlAtom() {
    static const ATOM atom = GlobalAddAtomW(L"LxControlObject");
    return atom;
}

struct ClassTable {
    std::mutex lock;
    // Every window class registered for controls, with the procedure the class itself would have used.
    std::map<std::u16string, WNDPROC> defaultProcs;
};

ClassTable& Classes() {
    static ClassTable table;
    return table;
}

WNDPROC DefaultProcOf(HWND window) {
    wchar_t name[256];
    const int length = GetClassNameW(window, name, 256);
    ClassTable& table = Classes();
    std::lock_guard guard(table.lock);
    const auto it = table.defaultProcs.find(U(name, static_cast<std::size_t>(length)));
    return it != table.defaultProcs.end() ? it->second : DefWindowProcW;
}

LRESULT CALLBACK ControlWindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    TWinControl* control = static_cast<TWinControl*>(GetPropW(window, MAKEINTATOM(ControlAtom())));
    if (!control) {
        control = gCreatingControl;
        // Windows of our classes made outside CreateWnd (none are) behave like their class.
        if (!control) return CallWindowProcW(DefaultProcOf(window), window, msg, wParam, lParam);
        gCreatingControl = nullptr;
        BindControl(window, *control);
        TWindowBinder::Attach(*control, window);
    }
    TMessage message{msg, wParam, lParam, 0};
    try {
        control->WindowProc(message);
    } catch (...) {
        // An exception must not unwind through the system's frames; the application reports it.
        Application().HandleException(std::current_exception());
    }
    return message.Result;
}

}  // namespace

TWinControl* FindControl(HWND window) {
    if (!window) return nullptr;
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    // A property of another process's window holds an address of that process.
    if (process != GetCurrentProcessId()) return nullptr;
    return static_cast<TWinControl*>(GetPropW(window, MAKEINTATOM(ControlAtom())));
}

void BindControl(HWND window, TWinControl& control) {
    SetPropW(window, MAKEINTATOM(ControlAtom()), &control);
}

void UnbindControl(HWND window) {
    RemovePropW(window, MAKEINTATOM(ControlAtom()));
}

WNDPROC RegisterControlClass(const WNDCLASSEXW& windowClass, const std::u16string& className) {
    ClassTable& table = Classes();
    std::lock_guard guard(table.lock);
    const auto it = table.defaultProcs.find(className);
    if (it != table.defaultProcs.end()) return it->second;
    WNDCLASSEXW registered = windowClass;
    registered.cbSize = sizeof registered;
    registered.lpfnWndProc = ControlWindowProc;
    registered.lpszClassName = W(className);
    if (!registered.hInstance) registered.hInstance = GetModuleHandleW(nullptr);
    if (!RegisterClassExW(&registered) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        throw EInvalidOperation(
            Format(u"Cannot register the window class %s. %s", {className, SysErrorMessage(GetLastError())}));
    const WNDPROC own = windowClass.lpfnWndProc ? windowClass.lpfnWndProc : DefWindowProcW;
    table.defaultProcs.emplace(className, own);
    return own;
}

TCreatingControl::TCreatingControl(TWinControl& control) : previous_(gCreatingControl) {
    gCreatingControl = &control;
}

TCreatingControl::~TCreatingControl() {
    gCreatingControl = previous_;
}

}  // namespace lx
