#pragma once
// TWindowlessProxy: a window that stands in for a windowless control where only windows count. It takes the
// keyboard focus in its parent's tab order, turns Enter and Space into the control's click, and answers screen
// readers (WM_GETOBJECT) with an accessible object that describes the control. It has no size, so it never covers
// the control, its painting or its mouse input; it follows the control's parent, place, visibility and enabled
// state through Sync.

#include <functional>
#include <string>

#include "foundation/win/Win32.h"
#include "ui/Geometry.h"
#include "ui/win/WinControl.h"

// After Win32.h, which brings in windows.h the project's way.
#include <oleacc.h>

namespace lx {

class TWindowlessAccessible;

// What a screen reader learns about the control (roles and states are the platform's ROLE_SYSTEM_* and
// STATE_SYSTEM_* values).
struct TAccessibleFacts {
    std::u16string Name;
    long Role = 0;
    long State = 0;
    std::u16string DefaultAction;
    // Whether the control acts when activated, and so takes the keyboard focus.
    bool Actionable = true;
};

class TWindowlessProxy : public TWinControl {
    LX_CLASS(TWindowlessProxy, TWinControl)
public:
    // Name, role, default action and the control's own states (pressed, hot, linked); the proxy adds focus and
    // availability.
    using TDescribe = std::function<TAccessibleFacts()>;

    // Owned by the control (as a component), which outlives every message the proxy handles.
    TWindowlessProxy(TControl& control, TDescribe describe);
    ~TWindowlessProxy() override;

    TControl& Control() const { return control_; }
    // Takes over the control's parent, top-left corner, visibility and enabled state, and is a tab stop when the
    // control is actionable.
    void Sync();
    // Whether the control should show a focus cue now: the proxy has the focus and keyboard use showed cues.
    bool ShowsFocusCue();

    // The control's description with the focus and availability states this window knows.
    TAccessibleFacts Facts();
    // The control's bounds on the screen.
    TRect ScreenBounds() const;
    // The object that WM_GETOBJECT hands to screen readers, with a reference for the caller.
    IAccessible* AccessibleObject();
    // Clicks the control later, from the message loop: a screen reader's call must return before user code runs.
    void PostDefaultAction();

protected:
    void Dispatch(TMessage& message) override;

private:
    void WMGetObject(TMessage& message);
    void Activate();

    TControl& control_;
    TDescribe describe_;
    TWindowlessAccessible* accessible_ = nullptr;  // counted; the proxy holds one reference while it exists
    bool spaceDown_ = false;
};

// The control's side of its proxy: made once the control has a parent (never while designing), kept in step with
// the control, and forgotten when it goes. The control calls each member from the override of the same name, and
// frees its owned components at the start of its destructor, so that the proxy goes while the control is whole.
class TWindowlessProxyHolder {
public:
    void SetParent(TControl& control, const TWindowlessProxy::TDescribe& describe);
    // After a change of place, size, visibility, enabled state or what makes the control actionable.
    void Sync() {
        if (proxy_) proxy_->Sync();
    }
    void Notification(TComponent* component, TOperation operation) {
        if (operation == opRemove && component == proxy_) proxy_ = nullptr;
    }
    TWindowlessProxy* Get() const { return proxy_; }
    // Whether the control should draw its focus cue now.
    bool ShowsFocusCue() const { return proxy_ && proxy_->ShowsFocusCue(); }

private:
    TWindowlessProxy* proxy_ = nullptr;  // owned by the control as a component
};

}  // namespace lx
