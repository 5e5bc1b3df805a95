/*
 * Keeps the state of a visual control and turns property changes and mouse input into messages,
 * repaints and layout requests. A setter such as SetColor stores its value and then calls Perform,
 * which runs WindowProc, WndProc and Dispatch before it returns, so the handlers already see the
 * new state. Changes of geometry go through SetBounds, which repaints the old and the new area and
 * asks the parent to align. Values taken from the parent are marked by flags that the ordinary
 * setters clear and the CMParent handlers set again. One global remembers a control without window
 * that captures the mouse through its parent.
 */
#include "ui/win/Control.h"

#include "foundation/ScopeGuard.h"
#include "rtl/Errors.h"
#include "rtl/Published.h"
#include "ui/AlignLayout.h"
#include "ui/win/Application.h"
#include "ui/win/ControlWindows.h"
#include "ui/win/Form.h"
#include "ui/win/WinControl.h"

namespace lx {

LX_PUBLISHED(TControl) {
    c.Property(u"Left", &TControl::Left, &TControl::SetLeft);
    c.Property(u"Top", &TControl::Top, &TControl::SetTop);
    c.Property(u"Width", &TControl::Width, &TControl::SetWidth);
    c.Property(u"Height", &TControl::Height, &TControl::SetHeight);
    c.Property(u"Cursor", &TControl::Cursor, &TControl::SetCursor).Type(TypeInfoCursor).Default(crDefault);
    c.Property(u"Hint", &TControl::Hint, &TControl::SetHint);
    c.Property(u"AlignWithMargins", &TControl::AlignWithMargins, &TControl::SetAlignWithMargins).Default(false);
    c.Property(u"Margins", &TControl::Margins, &TControl::SetMargins);
}

// Shift, Ctrl and the buttons come from the message, so they match the moment of the event:
// MK_SHIFT with MK_LBUTTON gives ssShift and ssLeft.
TShiftState MouseKeysToShiftState(WPARAM keys) {
    TShiftState shift;
    if (keys & MK_SHIFT) shift.Include(ssShift);
    if (keys & MK_CONTROL) shift.Include(ssCtrl);
    if (keys & MK_LBUTTON) shift.Include(ssLeft);
    if (keys & MK_RBUTTON) shift.Include(ssRight);
    if (keys & MK_MBUTTON) shift.Include(ssMiddle);
    // Mouse messages have no MK_ flag for Alt, so the keyboard is asked. GetKeyState sets the high
    // bit of its short result while a key is down, which makes the result negative.
    if (GetKeyState(VK_MENU) < 0) shift.Include(ssAlt);
    return shift;
}

TShiftState KeyDataToShiftState(LPARAM keyData) {
    TShiftState shift;
    if (GetKeyState(VK_SHIFT) < 0) shift.Include(ssShift);
    if (GetKeyState(VK_CONTROL) < 0) shift.Include(ssCtrl);
    // KF_ALTDOWN (0x2000) is defined for the high word of the key data; shifted by 16 it tests bit
    // 29 of the whole value.
    if (keyData & (KF_ALTDOWN << 16)) shift.Include(ssAlt);
    return shift;
}

TControl::TControl(TComponent* owner)
    : TComponent(owner),
      constraints_(std::make_unique<TSizeConstraints>()),
      margins_(std::make_unique<TMargins>()),
      font_(std::make_unique<TFont>()) {
    // The four handlers are attached after the helper objects are built, so creating those objects
    // sends no notification to a control that is still under construction.
    WindowProc = TWndMethod::Of<&TControl::WndProc>(this);
    font_->OnChange = TNotifyEvent::Of<&TControl::FontChanged>(this);
    constraints_->OnChange = TNotifyEvent::Of<&TControl::ConstraintsChanged>(this);
    margins_->OnChange = TNotifyEvent::Of<&TControl::MarginsChanged>(this);
}

namespace {

// A control without window that has the mouse captured through its parent's window.
TControl* gCaptureControl = nullptr;

}  // namespace

// The window that holds the capture decides the answer. The remembered control without window
// counts only while its own parent is that window; if the capture has moved elsewhere, the holder
// itself is returned. Null when the capture belongs to no known window control.
TControl* GetCaptureControl() {
    TWinControl* holder = FindControl(GetCapture());
    if (!holder) return nullptr;
    if (gCaptureControl && gCaptureControl->Parent() == holder) return gCaptureControl;
    return holder;
}

// The old record is cleared before the capture is released, and the new one is written only after
// the parent's window has the capture, so notifications sent by the platform in between find no
// outdated control. A control with neither window nor parent ends up without capture.
void SetCaptureControl(TControl* control) {
    gCaptureControl = nullptr;
    if (GetCapture()) ReleaseCapture();
    if (!control) return;
    if (auto* winControl = dynamic_cast<TWinControl*>(control)) {
        SetCapture(winControl->Handle());
        return;
    }
    if (TWinControl* parent = control->Parent()) {
        SetCapture(parent->Handle());
        gCaptureControl = control;
    }
}

// The parent is compared first, so a window that loses the capture does not wipe out the record of
// a control that belongs to another parent.
void ForgetCaptureControl(const TWinControl* parent) {
    if (gCaptureControl && gCaptureControl->Parent() == parent) gCaptureControl = nullptr;
}

TControl::~TControl() {
    // Must come before the control leaves its parent, or the global would keep pointing at a
    // destroyed object.
    if (gCaptureControl == this) SetCaptureControl(nullptr);
    if (parent_) parent_->RemoveControl(*this);
}

// This method does not write parent_ itself; it relies on RemoveControl and InsertControl. The
// control leaves the old parent before it joins the new one, so it is not in two lists at once.
// Null just detaches it.
void TControl::SetParent(TWinControl* parent) {
    if (parent_ == parent) return;
    if (parent == this) throw EInvalidOperation(u"A control cannot have itself as its parent");
    if (parent_) parent_->RemoveControl(*this);
    if (parent) parent->InsertControl(*this);
}

TComponent* TControl::GetParentComponent() const {
    return parent_;
}

// A component that is not a window control becomes null in the cast, which leaves the control
// without parent.
void TControl::SetParentComponent(TComponent* parent) {
    SetParent(dynamic_cast<TWinControl*>(parent));
}

void TControl::SetLeft(int value) {
    SetBounds(value, top_, width_, height_);
}

void TControl::SetTop(int value) {
    SetBounds(left_, value, width_, height_);
}

void TControl::SetWidth(int value) {
    SetBounds(left_, top_, value, height_);
}

void TControl::SetHeight(int value) {
    SetBounds(left_, top_, width_, value);
}

// Negative sizes are raised to zero after the limits are applied, so the result is not negative
// whatever the constraints return.
void TControl::ConstrainedResize(int& width, int& height) {
    constraints_->Constrain(width, height);
    if (width < 0) width = 0;
    if (height < 0) height = 0;
}

// The size is limited before it is compared with the current bounds. With a maximum width of 100
// and a current width of 100, a request for 150 at the same place therefore ends here without
// repaint, layout or OnResize. Callers such as ConstraintsChanged depend on this early return.
void TControl::SetBounds(int left, int top, int width, int height) {
    ConstrainedResize(width, height);
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
    const bool sized = width != width_ || height != height_;
    // Marks the old rectangle while the fields still hold it. The control is treated as not opaque
    // here because it is leaving the area, so the parent's background has to be erased there.
    InvalidateControl(visible_, false);
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    // The anchor distances are recorded from the new bounds before the parent is asked to align,
    // so that the layout does not work from the distances of the old position.
    UpdateAnchorRules();
    Invalidate();
    RequestAlign();
    if (sized && !ComponentState().Contains(csLoading)) Resize();
}

// While anchorMove_ is set, UpdateAnchorRules returns at once, so bounds computed from the anchors
// do not replace the distances they were computed from. The guard resets the flag even when
// SetBounds throws.
void TControl::SetAnchoredBounds(int left, int top, int width, int height) {
    anchorMove_ = true;
    const ScopeGuard moved([this] { anchorMove_ = false; });
    SetBounds(left, top, width, height);
}

TRect TControl::ClientRect() const {
    return Rect(0, 0, width_, height_);
}

void TControl::SetClientWidth(int value) {
    SetClientSize(value, ClientHeight());
}

void TControl::SetClientHeight(int value) {
    SetClientSize(ClientWidth(), value);
}

// Keeps the difference between outer and client size. An outer width of 200 with a client width of
// 184 has 16 pixels of border, so a client width of 300 asks for 316. In the base class the two
// sizes are equal and the difference is zero. Constraints may still change the result.
void TControl::SetClientSize(int width, int height) {
    const TRect client = ClientRect();
    SetBounds(left_, top_, width_ - client.Width() + width, height_ - client.Height() + height);
}

// Adds up the offsets through the chain of parents: a control at (10, 20) in a parent whose origin
// is (100, 50) starts at (110, 70). Without parent its own position is taken as the screen
// position.
TPoint TControl::ClientOrigin() const {
    if (!parent_) return Point(left_, top_);
    const TPoint origin = parent_->ClientOrigin();
    return Point(origin.X + left_, origin.Y + top_);
}

TPoint TControl::ClientToScreen(TPoint p) const {
    const TPoint origin = ClientOrigin();
    return Point(p.X + origin.X, p.Y + origin.Y);
}

TPoint TControl::ScreenToClient(TPoint p) const {
    const TPoint origin = ClientOrigin();
    return Point(p.X - origin.X, p.Y - origin.Y);
}

// Docking also sets the anchors: the docked edge plus both edges across it, or all four for
// alClient. Other values leave the anchors alone, so going from alTop to alNone keeps left, top
// and right.
void TControl::SetAlign(TAlign value) {
    if (align_ == value) return;
    align_ = value;
    switch (value) {
        case alTop:
            anchors_ = {akLeft, akTop, akRight};
            break;
        case alBottom:
            anchors_ = {akLeft, akRight, akBottom};
            break;
        case alLeft:
            anchors_ = {akLeft, akTop, akBottom};
            break;
        case alRight:
            anchors_ = {akRight, akTop, akBottom};
            break;
        case alClient:
            anchors_ = {akLeft, akTop, akRight, akBottom};
            break;
        default:
            break;
    }
    RequestAlign();
}

// Bounds do not change here, so no layout is requested; the distances for the new set of anchors
// are taken from the current position.
void TControl::SetAnchors(TAnchors value) {
    if (anchors_ == value) return;
    anchors_ = value;
    UpdateAnchorRules();
}

// Skipped during a move made by the layout, without parent, and while loading, when the bounds and
// the parent's size may not be final yet. Loaded calls it again for the last case.
void TControl::UpdateAnchorRules() {
    if (anchorMove_ || !parent_ || ComponentState().Contains(csLoading)) return;
    const TRect client = parent_->ClientRect();
    const TAnchorRules rules = MakeAnchorRules(anchors_, BoundsRect(), TSize{client.Width(), client.Height()});
    anchorRule_ = rules.Rule;
    anchorParentSize_ = rules.ParentSize;
}

void TControl::SetAlignWithMargins(bool value) {
    if (alignWithMargins_ == value) return;
    alignWithMargins_ = value;
    RequestAlign();
}

void TControl::MarginsChanged(TObject* /*sender*/) {
    if (alignWithMargins_) RequestAlign();
}

void TControl::ConstraintsChanged(TObject* /*sender*/) {
    // Re-applies the limits to the current size.
    SetBounds(left_, top_, width_, height_);
}

// Switching it off leaves the control at its current size.
void TControl::SetAutoSize(bool value) {
    if (autoSize_ == value) return;
    autoSize_ = value;
    if (value) AdjustSize();
}

void TControl::RequestAlign() {
    if (parent_) parent_->AlignControl(this);
}

// VisibleChanging returns nothing, so only an exception from it can stop the change; that is why
// it runs before visible_ is written. The parent lays out again afterwards because a control that
// appears or disappears may affect its neighbours.
void TControl::SetVisible(bool value) {
    if (visible_ == value) return;
    VisibleChanging();
    visible_ = value;
    Perform(CM_VISIBLECHANGED, value ? 1 : 0);
    RequestAlign();
}

void TControl::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    Perform(CM_ENABLEDCHANGED);
}

