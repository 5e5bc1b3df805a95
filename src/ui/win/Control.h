#pragma once
// TControl: a visual component with bounds in a parent window control, the properties every control shares
// (alignment, anchors, constraints, visibility, enabled state, colour and font with their parent-inheritance,
// text, hint, cursor), mouse events, and a message entry: Perform hands a message to WindowProc (normally
// WndProc), which passes it to Dispatch, which calls the typed handler for it or DefaultHandler.
//
// A control without a window of its own (TGraphicControl) lives in its parent's window: the parent forwards the
// mouse messages over it, paints it in its own WM_PAINT, and asks it for cursor and hint.
//
// Every change of a shared property is told to the control as a CM_ notification (CM_VISIBLECHANGED,
// CM_ENABLEDCHANGED, CM_COLORCHANGED, CM_FONTCHANGED, CM_TEXTCHANGED, ...), so that a descendant reacts by
// overriding the handler and calling the inherited one first.

#include <cstdint>
#include <memory>
#include <string>

#include "rtl/Component.h"
#include "rtl/IntegerIdents.h"
#include "rtl/Liveness.h"
#include "ui/ControlTypes.h"
#include "ui/Font.h"
#include "ui/Geometry.h"
#include "ui/Margins.h"
#include "ui/SizeConstraints.h"
#include "ui/win/Messages.h"

namespace lx {

class TWinControl;
class TCustomForm;
class TReader;

// What a control is doing right now.
LX_ENUM(TControlStateFlag, csLButtonDown, csClicked, csReadingState, csAlignmentNeeded, csFocusing, csCreating,
        csPaintCopy, csCustomPaint, csDestroyingHandle, csRecreating, csAligning, csPrintClient)
using TControlState = TSet<TControlStateFlag>;

// What a control is like: which mouse events it takes, whether it paints its whole rectangle, ...
LX_ENUM(TControlStyleFlag, csAcceptsControls, csCaptureMouse, csClickEvents, csFramed, csSetCaption, csOpaque,
        csDoubleClicks, csFixedWidth, csFixedHeight, csNoStdEvents, csReplicatable, csParentBackground,
        csNeedsBorderPaint)
using TControlStyle = TSet<TControlStyleFlag>;

using TMouseEvent = TEvent<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = TEvent<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TKeyEvent = TEvent<void(TObject* Sender, std::uint16_t& Key, TShiftState Shift)>;
using TKeyPressEvent = TEvent<void(TObject* Sender, char16_t& Key)>;

// The shift state of a mouse message's key flags (MK_*), with the Alt key read from the keyboard.
TShiftState MouseKeysToShiftState(WPARAM keys);
// The shift state of a key message's key data (bit 29: Alt), with Shift and Ctrl read from the keyboard.
TShiftState KeyDataToShiftState(LPARAM keyData);

class TControl : public TComponent {
    LX_CLASS(TControl, TComponent)
public:
    explicit TControl(TComponent* owner);
    ~TControl() override;

    // The window control that shows this control; null while it has none. Setting it moves the control there
    // (the control keeps its bounds, now in the new parent's client coordinates).
    TWinControl* Parent() const { return parent_; }
    virtual void SetParent(TWinControl* parent);

    // Bounds in the parent's client coordinates (screen coordinates for a top-level form).
    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int value);
    void SetTop(int value);
    void SetWidth(int value);
    void SetHeight(int value);
    // Every change of position or size comes here: the size is kept within Constraints, the parent's layout
    // follows, OnResize fires when the size changed.
    virtual void SetBounds(int left, int top, int width, int height);
    // The bounds given by the parent's layout (docking, anchors): no new anchor distances are recorded.
    void SetAnchoredBounds(int left, int top, int width, int height);
    TRect BoundsRect() const { return Bounds(left_, top_, width_, height_); }
    void SetBoundsRect(const TRect& r) { SetBounds(r.Left, r.Top, r.Width(), r.Height()); }
    // The area inside the control that its children and its painting use, in its own coordinates.
    virtual TRect ClientRect() const;
    int ClientWidth() const { return ClientRect().Width(); }
    int ClientHeight() const { return ClientRect().Height(); }
    virtual void SetClientWidth(int value);
    virtual void SetClientHeight(int value);
    // Resizes the control so that its client area gets the size.
    virtual void SetClientSize(int width, int height);
    // The screen position of the client area's top-left corner.
    virtual TPoint ClientOrigin() const;
    TPoint ClientToScreen(TPoint p) const;
    TPoint ScreenToClient(TPoint p) const;

