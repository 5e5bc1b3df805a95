#pragma once
// Reading accessible objects the way a screen reader does: the window's client object through
// AccessibleObjectFromWindow (the round trip through WM_GETOBJECT), then its name, role, state and default action.
// Wine 8 answers WM_GETOBJECT's LresultFromObject with E_NOINTERFACE (it does not marshal an IAccessible that the
// program implements), so tests there read the object the window hands out in process instead.

#include <memory>
#include <string>
#include <vector>

#include "foundation/win/Win32.h"

#include <oleacc.h>

namespace lx::test {

struct AccessibleFacts {
    bool Found = false;
    std::u16string Name;
    long Role = 0;
    long State = 0;
    std::u16string DefaultAction;
};

// COM for the thread, for as long as the object lives.
class ComScope {
public:
    ComScope() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~ComScope() {
        if (SUCCEEDED(result_)) CoUninitialize();
    }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;

private:
    HRESULT result_;
};

struct ReleaseAccessible {
    void operator()(IAccessible* object) const { object->Release(); }
};
using AccessibleRef = std::unique_ptr<IAccessible, ReleaseAccessible>;

// The client object of the window with a reference for the caller, or null when the platform gives none.
IAccessible* ClientObject(HWND window);
// The object's name, role, state and default action (Found false for null).
AccessibleFacts ReadAccessible(IAccessible* object);
// Asks the object to do its default action; true when it accepted.
bool DoDefaultAction(IAccessible* object);
// The client object of a windowless control's proxy window as a screen reader gets it, or where the platform
// cannot hand it over (Wine 8), the same object taken from the proxy in process.
template <class Proxy>
AccessibleRef AccessibleOf(Proxy& proxy) {
    if (IAccessible* object = ClientObject(proxy.Handle())) return AccessibleRef(object);
    return AccessibleRef(proxy.AccessibleObject());
}
// The window and every window below it, depth first.
std::vector<HWND> WindowTree(HWND window);

}  // namespace lx::test