namespace {

bool IsReading(const TComponent& component) {
    const TComponentState state = component.ComponentState();
    return state.Contains(csLoading) || state.Contains(csReading);
}

}  // namespace

void TControl::SetColor(TColor value) {
    if (color_ == value) return;
    color_ = value;
    parentColor_ = false;
    Perform(CM_COLORCHANGED);
}

// Switching it on makes CMParentColorChanged fetch the parent's colour; switching it off makes
// that handler return at once, so the current colour stays. While the control is being read
// nothing is fetched, since Loaded sends the same notification later.
void TControl::SetParentColor(bool value) {
    if (parentColor_ == value) return;
    parentColor_ = value;
    if (parent_ && !IsReading(*this)) Perform(CM_PARENTCOLORCHANGED);
}

// Runs for a change of font_ from any source, including a copy of the parent's font, which is why
// CMParentFontChanged has to set parentFont_ again afterwards.
void TControl::FontChanged(TObject* /*sender*/) {
    parentFont_ = false;
    Perform(CM_FONTCHANGED);
}

void TControl::SetParentFont(bool value) {
    if (parentFont_ == value) return;
    parentFont_ = value;
    if (parent_ && !IsReading(*this)) Perform(CM_PARENTFONTCHANGED);
}

// Does not assign text_ itself: WndProc stores it when WM_SETTEXT passes through, so the new text
// is in place before CM_TEXTCHANGED is sent.
void TControl::SetText(const std::u16string& value) {
    if (text_ == value) return;
    // A copy, because the handlers replace text_, which `value` may be.
    const std::u16string text = value;
    Perform(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(W(text)));
    Perform(CM_TEXTCHANGED);
}

