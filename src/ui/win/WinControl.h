#pragma once
// TWinControl: a control with a window of its own. It makes its window from CreateParams when the window is
// first needed (a child's window needs its parent's), shows and hides it as the control and its parents become
// visible, keeps its children (controls without window live in its window and are painted and given mouse input
// by it), lays them out (Align, Anchors), keeps their tab order, and follows the keyboard focus.
//
// Messages of the window arrive through the one window procedure of the control layer (ControlWindows.h) at
// WindowProc; what no handler consumes goes to the window class's own procedure (DefaultHandler).

#include <string>
#include <vector>

#include "foundation/win/UniqueHandle.h"
#include "ui/Brush.h"
#include "ui/win/Control.h"

namespace lx {

// What CreateWindowExW is called with; filled by CreateParams, which descendants extend.
struct TCreateParams {
    std::u16string Caption;
    DWORD Style = 0;
    DWORD ExStyle = 0;
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    HWND WndParent = nullptr;
    void* Param = nullptr;
    // The window class; its lpfnWndProc is the class's own procedure (DefWindowProcW, or the native procedure
    // of a superclassed control), its name WinClassName.
    WNDCLASSEXW WindowClass{};
    std::u16string WinClassName;
};

class TWinControl : public TControl {
    LX_CLASS(TWinControl, TControl)
public:
    explicit TWinControl(TComponent* owner);
    // Frees the child controls that are still there and destroys the window.
    ~TWinControl() override;

    // The window, made now when there is none yet (and the parent's with it).
    HWND Handle();
    bool HandleAllocated() const { return static_cast<bool>(handle_); }
    void HandleNeeded() { Handle(); }
    // A window that is not a control but is to hold this control's window (null: none).
    HWND ParentWindow() const { return parentWindow_; }
    void SetParentWindow(HWND window);

    // The child controls, windowed and not, in the order they were inserted (painting and hit order).
    int ControlCount() const { return static_cast<int>(controls_.size()); }
    TControl* Controls(int index) const;
    // The topmost child that shows at the point (client coordinates): children without window only, unless
    // allowWinControls; disabled ones only with allowDisabled.
    TControl* ControlAtPos(TPoint point, bool allowDisabled, bool allowWinControls = false) const;
    bool ContainsControl(const TControl* control) const;
    // Sends the message to each child control until one sets a result.
    void Broadcast(TMessage& message);
    // Sends a notification without parameters to every child control.
    void NotifyControls(UINT msg);

    // The window is shown: the control and all its parents are visible and the top-level window exists.
    bool Showing() const { return showing_; }
    bool IsVisibleOnScreen() const override { return showing_; }

    // The position among the parent's window controls when moving with Tab (-1 without parent).
    int TabOrder() const;
    void SetTabOrder(int value);
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool value);
    // The window controls below this one, depth first, in tab order.
    void GetTabOrderList(std::vector<TWinControl*>& list) const;
    // The next window control after `current` in tab order (wrapping around), that can take the focus and,
    // when asked, has TabStop and this control as its parent.
    TWinControl* FindNextControl(TWinControl* current, bool goForward, bool checkTabStop, bool checkParent) const;
    // Moves the focus to the next control after `current`.
    void SelectNext(TWinControl* current, bool goForward, bool checkTabStop);

    // Visible and enabled, with every parent visible and enabled.
    virtual bool CanFocus() const;
    bool Focused() const;
    virtual void SetFocus();

    // Paints through an off-screen bitmap, so that the window is shown at once without flicker.
    bool DoubleBuffered() const { return doubleBuffered_; }
    void SetDoubleBuffered(bool value) { doubleBuffered_ = value; }
    // Shows the parent's background (and the controls painted there) instead of filling with Color.
    bool ParentBackground() const { return ControlStyle().Contains(csParentBackground); }
    virtual void SetParentBackground(bool value);
    // The brush that erases the background: Color, solid.
    TBrush* Brush() const { return brush_.get(); }

    // Layout of the children.
    void DisableAlign();
    void EnableAlign();
    void Realign();
    // Lays out the children because `control` (or nothing in particular, when null) changed.
    void AlignControl(TControl* control);

    void SetBounds(int left, int top, int width, int height) override;
    TRect ClientRect() const override;
    TPoint ClientOrigin() const override;
    void Invalidate() override;
    void Update() override;
    void Repaint() override;
    void ChangeScale(int m, int d) override;
    // Destroys the window and makes it again with the current properties (after a style change).
    void RecreateWnd();
    // Scales this control and its children by m / d.
    void ScaleBy(int m, int d);

    void GetChildren(const TGetChildProc& proc, TComponent* root) override;
    void Loaded() override;
    void DefaultHandler(TMessage& message) override;

    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

protected:
    friend class TControl;
    friend struct TWindowBinder;

