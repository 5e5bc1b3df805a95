#pragma once
// TCustomForm and TForm: top-level windows with a stored design. A form class's design (written as a text form
// and compiled into the executable as RCDATA named after the class in upper case) is read into a new form by
// CreateForm<T>: the form's own properties, its child controls and components, its event bindings; then the
// design's dots per inch are scaled to the screen's, and OnCreate fires.
//
// A form keeps its focused control, moves the focus with Tab and Shift+Tab, presses its default button on Enter
// and its cancel button on Esc (the buttons answer CM_DIALOGKEY), gives accelerator keys to the control whose
// caption has them (CM_DIALOGCHAR), closes with CloseQuery and OnClose, and can run modally (ShowModal until
// ModalResult is set).
//
// The non-client messages (WM_NCCALCSIZE, WM_NCHITTEST, WM_NCPAINT, the non-client mouse messages, WM_SYSCOMMAND,
// ...) go to the default procedure: the system draws and handles the frame. A form that paints its own frame
// routes them itself, in its own Dispatch (the skinned base form in src/controls does).

#include <memory>
#include <type_traits>

#include "rtl/Component.h"
#include "rtl/DesignSource.h"
#include "ui/win/ControlCanvas.h"
#include "ui/win/ScrollingWinControl.h"

namespace lx {

class TMonitor;

// What a form is going through.
LX_ENUM(TFormStateFlag, fsCreating, fsVisible, fsShowing, fsModal, fsCreatedMDIChild, fsActivated)
using TFormState = TSet<TFormStateFlag>;

using TCloseEvent = TEvent<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = TEvent<void(TObject* Sender, bool& CanClose)>;

class TCustomForm : public TScrollingWinControl {
    LX_CLASS(TCustomForm, TScrollingWinControl)
public:
    // An empty form: no stored design is read (CreateNewForm; CreateForm reads the design afterwards).
    explicit TCustomForm(TComponent* owner);
    // Fires OnDestroy, frees the form's components, then its window.
    ~TCustomForm() override;

    // The rest of making a form of a designed class, after its constructor: the design is read from the first of
    // DesignSources that has one (EResNotFound "Resource %s not found" when none has); with OldCreateOrder,
    // OnCreate fires now; then AfterConstruction.
    void CreateFromDesign();
    // Where the designs of this form's class come from, in order of preference. For every form the stored
    // resources of the classes below TForm; a form base class that keeps designs elsewhere too puts its own sources
    // before them. No source at all means the class has no design to read.
    virtual std::vector<TDesignSource> DesignSources();
    // The last step of making any form: OnCreate (unless OldCreateOrder already fired it).
    virtual void AfterConstruction();
    // Reads the stored form: alignment waits until the end, the client size read is applied after the design's
    // dots per inch were scaled to the screen's.
    void ReadState(TReader& reader) override;