void TControl::SetShowHint(bool value) {
    if (showHint_ != value) {
        showHint_ = value;
        Perform(CM_SHOWHINTCHANGED);
    }
    // Outside the condition, so choosing the value the control already has still detaches it from
    // the parent.
    parentShowHint_ = false;
}

void TControl::SetParentShowHint(bool value) {
    if (parentShowHint_ == value) return;
    parentShowHint_ = value;
    if (parent_ && !IsReading(*this)) Perform(CM_PARENTSHOWHINTCHANGED);
}

void TControl::SetCursor(TCursor value) {
    if (cursor_ == value) return;
    cursor_ = value;
    Perform(CM_CURSORCHANGED);
}

void TControl::SetBiDiMode(TBiDiMode value) {
    if (biDiMode_ == value) return;
    biDiMode_ = value;
    Invalidate();
}

// Alignment is mirrored in one mode only, while UseRightToLeftReading is true for every mode
// except bdLeftToRight, so a control can read right to left without being mirrored.
bool TControl::UseRightToLeftAlignment() const {
    return biDiMode_ == bdRightToLeft;
}

bool TControl::UseRightToLeftReading() const {
    return biDiMode_ != bdLeftToRight;
}

// DT_LEFT is zero, so left alignment shows only as the absence of DT_CENTER and DT_RIGHT. In
// bdRightToLeft, DT_LEFT becomes DT_RIGHT with DT_RTLREADING, DT_RIGHT loses its flag and gains
// DT_RTLREADING, and DT_CENTER stays centred.
UINT TControl::DrawTextBiDiModeFlags(UINT flags) const {
    if (UseRightToLeftAlignment()) {
        if ((flags & (DT_CENTER | DT_RIGHT)) == 0)
            flags |= DT_RIGHT;
        else if (flags & DT_RIGHT)
            flags &= ~static_cast<UINT>(DT_RIGHT);
    }
    if (UseRightToLeftReading()) flags |= DT_RTLREADING;
    return flags;
}

