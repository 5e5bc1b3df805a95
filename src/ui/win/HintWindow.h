#pragma once
// THintWindow: the small window that shows a control's hint: a top-most tool window with a thin border, the
// system's tooltip colours and the hint font, sized to its text, never activated and transparent to the mouse.
// The application shows one at a time; its class can be replaced (TApplication::SetHintWindowClass).

#include <string>

#include "ui/win/GraphicControl.h"

namespace lx {

class THintWindow : public TCustomControl {
    LX_CLASS(THintWindow, TCustomControl)
public:
    explicit THintWindow(TComponent* owner);

    // Shows the hint text in the rectangle (screen coordinates), kept inside the monitor.
    virtual void ActivateHint(const TRect& rect, const std::u16string& hint);
    virtual void ActivateHintData(const TRect& rect, const std::u16string& hint, void* data);
    // The rectangle the text needs, at most maxWidth wide, with the window's padding; at (0, 0).
    virtual TRect CalcHintRect(int maxWidth, const std::u16string& hint, void* data);
    // Whether the message ends the hint (keys, mouse buttons, activation changes, commands).
    virtual bool IsHintMsg(const MSG& msg);
    // Hides the window.
    void ReleaseHandle();
    // Whether the hint shows now.
    bool HintShowing() const;

protected:
    void CreateParams(TCreateParams& params) override;
    void Paint() override;
    void Dispatch(TMessage& message) override;
    void CMTextChanged(TMessage& message) override;
    // True while ActivateHint runs (its caption change must not resize the window).
    bool Activating() const { return activating_; }

private:
    bool activating_ = false;
};

}  // namespace lx