    TWinControl* ActiveControl() const { return activeControl_; }
    // Raises EInvalidOperation "Cannot focus a disabled or invisible window" for a control that cannot take the
    // focus (or is on another form).
    void SetActiveControl(TWinControl* control);
    TBorderIcons BorderIcons() const { return borderIcons_; }
    void SetBorderIcons(TBorderIcons value);
    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle value);
    TFormStyle FormStyle() const { return formStyle_; }
    void SetFormStyle(TFormStyle value);
    TPosition Position() const { return position_; }
    void SetPosition(TPosition value) { position_ = value; }
    TWindowState WindowState() const;
    void SetWindowState(TWindowState value);
    // Key messages of the form's controls go to the form's key events first.
    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool value) { keyPreview_ = value; }
    // OnCreate fires before the constructor's own code (true) or after the whole construction (false).
    bool OldCreateOrder() const { return oldCreateOrder_; }
    void SetOldCreateOrder(bool value) { oldCreateOrder_ = value; }
    // The dots per inch the design was made at; after reading, the screen's.
    int PixelsPerInch() const { return pixelsPerInch_; }
    void SetPixelsPerInch(int value);
    // Whether a design made at other dots per inch is scaled to the screen's.
    bool Scaled() const { return scaled_; }
    void SetScaled(bool value) { scaled_ = value; }
    // The design's text height (kept for stored forms; scaling goes by dots per inch).
    int TextHeight() const { return textHeight_; }
    void SetTextHeight(int value) { textHeight_ = value; }
    void SetClientWidth(int value) override;
    void SetClientHeight(int value) override;
    TRect ClientRect() const override;
    // Stored forms keep Width and Height for a form that scrolls, ClientWidth and ClientHeight otherwise.
    bool IsFormSizeStored() const;
    bool IsClientSizeStored() const { return !IsFormSizeStored(); }
    bool ScreenSnap() const { return screenSnap_; }
    void SetScreenSnap(bool value) { screenSnap_ = value; }
    // How near (pixels) a screen edge must come for the form to snap to it.
    int SnapBuffer() const { return snapBuffer_; }
    void SetSnapBuffer(int value) { snapBuffer_ = value; }
    // A layered window with this opacity (AlphaBlend) and/or this colour left out (TransparentColor).
    bool AlphaBlend() const { return alphaBlend_; }
    void SetAlphaBlend(bool value);
    std::uint8_t AlphaBlendValue() const { return alphaBlendValue_; }
    void SetAlphaBlendValue(std::uint8_t value);
    bool TransparentColor() const { return transparentColor_; }
    void SetTransparentColor(bool value);
    TColor TransparentColorValue() const { return transparentColorValue_; }
    void SetTransparentColorValue(TColor value);
    // The window that owns the form while it shows as a popup (pmExplicit: PopupParent).
    TPopupMode PopupMode() const { return popupMode_; }
    void SetPopupMode(TPopupMode value);
    TCustomForm* PopupParent() const { return popupParent_; }
    void SetPopupParent(TCustomForm* value);
    // The form's icon (null: the application's); the form does not own it.
    HICON Icon() const { return icon_; }
    void SetIcon(HICON value);

    TFormState FormState() const { return formState_; }
    void IncludeFormState(TFormStateFlag flag) { formState_.Include(flag); }
    void ExcludeFormState(TFormStateFlag flag) { formState_.Exclude(flag); }
    TControlCanvas* Canvas() const { return canvas_.get(); }
    // The form is the active window of the program.
    bool Active() const { return active_; }
    TMonitor* Monitor();

    void Show();
    void Hide();
    // Shows the form and handles messages until ModalResult is set (a button with a ModalResult, Close, or the
    // program's end); returns ModalResult. Raises EInvalidOperation "Cannot make a visible window modal" for a
    // visible, disabled, already modal or MDI child form.
    virtual TModalResult ShowModal();
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult value) { modalResult_ = value; }
    // Asks OnCloseQuery; a modal form ends with mrCancel; otherwise OnClose decides: hide (the main form ends
    // the program), free (later, see Release), minimise or nothing.
    void Close();
    virtual bool CloseQuery();
    // Frees the form once the messages being handled are done.
    void Release();
    // Moves the form into the monitor's work area (the form's own monitor when null).
    void MakeFullyVisible(TMonitor* monitor = nullptr);

    // Focus bookkeeping, called by the form's controls.
    void FocusControl(TWinControl* control);
    // The control received the focus (WM_SETFOCUS); returns false when the form refused it.
    bool SetFocusedControl(TWinControl* control);
    // The control is hidden, disabled or going: the focus leaves it (and its children).
    void DefocusControl(TWinControl* control, bool removing);
    TWinControl* FocusedControl() const { return focusedControl_; }
    void SetFocus() override;
    bool CanFocus() const override;

    void GetChildren(const TGetChildProc& proc, TComponent* root) override;
    void Loaded() override;

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TNotifyEvent OnPaint;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    bool IsTopLevelShowable() const override { return true; }
    void VisibleChanging() override;
    void PaintWindow(HDC dc) override;
    void Notification(TComponent* component, TOperation operation) override;
    // The form's painting: OnPaint.
    virtual void Paint();
    virtual void DoCreate();
    virtual void DoDestroy();
    virtual void DoShow();
    virtual void DoHide();
    virtual void DoClose(TCloseAction& action);
    virtual void Activate();
    virtual void Deactivate();
    // The window state changed (WM_SIZE); descendants adjust what depends on it.
    virtual void Resizing(TWindowState state);
    // Ends a modal loop whose ModalResult was set: CloseQuery and OnClose may keep the form open.
    void CloseModal();
    // Disables the other windows of the program during a modal loop, and enables them again.
    void DisableTaskWindows();
    void EnableTaskWindows();
    // Moves the focus to the active control (or the form) when the form is active.
    void SetWindowFocus();
    // Places a form about to be shown for the first time by Position.
    void PlaceByPosition();
    void UpdateLayeredAttributes();

    void Dispatch(TMessage& message) override;
    void CMShowingChanged(TMessage& message) override;
    void CMDialogKey(TMessage& message) override;
    void CMSysColorChange(TMessage& message) override;
    void WMSetText(TMessage& message) override;
    void WMSize(TMessage& message) override;
    virtual void WMGetMinMaxInfo(TMessage& message);
    virtual void WMActivate(TMessage& message);
    virtual void WMClose(TMessage& message);
    virtual void CMRelease(TMessage& message);
    virtual void CMActivate(TMessage& message);
    virtual void CMDeactivate(TMessage& message);