// Runs synchronously, without the message queue, and enters through WindowProc so that an object
// that took the entry over sees these messages too. The result is 0 unless a handler sets one.
LRESULT TControl::Perform(UINT msg, WPARAM wParam, LPARAM lParam) {
    TMessage message{msg, wParam, lParam, 0};
    WindowProc(message);
    return message.Result;
}

// Keeps the bookkeeping that must happen even when a descendant handles the message in its own
// Dispatch: double-click translation, hint tracking, the left-button state and the stored text.
void TControl::WndProc(TMessage& message) {
    if (message.Msg >= WM_MOUSEFIRST && message.Msg <= WM_MOUSELAST) {
        if (!controlStyle_.Contains(csDoubleClicks)) {
            switch (message.Msg) {
                case WM_LBUTTONDBLCLK:
                case WM_RBUTTONDBLCLK:
                case WM_MBUTTONDBLCLK:
                    // The distance from double click to press is 2 for all three buttons, so one
                    // subtraction serves them: 0x206 (right double click) becomes 0x204 (right
                    // press). It is done before the button state and Dispatch, so both treat the
                    // second press as an ordinary one.
                    message.Msg -= WM_LBUTTONDBLCLK - WM_LBUTTONDOWN;
                    break;
                default:
                    break;
            }
        }
        switch (message.Msg) {
            case WM_MOUSEMOVE:
                Application().HintMouseMessage(this, message);
                break;
            case WM_LBUTTONDOWN:
            case WM_LBUTTONDBLCLK:
                controlState_.Include(csLButtonDown);
                break;
            case WM_LBUTTONUP:
                controlState_.Exclude(csLButtonDown);
                break;
            default:
                break;
        }
    } else if (message.Msg == WM_SETTEXT) {
        // Every text change passes here, whoever handles the message afterwards.
        text_ = U(reinterpret_cast<const wchar_t*>(message.LParam));
    }
    Dispatch(message);
}

