#pragma once
// TButton: the system's push button (a superclass of BUTTON, so it has the user's visual style, its focus
// rectangle and its keyboard handling). A Default button is pressed by Enter wherever the focus is (unless on
// another button, which then is the one Enter presses); a Cancel button by Esc. Clicking a button with a
// ModalResult ends its form's modal loop with that result. Its caption is the window text a screen reader reads.

#include "ui/win/WinControl.h"

namespace lx {

class TButton : public TWinControl {
    LX_CLASS(TButton, TWinControl)
public:
    explicit TButton(TComponent* owner);

    bool Default() const { return default_; }
    void SetDefault(bool value);
    bool Cancel() const { return cancel_; }
    void SetCancel(bool value) { cancel_ = value; }
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult value) { modalResult_ = value; }
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool value);
    // Whether Enter presses this button now: it has the focus, or it is the default and no other button has.
    bool Active() const { return active_; }

    // Gives the form this button's ModalResult, then OnClick.
    void Click() override;

protected:
    // The native button's type for the current role (the default-button look or not); a button that draws
    // itself answers BS_OWNERDRAW.
    virtual UINT ButtonType(bool asDefault) const { return asDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON; }
    // Gives the window the type ButtonType answers now.
    void UpdateButtonType() { SetButtonStyle(active_); }
    void CreateParams(TCreateParams& params) override;
    void Dispatch(TMessage& message) override;
    void CMDialogKey(TMessage& message) override;
    void CMDialogChar(TMessage& message) override;
    void CMFocusChanged(TMessage& message) override;
    void CNCtlColor(TMessage& message) override;

private:
    void SetButtonStyle(bool asDefault);

    bool default_ = false;
    bool cancel_ = false;
    bool active_ = false;
    bool wordWrap_ = false;
    TModalResult modalResult_ = mrNone;
};

}  // namespace lx
