/*
 * Wraps the system's push button and decides which button of a form answers Enter and Esc. Mouse
 * clicks arrive through Dispatch, Enter and Esc through CMDialogKey and accelerators through
 * CMDialogChar, and all of them end in Click. The shared state is active_: SetDefault and
 * CMFocusChanged set it and pass it on to the native style, while CreateParams and CMDialogKey
 * read it.
 */
#include "ui/win/Button.h"

#include "ui/win/Form.h"
#include "ui/win/PublishedControl.h"

namespace lx {

LX_PUBLISHED(TButton) {
    PublishLayout(c);
    c.Property(u"Cancel", &TButton::Cancel, &TButton::SetCancel).Default(false);
    c.Property(u"Caption", &TButton::Caption, &TButton::SetCaption);
    c.Property(u"Default", &TButton::Default, &TButton::SetDefault).Default(false);
    c.Property(u"Font", &TButton::Font, &TButton::SetFont).Stored(&TControl::IsFontStored);
    c.Property(u"ParentFont", &TButton::ParentFont, &TButton::SetParentFont).Default(true);
    c.Property(u"ModalResult", &TButton::ModalResult, &TButton::SetModalResult).Default(mrNone);
    c.Property(u"WordWrap", &TButton::WordWrap, &TButton::SetWordWrap).Default(false);
    PublishState(c);
    PublishFocus(c, true);
    PublishMouseEvents(c);
}

TButton::TButton(TComponent* owner) : TWinControl(owner) {
    // The native button clicks on BN_CLICKED; it paints itself and takes the mouse itself.
    SetControlStyle({csSetCaption, csDoubleClicks});
    SetBounds(0, 0, 75, 25);
    SetTabStop(true);
}

void TButton::CreateParams(TCreateParams& params) {
    TWinControl::CreateParams(params);
    CreateSubClass(params, L"BUTTON");
    params.Style |= ButtonType(active_);
    if (wordWrap_) params.Style |= BS_MULTILINE;
}

void TButton::SetDefault(bool value) {
    if (default_ == value) return;
    default_ = value;
    // Without a focused button, the default one is the one Enter presses.
    TCustomForm* form = GetParentForm(this);
    const bool otherButtonFocused =
        form && dynamic_cast<TButton*>(form->ActiveControl()) && form->ActiveControl() != this && form->Active();
    // While a button has the focus, only default_ changes here; CMFocusChanged works out active_
    // again when the focus moves.
    if (!otherButtonFocused && !Focused()) {
        active_ = value;
        SetButtonStyle(value);
    }
}

void TButton::SetWordWrap(bool value) {
    if (wordWrap_ == value) return;
    wordWrap_ = value;
    // BS_MULTILINE is given to the window only in CreateParams, so the window has to be made anew.
    RecreateWnd();
}

void TButton::SetButtonStyle(bool asDefault) {
    if (!HandleAllocated()) return;
    const UINT style = ButtonType(asDefault);
    if ((GetWindowLongW(Handle(), GWL_STYLE) & BS_TYPEMASK) != static_cast<LONG>(style))
        SendMessageW(Handle(), BM_SETSTYLE, style, TRUE);
}

void TButton::Click() {
    // The result is set before the inherited Click runs OnClick, so a handler can still replace
    // it.
    if (TCustomForm* form = GetParentForm(this)) form->SetModalResult(modalResult_);
    TWinControl::Click();
}

void TButton::Dispatch(TMessage& message) {
    if (message.Msg == CN_COMMAND) {
        if (HIWORD(message.WParam) == BN_CLICKED) Click();
        return;
    }
    TWinControl::Dispatch(message);
}

void TButton::CMDialogKey(TMessage& message) {
    const bool enter = message.WParam == VK_RETURN && active_;
    const bool escape = message.WParam == VK_ESCAPE && cancel_;
    // With Shift, Ctrl or Alt held the key is not taken and goes on to the inherited handler.
    if ((enter || escape) && KeyDataToShiftState(message.LParam).Empty() && CanFocus()) {
        Click();
        message.Result = 1;
        return;
    }
    TWinControl::CMDialogKey(message);
}

void TButton::CMDialogChar(TMessage& message) {
    if (IsAccel(static_cast<char16_t>(message.WParam), Caption()) && CanFocus()) {
        const TAliveCheck alive = AliveCheck();
        SetFocus();
        // Moving the focus can run code that destroys this button, so alive is tested before
        // Focused() touches the object.
        if (alive && Focused()) Click();
        message.Result = 1;
        return;
    }
    TWinControl::CMDialogChar(message);
}

void TButton::CMFocusChanged(TMessage& message) {
    const auto* focused = reinterpret_cast<TWinControl*>(message.LParam);
    // If the focus goes from another button to an edit field, the cast gives null and a default
    // button becomes active again.
    active_ = dynamic_cast<const TButton*>(focused) ? focused == this : default_;
    SetButtonStyle(active_);
    TWinControl::CMFocusChanged(message);
}

void TButton::CNCtlColor(TMessage& message) {
    // Around its rounded corners a themed button shows what lies below it, not a face colour.
    DrawParentBackground(reinterpret_cast<HDC>(message.WParam));
    // The empty brush keeps the system from painting over the background just drawn.
    message.Result = reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
}

}  // namespace lx