// Handlers receive the message by reference and leave their answer in Result. Notifications
// without a case here, such as CM_CURSORCHANGED and CM_SHOWHINTCHANGED, go to DefaultHandler, so a
// descendant that wants them must override Dispatch or WndProc.
void TControl::Dispatch(TMessage& message) {
    switch (message.Msg) {
        case WM_LBUTTONDOWN:
            HandleMouseButton(message, mbLeft, true, false);
            return;
        case WM_LBUTTONDBLCLK:
            HandleMouseButton(message, mbLeft, true, true);
            return;
        case WM_LBUTTONUP:
            HandleMouseButton(message, mbLeft, false, false);
            return;
        case WM_RBUTTONDOWN:
            HandleMouseButton(message, mbRight, true, false);
            return;
        case WM_RBUTTONDBLCLK:
            HandleMouseButton(message, mbRight, true, true);
            return;
        case WM_RBUTTONUP:
            HandleMouseButton(message, mbRight, false, false);
            return;
        case WM_MBUTTONDOWN:
            HandleMouseButton(message, mbMiddle, true, false);
            return;
        case WM_MBUTTONDBLCLK:
            HandleMouseButton(message, mbMiddle, true, true);
            return;
        case WM_MBUTTONUP:
            HandleMouseButton(message, mbMiddle, false, false);
            return;
        case WM_MOUSEMOVE:
            // Default processing comes before the event, as it does for the buttons; csNoStdEvents
            // suppresses only the event.
            DefaultHandler(message);
            if (!controlStyle_.Contains(csNoStdEvents))
                MouseMove(MouseKeysToShiftState(message.WParam), XFromLParam(message.LParam),
                          YFromLParam(message.LParam));
            return;
        case WM_SETTEXT:
            WMSetText(message);
            return;
        case CM_VISIBLECHANGED:
            CMVisibleChanged(message);
            return;
        case CM_ENABLEDCHANGED:
            CMEnabledChanged(message);
            return;
        case CM_COLORCHANGED:
            CMColorChanged(message);
            return;
        case CM_FONTCHANGED:
            CMFontChanged(message);
            return;
        case CM_TEXTCHANGED:
            CMTextChanged(message);
            return;
        case CM_PARENTCOLORCHANGED:
            CMParentColorChanged(message);
            return;
        case CM_PARENTFONTCHANGED:
            CMParentFontChanged(message);
            return;
        case CM_PARENTSHOWHINTCHANGED:
            CMParentShowHintChanged(message);
            return;
        case CM_MOUSEENTER:
            CMMouseEnter(message);
            return;
        case CM_MOUSELEAVE:
            CMMouseLeave(message);
            return;
        case CM_HINTSHOW:
            CMHintShow(message);
            return;
        case CM_HITTEST:
            CMHitTest(message);
            return;
        case CM_SYSCOLORCHANGE:
            CMSysColorChange(message);
            return;
        default:
            DefaultHandler(message);
            return;
    }
}