private:
    TWinControl* activeControl_ = nullptr;
    TWinControl* focusedControl_ = nullptr;
    TBorderIcons borderIcons_ = {biSystemMenu, biMinimize, biMaximize};
    TFormBorderStyle borderStyle_ = bsSizeable;
    TFormStyle formStyle_ = fsNormal;
    TPosition position_ = poDefaultPosOnly;
    TWindowState windowState_ = wsNormal;
    bool keyPreview_ = false;
    bool oldCreateOrder_ = false;
    int pixelsPerInch_;
    int readPixelsPerInch_ = 0;
    bool scaled_ = true;
    int textHeight_ = 0;
    int pendingClientWidth_ = 0;
    int pendingClientHeight_ = 0;
    bool screenSnap_ = false;
    int snapBuffer_ = 10;
    bool alphaBlend_ = false;
    std::uint8_t alphaBlendValue_ = 255;
    bool transparentColor_ = false;
    TColor transparentColorValue_ = clBlack;
    TPopupMode popupMode_ = pmNone;
    TCustomForm* popupParent_ = nullptr;
    HICON icon_ = nullptr;
    TFormState formState_;
    TModalResult modalResult_ = mrNone;
    bool active_ = false;
    bool placed_ = false;
    bool constructed_ = false;
    std::vector<HWND> disabledWindows_;
    std::unique_ptr<TControlCanvas> canvas_;
};

class TForm : public TCustomForm {
    LX_CLASS(TForm, TCustomForm)
public:
    explicit TForm(TComponent* owner);
};

// Makes a form of class T, reads its stored design and finishes it (CreateFromDesign); the owner frees it.
template <class T>
T& CreateForm(TComponent& owner) {
    static_assert(std::is_base_of_v<TCustomForm, T>, "CreateForm makes forms");
    // Owned here until it is complete; then its owner alone frees it.
    std::unique_ptr<T> form(new T(&owner));
    form->CreateFromDesign();
    return *form.release();
}
// The same without owner.
template <class T>
std::unique_ptr<T> CreateForm() {
    static_assert(std::is_base_of_v<TCustomForm, T>, "CreateForm makes forms");
    auto form = std::make_unique<T>(nullptr);
    form->CreateFromDesign();
    return form;
}
// Makes a form of class T without reading a design (for forms built in code) and finishes it; the owner frees it.
template <class T>
T& CreateNewForm(TComponent& owner) {
    static_assert(std::is_base_of_v<TCustomForm, T>, "CreateNewForm makes forms");
    std::unique_ptr<T> form(new T(&owner));
    form->AfterConstruction();
    return *form.release();
}
template <class T>
std::unique_ptr<T> CreateNewForm() {
    static_assert(std::is_base_of_v<TCustomForm, T>, "CreateNewForm makes forms");
    auto form = std::make_unique<T>(nullptr);
    form->AfterConstruction();
    return form;
}

}  // namespace lx