    virtual void CreateParams(TCreateParams& params);
    // Makes this control's window class a superclass of a native control class (BUTTON, LISTBOX, ...).
    void CreateSubClass(TCreateParams& params, const wchar_t* nativeClassName);
    // CreateParams, the class registration and CreateWindowHandle.
    virtual void CreateWnd();
    virtual void CreateWindowHandle(const TCreateParams& params);
    // DestroyWindowHandle; descendants save what the window holds (list items, ...) before.
    virtual void DestroyWnd();
    virtual void DestroyWindowHandle();
    // Makes the window (CreateWnd) and brings it into its parent's order, font and visibility.
    void CreateHandle();
    // Destroys the windows of the children and then this one.
    void DestroyHandle();
    // Shows or hides the window as the control, its parents and its top-level window allow.
    void UpdateControlState();
    virtual void UpdateShowing();
    // Reads the bounds from the window after the system moved or sized it.
    void UpdateBounds();
    // Places the aligned and anchored children in `rect` (the client area).
    virtual void AlignControls(TControl* control, TRect& rect);
    // The part of the client area the children are laid out in; the base: all of it.
    virtual void AdjustClientRect(TRect& /*rect*/) {}
    // Painting: the window's own content, then the children without window.
    virtual void PaintWindow(HDC dc);
    void PaintControls(HDC dc, TControl* first);
    void PaintHandler(TMessage& message);
    // Paints the parent's background (and its controls) into dc, as if the parent showed through.
    void DrawParentBackground(HDC dc);
    // The control is inserted into or removed from this one.
    void InsertControl(TControl& control);
    void RemoveControl(TControl& control);
    // Takes the focus away from this control (and its children) in its form.
    void RemoveFocus(bool removing);
    // Whether a message to the window is for a child without window (mouse over it or captured by it), which
    // then receives it.
    bool IsControlMouseMsg(TMessage& message);
    // A top-level control shows when it is visible; the base: only with a parent window.
    virtual bool IsTopLevelShowable() const { return parentWindow_ != nullptr; }

    void WndProc(TMessage& message) override;
    void Dispatch(TMessage& message) override;

    void CMVisibleChanged(TMessage& message) override;
    void CMEnabledChanged(TMessage& message) override;
    void CMColorChanged(TMessage& message) override;
    void CMFontChanged(TMessage& message) override;
    void CMTextChanged(TMessage& message) override;
    void CMSysColorChange(TMessage& message) override;
    virtual void CMShowingChanged(TMessage& message);
    virtual void CMShowHintChanged(TMessage& message);
    virtual void CMDialogKey(TMessage& message);
    virtual void CMDialogChar(TMessage& message);
    virtual void CMFocusChanged(TMessage& message);
    virtual void CMEnter(TMessage& message);
    virtual void CMExit(TMessage& message);
    virtual void CMCursorChanged(TMessage& message);
    virtual void CNKeyDown(TMessage& message);
    virtual void CNChar(TMessage& message);
    virtual void CNSysChar(TMessage& message);
    virtual void WMPaint(TMessage& message);
    virtual void WMEraseBkgnd(TMessage& message);
    virtual void WMPrintClient(TMessage& message);
    virtual void WMSetCursor(TMessage& message);
    virtual void WMSetFocus(TMessage& message);
    virtual void WMKillFocus(TMessage& message);
    virtual void WMSize(TMessage& message);
    virtual void WMMove(TMessage& message);
    virtual void WMWindowPosChanged(TMessage& message);
    virtual void WMNCDestroy(TMessage& message);
    virtual void WMKeyDown(TMessage& message);
    virtual void WMKeyUp(TMessage& message);
    virtual void WMChar(TMessage& message);
    virtual void WMMouseMove(TMessage& message);
    virtual void WMMouseLeave(TMessage& message);
    virtual void WMUpdateUIState(TMessage& message);
    // WM_COMMAND, WM_NOTIFY, WM_CTLCOLOR..., WM_DRAWITEM from a child window: reflected to the child's control
    // as CN_...; the default procedure runs when the child is not ours.
    void WMReflected(TMessage& message);
    // CN_CTLCOLOR...: the colours of a native child (text in Font.Color on Color).
    virtual void CNCtlColor(TMessage& message);

    TWindowHandle handle_;
    WNDPROC defWndProc_ = nullptr;

private:
    void FixupTabList();
    void UpdateTabOrder(int value);

    HWND parentWindow_ = nullptr;
    std::vector<TControl*> controls_;
    std::vector<TWinControl*> tabList_;
    int pendingTabOrder_ = -1;
    bool tabStop_ = false;
    bool showing_ = false;
    bool doubleBuffered_ = false;
    bool trackingMouse_ = false;
    int alignLevel_ = 0;
    std::unique_ptr<TBrush> brush_;
};

// The accelerator test of captions: true when the caption's "&" character is the key (letters compared without
// case).
bool IsAccel(char16_t key, std::u16string_view caption);

}  // namespace lx