void TControl::DefaultHandler(TMessage& /*message*/) {
}

// Position and shift state are read before DefaultHandler, which may alter the message. The
// default processing and the user's handlers may free the control, so the liveness check is taken
// first and asked again before members are used. A left press raises DblClick before MouseDown,
// and a left release raises Click before MouseUp.
void TControl::HandleMouseButton(TMessage& message, TMouseButton button, bool down, bool doubleClick) {
    const TAliveCheck alive = AliveCheck();
    const TPoint pos = Point(XFromLParam(message.LParam), YFromLParam(message.LParam));
    const TShiftState shift = MouseKeysToShiftState(message.WParam);
    DefaultHandler(message);
    if (!alive) return;
    const bool stdEvents = !controlStyle_.Contains(csNoStdEvents);
    if (down) {
        if (button == mbLeft) {
            // With the capture held, the release reaches this control even if the mouse has left
            // it, so csClicked does not stay set after a drag outside.
            if (controlStyle_.Contains(csCaptureMouse)) SetMouseCapture(true);
            if (doubleClick) {
                // A double click does not set csClicked, so its release raises no second Click:
                // press, release, press, release gives Click, then DblClick, then nothing more
                // than MouseUp.
                if (controlStyle_.Contains(csClickEvents)) DblClick();
            } else if (controlStyle_.Contains(csClickEvents)) {
                controlState_.Include(csClicked);
            }
            if (!alive) return;
        }
        if (stdEvents) MouseDown(button, doubleClick ? shift + TShiftState{ssDouble} : shift, pos.X, pos.Y);
        return;
    }
    if (button == mbLeft) {
        // Released before Click, so that the click handler runs without this control holding the
        // mouse.
        if (controlStyle_.Contains(csCaptureMouse)) SetMouseCapture(false);
        if (controlState_.Contains(csClicked)) {
            // Cleared before Click, because the handler may free the control or process further
            // messages that look at the flag.
            controlState_.Exclude(csClicked);
            // Because of the capture the release may lie outside: in a control 80 wide, a release
            // at x = 200 cancels the click, though MouseUp still follows.
            if (PtInRect(ClientRect(), pos)) Click();
            if (!alive) return;
        }
    }
    if (stdEvents) MouseUp(button, shift, pos.X, pos.Y);
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
    OnMouseMove(this, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    OnMouseUp(this, button, shift, x, y);
}

void TControl::Click() {
    OnClick(this);
}

void TControl::DblClick() {
    OnDblClick(this);
}

void TControl::Resize() {
    OnResize(this);
}

bool TControl::HitTest(TPoint /*point*/) {
    return true;
}

void TControl::WMSetText(TMessage& message) {
    DefaultHandler(message);
    // Set after the default processing, so success is reported whatever that left in Result.
    message.Result = TRUE;
}

void TControl::CMVisibleChanged(TMessage& /*message*/) {
    // Passes true instead of visible_, which is already false when the control is being hidden;
    // otherwise its picture would remain on the parent. A hidden control also counts as not
    // opaque, so the background behind it is erased.
    InvalidateControl(true, visible_ && controlStyle_.Contains(csOpaque));
}

void TControl::CMEnabledChanged(TMessage& /*message*/) {
    Invalidate();
}

void TControl::CMColorChanged(TMessage& /*message*/) {
    Invalidate();
}

void TControl::CMFontChanged(TMessage& /*message*/) {
    Invalidate();
}

void TControl::CMTextChanged(TMessage& /*message*/) {
    Invalidate();
}

// A nonzero WParam means that the sender supplies the colour in LParam; with zero the parent is
// asked.
void TControl::CMParentColorChanged(TMessage& message) {
    if (!parentColor_) return;
    if (message.WParam != 0)
        SetColor(static_cast<TColor>(message.LParam));
    else if (parent_)
        SetColor(parent_->Color());
    // SetColor treats the new colour as the control's own and clears the flag; without this line
    // the control would follow the parent only once.
    parentColor_ = true;
}

void TControl::CMParentFontChanged(TMessage& message) {
    if (!parentFont_) return;
    // Here LParam carries a pointer to the font, which must stay valid during the call; its values
    // are copied into font_.
    if (message.WParam != 0)
        font_->Assign(reinterpret_cast<TFont*>(message.LParam));
    else if (parent_)
        font_->Assign(parent_->Font());
    parentFont_ = true;
}

void TControl::CMParentShowHintChanged(TMessage& /*message*/) {
    if (!parentShowHint_ || !parent_) return;
    SetShowHint(parent_->ShowHint());
    // Undoes the clearing done by SetShowHint, so later changes of the parent still arrive.
    parentShowHint_ = true;
}

// LParam zero means that the mouse entered this control itself; otherwise it names the control
// inside it where the message began. For a label on a panel, the label receives zero and the panel
// receives the label, so only the label fires OnMouseEnter here. The parents are told before the
// event runs.
void TControl::CMMouseEnter(TMessage& message) {
    if (parent_) parent_->Perform(CM_MOUSEENTER, 0, message.LParam ? message.LParam : reinterpret_cast<LPARAM>(this));
    if (message.LParam == 0) OnMouseEnter(this);
}

void TControl::CMMouseLeave(TMessage& message) {
    if (parent_) parent_->Perform(CM_MOUSELEAVE, 0, message.LParam ? message.LParam : reinterpret_cast<LPARAM>(this));
    if (message.LParam == 0) OnMouseLeave(this);
}

void TControl::CMHintShow(TMessage& /*message*/) {
}

void TControl::CMHitTest(TMessage& message) {
    // HTNOWHERE is 0, the same result as a message nobody answered.
    message.Result = HitTest(Point(XFromLParam(message.LParam), YFromLParam(message.LParam))) ? HTCLIENT : HTNOWHERE;
}

void TControl::CMSysColorChange(TMessage& /*message*/) {
    Invalidate();
}

// Does nothing until the parent's window exists, as there is nothing on screen to repaint. The
// rectangle is in the parent's client coordinates. The background is erased only if neither the
// control nor the parent is opaque, which avoids flicker where the area is painted over anyway.
void TControl::InvalidateControl(bool isVisible, bool isOpaque) {
    if (!isVisible || !parent_ || !parent_->HandleAllocated()) return;
    const RECT r{left_, top_, left_ + width_, top_ + height_};
    const bool erase = !(isOpaque || parent_->ControlStyle().Contains(csOpaque));
    InvalidateRect(parent_->Handle(), &r, erase ? TRUE : FALSE);
}

void TControl::Invalidate() {
    InvalidateControl(visible_, controlStyle_.Contains(csOpaque));
}

void TControl::Update() {
    if (parent_) parent_->Update();
}

void TControl::Repaint() {
    Invalidate();
    Update();
}

// The parent's list holds the stacking order: its end is the front and its beginning is the back.
// The control is removed first so that it is listed once.
void TControl::BringToFront() {
    if (!parent_) return;
    auto& list = parent_->controls_;
    std::erase(list, this);
    list.push_back(this);
    Invalidate();
}

void TControl::SendToBack() {
    if (!parent_) return;
    auto& list = parent_->controls_;
    std::erase(list, this);
    list.insert(list.begin(), this);
    Invalidate();
}

// Without a parent the answer is false, so the chain gives true only if an override further up
// ends it.
bool TControl::IsVisibleOnScreen() const {
    return visible_ && parent_ && parent_->IsVisibleOnScreen();
}

bool TControl::MouseCapture() const {
    return GetCaptureControl() == this;
}

// Asking to release a capture this control does not have returns here, so another control's
// capture is left alone.
void TControl::SetMouseCapture(bool value) {
    if (MouseCapture() == value) return;
    SetCaptureControl(value ? this : nullptr);
}

// New bounds are worked out before anything is changed. Scaling by 120/96, a control at 9 with
// width 25 moves to 11, and its far edge 34 becomes 43, so its width is 32. A neighbour at 34 also
// lands on 43, whereas scaling the width alone would give 31 and leave a gap.
void TControl::ChangeScale(int m, int d) {
    if (m == d || d == 0) return;
    const int x = MulDiv(left_, m, d);
    const int y = MulDiv(top_, m, d);
    // The far edges are scaled too, so that neighbours that touched still touch.
    const int w = controlStyle_.Contains(csFixedWidth) ? width_ : MulDiv(left_ + width_, m, d) - x;
    const int h = controlStyle_.Contains(csFixedHeight) ? height_ : MulDiv(top_ + height_, m, d) - y;
    // The limits must be scaled before SetBounds, or the old maximum would cut the new size down.
    // A change of limits may itself resize the control through ConstraintsChanged, which no longer
    // matters because the target bounds are already computed.
    constraints_->Scale(m, d);
    margins_->Scale(m, d);
    // An inherited font is left to the parent; setting its height here would count as the
    // control's own change and clear parentFont_.
    if (!parentFont_) font_->SetHeight(MulDiv(font_->Height(), m, d));
    SetBounds(x, y, w, h);
}

void TControl::Loaded() {
    TComponent::Loaded();
    if (parent_) {
        // The parent's values reach controls that take them once the stored values are all read.
        Perform(CM_PARENTFONTCHANGED);
        Perform(CM_PARENTCOLORCHANGED);
        Perform(CM_PARENTSHOWHINTCHANGED);
    }
    // No distances were recorded while csLoading was set, so they are taken now from the bounds
    // that were read.
    UpdateAnchorRules();
    RequestAlign();
}

// The search starts at the control itself, so a form without parent returns itself, and a form
// placed inside another returns the outermost one. If the topmost control is not a form the cast
// gives null.
TCustomForm* GetParentForm(const TControl* control) {
    if (!control) return nullptr;
    const TControl* top = control;
    while (top->Parent()) top = top->Parent();
    return dynamic_cast<TCustomForm*>(const_cast<TControl*>(top));
}

}  // namespace lx