    TAlign Align() const { return align_; }
    void SetAlign(TAlign value);
    TAnchors Anchors() const { return anchors_; }
    void SetAnchors(TAnchors value);
    TSizeConstraints* Constraints() const { return constraints_.get(); }
    void SetConstraints(TSizeConstraints* value) { constraints_->Assign(value); }
    // The space kept around the control when it is aligned and AlignWithMargins is set.
    TMargins* Margins() const { return margins_.get(); }
    void SetMargins(TMargins* value) { margins_->Assign(value); }
    bool AlignWithMargins() const { return alignWithMargins_; }
    void SetAlignWithMargins(bool value);
    bool AutoSize() const { return autoSize_; }
    virtual void SetAutoSize(bool value);

    bool Visible() const { return visible_; }
    void SetVisible(bool value);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool value);

    TColor Color() const { return color_; }
    void SetColor(TColor value);
    // Takes the parent's colour, now and whenever the parent's changes; setting Color clears it.
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool value);
    // Stored forms keep Color, Font and ShowHint only where they are the control's own.
    bool IsColorStored() const { return !parentColor_; }
    bool IsFontStored() const { return !parentFont_; }
    bool IsShowHintStored() const { return !parentShowHint_; }
    TFont* Font() const { return font_.get(); }
    // Copies the values into the control's own font.
    void SetFont(TFont* value) { font_->Assign(value); }
    // Takes the parent's font, now and whenever the parent's changes; changing Font clears it.
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool value);

    // The control's text: the caption of labels, buttons and forms. Setting it sends WM_SETTEXT (which a
    // window control passes to its window) and then CM_TEXTCHANGED.
    const std::u16string& Text() const { return text_; }
    void SetText(const std::u16string& value);
    const std::u16string& Caption() const { return text_; }
    void SetCaption(const std::u16string& value) { SetText(value); }

    const std::u16string& Hint() const { return hint_; }
    void SetHint(const std::u16string& value) { hint_ = value; }
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool value);
    // Takes ShowHint from the parent, now and whenever the parent's changes; setting ShowHint clears it.
    bool ParentShowHint() const { return parentShowHint_; }
    void SetParentShowHint(bool value);

    // The cursor over the control (crDefault: the parent's).
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor value);
    // The cursor while something is dragged over the control.
    TCursor DragCursor() const { return dragCursor_; }
    void SetDragCursor(TCursor value) { dragCursor_ = value; }
    TBiDiMode BiDiMode() const { return biDiMode_; }
    void SetBiDiMode(TBiDiMode value);
    bool UseRightToLeftAlignment() const;
    bool UseRightToLeftReading() const;
    // DrawText flags adjusted to the reading order: left and right alignment swapped and DT_RTLREADING added
    // for a right-to-left control.
    UINT DrawTextBiDiModeFlags(UINT flags) const;

    TControlState ControlState() const { return controlState_; }
    void SetControlState(TControlState value) { controlState_ = value; }
    TControlStyle ControlStyle() const { return controlStyle_; }
    void SetControlStyle(TControlStyle value) { controlStyle_ = value; }

    // Hands a message to WindowProc and returns its result.
    LRESULT Perform(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
    // The control's message entry; WndProc unless another object took it over (and then calls the previous
    // entry for the messages it does not consume).
    TWndMethod WindowProc;
    // The standard message processing: mouse bookkeeping, then Dispatch.
    virtual void WndProc(TMessage& message);
    // Calls the handler of the message, or DefaultHandler when this class has none.
    virtual void Dispatch(TMessage& message);
    // What a message without handler does: nothing for a control without window; the window's own procedure
    // for a window control.
    virtual void DefaultHandler(TMessage& message);

    // Repaints the control's rectangle soon (InvalidateRect on the parent for a control without window).
    virtual void Invalidate();
    // Paints what is invalid now.
    virtual void Update();
    // Invalidate and Update.
    virtual void Repaint();
    void Refresh() { Repaint(); }
    void BringToFront();
    void SendToBack();

    virtual void Click();
    virtual void DblClick();

    // True when the control and all its parents are visible and its top-level window is shown.
    virtual bool IsVisibleOnScreen() const;
    // Mouse capture for this control (a control without window captures through its parent's window).
    bool MouseCapture() const;
    void SetMouseCapture(bool value);

    // Multiplies position, size, constraints, margins and (unless ParentFont) the font height by m / d, for a
    // form designed at other dots per inch.
    virtual void ChangeScale(int m, int d);

    // Stored forms: a control is stored as a child of its parent, and its parent is restored when it is read.
    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override;
    void SetParentComponent(TComponent* parent) override;
    void Loaded() override;

    // Taken before running a handler that may free the control, asked afterwards (rtl/Liveness.h).
    TAliveCheck AliveCheck() const { return liveness_.Check(); }

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TNotifyEvent OnResize;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;

protected:
    friend class TWinControl;

    // Mouse events as the control sees them (client coordinates); each fires its event.
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    // After a size change: OnResize.
    virtual void Resize();
    // Before Visible changes (a form may refuse to hide).
    virtual void VisibleChanging() {}
    // The size the control is willing to take; the base applies Constraints.
    virtual void ConstrainedResize(int& width, int& height);
    // Re-measures an AutoSize control; the base does nothing.
    virtual void AdjustSize() {}
    // Asks the parent to lay out its children again because this control moved, changed size or alignment.
    void RequestAlign();
    // Records the anchor distances from the current bounds and the parent's client size.
    void UpdateAnchorRules();
    // Invalidates the control's rectangle in the parent; erasing the background unless the control is opaque.
    void InvalidateControl(bool isVisible, bool isOpaque);
    // Whether the control answers a click at the point (client coordinates); the base: every point.
    virtual bool HitTest(TPoint point);

    // Notification handlers; descendants override them and call the inherited one first.
    virtual void CMVisibleChanged(TMessage& message);
    virtual void CMEnabledChanged(TMessage& message);
    virtual void CMColorChanged(TMessage& message);
    virtual void CMFontChanged(TMessage& message);
    virtual void CMTextChanged(TMessage& message);
    virtual void CMParentColorChanged(TMessage& message);
    virtual void CMParentFontChanged(TMessage& message);
    virtual void CMParentShowHintChanged(TMessage& message);
    virtual void CMMouseEnter(TMessage& message);
    virtual void CMMouseLeave(TMessage& message);
    virtual void CMHintShow(TMessage& message);
    virtual void CMHitTest(TMessage& message);
    virtual void CMSysColorChange(TMessage& message);
    virtual void WMSetText(TMessage& message);

    TWinControl* parent_ = nullptr;
    int left_ = 0;
    int top_ = 0;
    int width_ = 0;
    int height_ = 0;

private:
    void FontChanged(TObject* sender);
    void ConstraintsChanged(TObject* sender);
    void MarginsChanged(TObject* sender);
    void HandleMouseButton(TMessage& message, TMouseButton button, bool down, bool doubleClick);

    TAlign align_ = alNone;
    TAnchors anchors_ = kDefaultAnchors;
    TPoint anchorRule_;
    TSize anchorParentSize_;
    bool anchorMove_ = false;
    std::unique_ptr<TSizeConstraints> constraints_;
    std::unique_ptr<TMargins> margins_;
    bool alignWithMargins_ = false;
    bool autoSize_ = false;
    bool visible_ = true;
    bool enabled_ = true;
    TColor color_ = clWindow;
    bool parentColor_ = true;
    std::unique_ptr<TFont> font_;
    bool parentFont_ = true;
    std::u16string text_;
    std::u16string hint_;
    bool showHint_ = false;
    bool parentShowHint_ = true;
    TCursor cursor_ = crDefault;
    TCursor dragCursor_ = crDrag;
    TBiDiMode biDiMode_ = bdLeftToRight;
    TControlState controlState_;
    TControlStyle controlStyle_ = {csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
    TLiveness liveness_;
};

// The form that a control is on (its topmost parent, when that is a form), or null.
TCustomForm* GetParentForm(const TControl* control);

// The control that has the mouse captured (a control without window captures through its parent's window), or
// null. Setting it releases any earlier capture; null releases the capture.
TControl* GetCaptureControl();
void SetCaptureControl(TControl* control);
// Forgets the captured control without window of this parent: its window lost the capture.
void ForgetCaptureControl(const TWinControl* parent);

}  // namespace lx
