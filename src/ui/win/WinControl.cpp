/*
 * Ties a control object to a native window: it creates the window when needed, keeps bounds,
 * visibility and stacking in step with it, lays out and paints the children and routes messages.
 * The list controls_ holds the children in stacking order, and tabList_ holds the window controls
 * among them in tab order. UpdateControlState checks that the parents are showing, then
 * UpdateShowing creates and shows windows from there down. Dispatch hands messages to their
 * handlers, and what is left for the window ends in DefaultHandler, which calls the procedure kept
 * in defWndProc_.
 */
#include "ui/win/WinControl.h"

#include <algorithm>
#include <climits>

#include "foundation/Format.h"
#include "foundation/ScopeGuard.h"
#include "foundation/win/PaintScope.h"
#include "rtl/Errors.h"
#include "rtl/Published.h"
#include "ui/AlignLayout.h"
#include "ui/ControlText.h"
#include "ui/win/Application.h"
#include "ui/win/ControlWindows.h"
#include "ui/win/Form.h"
#include "ui/win/GdiObjects.h"
#include "ui/win/GdiResources.h"
#include "ui/win/Screen.h"
#include "ui/win/SystemColors.h"

namespace lx {

LX_PUBLISHED(TWinControl) {
}

namespace {

// While this holds, SetTabOrder and AlignControl only note what was asked, and InsertControl skips
// its notifications. Loaded catches up with the tab order, the showing state and the layout.
bool IsReading(const TComponent& component) {
    const TComponentState state = component.ComponentState();
    return state.Contains(csLoading) || state.Contains(csReading);
}

// Wheel messages lie inside the WM_MOUSEFIRST to WM_MOUSELAST range but carry screen coordinates,
// so WndProc must not use them to look for a child under the mouse.
bool IsWheelMessage(UINT msg) {
    return msg == WM_MOUSEWHEEL || msg == WM_MOUSEHWHEEL;
}

}  // namespace

TWinControl::TWinControl(TComponent* owner) : TControl(owner), brush_(std::make_unique<TBrush>()) {
    brush_->SetColor(Color());
}

// The loop over the children relies on each one leaving controls_ as it is destroyed; a window
// control does so through RemoveControl at the top of this destructor.
TWinControl::~TWinControl() {
    // Leaves the parent while this is still a window control: the parent drops it from its tab order and its
    // form takes the focus away.
    if (parent_) parent_->RemoveControl(*this);
    // Children that are still here go with their parent window.
    while (!controls_.empty()) delete controls_.back();
    // With a parent the window is already gone, because RemoveControl destroyed it; this serves a
    // control that had none.
    DestroyHandle();
}

// Asking for the handle creates the window, and through CreateParams the parents' windows as well,
// so it can throw EInvalidOperation. Code that only wants to know whether a window exists tests
// HandleAllocated.
HWND TWinControl::Handle() {
    if (!handle_) CreateHandle();
    return handle_.Get();
}

// The foreign window counts only while there is no parent control. With one, the value is stored
// but an existing window stays where it is.
void TWinControl::SetParentWindow(HWND window) {
    if (parentWindow_ == window) return;
    parentWindow_ = window;
    if (!parent_ && handle_) {
        // A top-level popup changes its owner; a child window moves to the new parent.
        if (GetWindowLongW(handle_.Get(), GWL_STYLE) & WS_CHILD)
            ::SetParent(handle_.Get(), window);
        else
            SetWindowLongPtrW(handle_.Get(), GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(window));
    }
    UpdateControlState();
}

TControl* TWinControl::Controls(int index) const {
    if (index < 0 || index >= ControlCount()) RaiseListError(SListIndexError, index);
    return controls_[static_cast<std::size_t>(index)];
}

// The point is in this window's client coordinates. A child must be visible, contain the point and
// accept it in CM_HITTEST; disabled children are passed over unless asked for. Null means the
// point belongs to the window itself.
TControl* TWinControl::ControlAtPos(TPoint point, bool allowDisabled, bool allowWinControls) const {
    const auto hits = [&](const TControl* control) {
        if (!control->Visible() || (!allowDisabled && !control->Enabled())) return false;
        if (!PtInRect(control->BoundsRect(), point)) return false;
        // The child gets the point relative to its own corner: (50, 40) over a child at (30, 10)
        // is tested as (20, 30).
        return const_cast<TControl*>(control)->Perform(
                   CM_HITTEST, 0, PointToLParam(point.X - control->Left(), point.Y - control->Top())) != 0;
    };
    // Window controls lie above the controls painted in this window.
    if (allowWinControls)
        for (auto it = controls_.rbegin(); it != controls_.rend(); ++it)
            if (dynamic_cast<TWinControl*>(*it) && hits(*it)) return *it;
    // Searched from the back, since PaintControls paints in list order and the last control
    // therefore lies on top.
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it)
        if (!dynamic_cast<TWinControl*>(*it) && hits(*it)) return *it;
    return nullptr;
}

// Walks up from the control, so a descendant at any depth counts and so does this control itself;
// null gives false.
bool TWinControl::ContainsControl(const TControl* control) const {
    for (; control; control = control->Parent())
        if (control == this) return true;
    return false;
}

void TWinControl::Broadcast(TMessage& message) {
    // A copy: a handler may add or remove controls.
    const std::vector<TControl*> children = controls_;
    for (TControl* child : children) {
        child->WindowProc(message);
        // A non-zero result means the message was taken. It stays in the message for the caller,
        // and the remaining children are not asked.
        if (message.Result != 0) return;
    }
}

void TWinControl::NotifyControls(UINT msg) {
    TMessage message{msg, 0, 0, 0};
    Broadcast(message);
}

// The parent link and both lists are complete before the first message goes out, so handlers
// already find the control in its new place.
void TWinControl::InsertControl(TControl& control) {
    control.parent_ = this;
    controls_.push_back(&control);
    auto* winControl = dynamic_cast<TWinControl*>(&control);
    if (winControl) tabList_.push_back(winControl);
    if (!IsReading(control)) {
        control.Perform(CM_PARENTCOLORCHANGED);
        control.Perform(CM_PARENTFONTCHANGED);
        control.Perform(CM_PARENTSHOWHINTCHANGED);
        control.UpdateAnchorRules();
        if (winControl)
            winControl->UpdateControlState();
        else
            control.Invalidate();
        AlignControl(&control);
    }
    // Sent with 1 once the control is in the list, while RemoveControl sends 0 before taking it
    // out, so the handler finds it listed both times.
    Perform(CM_CONTROLLISTCHANGE, 1, reinterpret_cast<LPARAM>(&control));
}

// The focus is given up and the window destroyed while the control still has its parent, since the
// way to the form leads through parent_. A control without a window needs the parent for the same
// reason, to invalidate the area it covered.
void TWinControl::RemoveControl(TControl& control) {
    Perform(CM_CONTROLLISTCHANGE, 0, reinterpret_cast<LPARAM>(&control));
    if (auto* winControl = dynamic_cast<TWinControl*>(&control)) {
        winControl->RemoveFocus(true);
        winControl->DestroyHandle();
        std::erase(tabList_, winControl);
    } else {
        control.InvalidateControl(control.Visible(), false);
    }
    std::erase(controls_, &control);
    control.parent_ = nullptr;
    if (!ComponentState().Contains(csDestroying)) Realign();
}

// The form decides where the focus goes. The flag is true when the control leaves its parent and
// false when it is only hidden or disabled.
void TWinControl::RemoveFocus(bool removing) {
    if (TCustomForm* form = GetParentForm(this)) form->DefocusControl(this, removing);
}

// --- window creation ----------------------------------------------------------------------------------------

void TWinControl::CreateParams(TCreateParams& params) {
    params = TCreateParams{};
    params.Caption = Text();
    // WS_VISIBLE is left out: the window starts hidden and CMShowingChanged shows it once its
    // children are ready.
    params.Style = WS_CHILD | WS_CLIPSIBLINGS;
    // Keeps a container from painting over the windows of its children.
    if (ControlStyle().Contains(csAcceptsControls)) params.Style |= WS_CLIPCHILDREN;
    if (!Enabled()) params.Style |= WS_DISABLED;
    if (tabStop_) params.Style |= WS_TABSTOP;
    params.X = left_;
    params.Y = top_;
    params.Width = width_;
    params.Height = height_;
    // Handle creates the parent's window if it does not exist yet, so parents come into being
    // before their children.
    params.WndParent = parent_ ? parent_->Handle() : parentWindow_;
    WNDCLASSEXW& wc = params.WindowClass;
    wc.cbSize = sizeof wc;
    wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    params.WinClassName = ClassName();
}

// Bases the window on a native class by copying its whole description, window procedure and extra
// bytes included. An unknown class name leaves params as they were, which gives a plain window.
void TWinControl::CreateSubClass(TCreateParams& params, const wchar_t* nativeClassName) {
    WNDCLASSEXW native{};
    native.cbSize = sizeof native;
    if (!GetClassInfoExW(nullptr, nativeClassName, &native)) return;
    const HINSTANCE instance = params.WindowClass.hInstance;
    params.WindowClass = native;
    // The class is registered anew for this module under WinClassName, so the native owner and
    // name must not be carried over.
    params.WindowClass.hInstance = instance;
    params.WindowClass.lpszClassName = nullptr;
    // The native class's own device-context styles do not carry over to a class of this module.
    params.WindowClass.style &= ~static_cast<UINT>(CS_OWNDC | CS_CLASSDC | CS_PARENTDC | CS_GLOBALCLASS);
}

void TWinControl::CreateWnd() {
    TCreateParams params;
    CreateParams(params);
    // The system refuses a child window without a parent; testing first gives an error that names
    // the control.
    if ((params.Style & WS_CHILD) && !params.WndParent)
        throw EInvalidOperation(Format(u"Control '%s' has no parent window", {Name()}));
    // This comes before the window is created, because the class must exist by then and the first
    // messages, which arrive during creation, already need defWndProc_.
    defWndProc_ = RegisterControlClass(params.WindowClass, params.WinClassName);
    CreateWindowHandle(params);
    if (!handle_)
        throw EInvalidOperation(
            Format(u"Cannot create the window of %s. %s", {ClassName(), SysErrorMessage(GetLastError())}));
}

// The return value is not used: messages arrive before CreateWindowExW returns, so the handle has
// to be bound during the call, for which creating names this control. CreateWnd then tests handle_
// to learn whether it worked.
void TWinControl::CreateWindowHandle(const TCreateParams& params) {
    TCreatingControl creating(*this);
    CreateWindowExW(params.ExStyle, W(params.WinClassName), W(params.Caption), params.Style, params.X, params.Y,
                    params.Width, params.Height, params.WndParent, nullptr, params.WindowClass.hInstance, params.Param);
}

void TWinControl::CreateHandle() {
    if (handle_) return;
    CreateWnd();
    if (parent_) {
        // Stack the window among its siblings in the order of the parent's list: later controls lie above.
        HWND after = HWND_TOP;
        // The window goes directly below the next later sibling that has one. With A, B and C in
        // the list and windows for A and C, a new B is placed after C and so lies between them.
        // Without such a sibling it goes on top.
        const auto self = std::find(parent_->controls_.begin(), parent_->controls_.end(), this);
        for (auto it = self == parent_->controls_.end() ? self : self + 1; it != parent_->controls_.end(); ++it)
            if (auto* sibling = dynamic_cast<TWinControl*>(*it); sibling && sibling->handle_) {
                after = sibling->handle_.Get();
                break;
            }
        SetWindowPos(handle_.Get(), after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    // A new window starts with the system's font, so the control's own is sent each time.
    Perform(WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle(*Font())), 0);
    // A native control may choose another size than it was given, so the fields take over what the
    // window really got.
    UpdateBounds();
}

void TWinControl::DestroyHandle() {
    if (!handle_) return;
    // Destroying this window would take the child windows with it. Going through the children
    // first lets each run its own DestroyWnd while its window still exists.
    for (TControl* child : controls_)
        if (auto* winControl = dynamic_cast<TWinControl*>(child)) winControl->DestroyHandle();
    DestroyWnd();
}

void TWinControl::DestroyWnd() {
    DestroyWindowHandle();
}

void TWinControl::DestroyWindowHandle() {
    SetControlState(ControlState() + TControlState{csDestroyingHandle});
    // The handle stays valid while the window receives its last messages; WM_NCDESTROY lets it go.
    if (handle_) DestroyWindow(handle_.Get());
    // WMNCDestroy has normally done this already; repeating it leaves the fields clear in either
    // case.
    handle_.Release();
    showing_ = false;
    SetControlState(ControlState() - TControlState{csDestroyingHandle});
}

// A new window is made only if the parents are showing; otherwise it waits until it is needed. The
// child windows are destroyed and rebuilt along with it. Without a window there is nothing to do,
// as the next CreateParams reads the current values anyway.
void TWinControl::RecreateWnd() {
    if (!handle_) return;
    SetControlState(ControlState() + TControlState{csRecreating});
    const ScopeGuard recreated([this] { SetControlState(ControlState() - TControlState{csRecreating}); });
    DestroyHandle();
    UpdateControlState();
}

// An ancestor that is not showing ends the walk: when it is shown, its own UpdateShowing comes
// down to this control. The topmost control must be a showable top-level window, or this control
// itself inside a foreign parent window.
void TWinControl::UpdateControlState() {
    const TWinControl* top = this;
    for (const TWinControl* p = parent_; p; p = p->parent_) {
        if (!p->showing_) return;
        top = p;
    }
    if (top->IsTopLevelShowable() || (top == this && parentWindow_)) UpdateShowing();
}

// The window is created before those of the children, which need it as parent, but shown after
// them, so the whole group appears at once. A hidden control gets no window here, and one that it
// already has is kept and only hidden.
void TWinControl::UpdateShowing() {
    const bool show = Visible() && !ControlState().Contains(csReadingState);
    if (show) {
        if (!handle_) CreateHandle();
        const std::vector<TWinControl*> children = tabList_;
        for (TWinControl* child : children) child->UpdateShowing();
    }
    if (handle_ && showing_ != show) {
        showing_ = show;
        // If the handler throws, showing_ goes back to its old value, so a later call sees the
        // difference and tries again.
        ScopeGuard undo([this, show] { showing_ = !show; });
        Perform(CM_SHOWINGCHANGED);
        undo.Dismiss();
    }
}

// SetWindowPos can show the window without activating it or changing its place in the stack.
void TWinControl::CMShowingChanged(TMessage& /*message*/) {
    SetWindowPos(
        handle_.Get(), nullptr, 0, 0, 0, 0,
        SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | (showing_ ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

// The window is the authority on its bounds, and the fields are a copy that stays valid when there
// is no window. Native controls and the user can both change the window without going through
// SetBounds.
void TWinControl::UpdateBounds() {
    if (!handle_) return;
    RECT r{};
    if (IsIconic(handle_.Get())) {
        // A minimised window sits far off the screen; its bounds are the ones it will be restored to.
        WINDOWPLACEMENT placement{};
        placement.length = sizeof placement;
        GetWindowPlacement(handle_.Get(), &placement);
        r = placement.rcNormalPosition;
    } else {
        // The rectangle comes in screen coordinates, but a child's fields are relative to its
        // parent's client area. With the parent's client corner at (100, 200), a child window at
        // (130, 210) gets Left 30 and Top 10.
        GetWindowRect(handle_.Get(), &r);
        if (GetWindowLongW(handle_.Get(), GWL_STYLE) & WS_CHILD)
            MapWindowPoints(nullptr, GetParent(handle_.Get()), reinterpret_cast<POINT*>(&r), 2);
    }
    if (r.left == left_ && r.top == top_ && r.right - r.left == width_ && r.bottom - r.top == height_) return;
    left_ = r.left;
    top_ = r.top;
    width_ = r.right - r.left;
    height_ = r.bottom - r.top;
    // The distances that anchors hold on to belong to the old bounds and must be taken again.
    UpdateAnchorRules();
}

// --- bounds and layout --------------------------------------------------------------------------------------

void TWinControl::SetBounds(int left, int top, int width, int height) {
    // The limits are applied first, so a request that they reduce to the present size counts as no
    // change.
    ConstrainedResize(width, height);
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
    if (handle_ && !IsIconic(handle_.Get())) {
        // The window reports what it took through WM_SIZE and WM_MOVE, which update the fields.
        SetWindowPos(handle_.Get(), nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
        UpdateBounds();
    } else {
        // No WM_SIZE with the new size comes in this case, so the layout and the Resize event that
        // WMSize would bring are done here. The comparison has to precede the assignments.
        const bool sized = width != width_ || height != height_;
        left_ = left;
        top_ = top;
        width_ = width;
        height_ = height;
        UpdateAnchorRules();
        if (handle_) {
            WINDOWPLACEMENT placement{};
            placement.length = sizeof placement;
            GetWindowPlacement(handle_.Get(), &placement);
            placement.rcNormalPosition = RECT{left, top, left + width, top + height};
            SetWindowPlacement(handle_.Get(), &placement);
        }
        if (sized) {
            Realign();
            if (!ComponentState().Contains(csLoading)) Resize();
        }
    }
    RequestAlign();
}

TRect TWinControl::ClientRect() const {
    if (handle_) {
        RECT r{};
        GetClientRect(handle_.Get(), &r);
        return Rect(r.left, r.top, r.right, r.bottom);
    }
    return TControl::ClientRect();
}

TPoint TWinControl::ClientOrigin() const {
    if (handle_) {
        POINT p{0, 0};
        ::ClientToScreen(handle_.Get(), &p);
        return Point(p.x, p.y);
    }
    return TControl::ClientOrigin();
}

// Calls nest and each needs its EnableAlign. Above zero, AlignControl only sets csAlignmentNeeded,
// and the last EnableAlign turns any number of such requests into one layout.
void TWinControl::DisableAlign() {
    ++alignLevel_;
}

void TWinControl::EnableAlign() {
    if (--alignLevel_ == 0 && ControlState().Contains(csAlignmentNeeded)) Realign();
}

void TWinControl::Realign() {
    AlignControl(nullptr);
}

// Lays out the children now, or notes that it is needed while alignment is disabled or the control
// is loading. A control given here is passed on to the layout as the one that asked; null stands
// for no particular one.
void TWinControl::AlignControl(TControl* control) {
    if (ComponentState().Contains(csDestroying)) return;
    if (alignLevel_ != 0 || IsReading(*this)) {
        SetControlState(ControlState() + TControlState{csAlignmentNeeded});
        return;
    }
    // Placing children changes their bounds, which asks for alignment again; the raised level
    // turns these requests into a flag instead of a recursion. The flag must be cleared before
    // EnableAlign, or that would start the next pass.
    DisableAlign();
    const ScopeGuard aligned([this] {
        // Requests made by the children while they were placed are answered by this pass.
        SetControlState(ControlState() - TControlState{csAlignmentNeeded});
        EnableAlign();
    });
    TRect client = ClientRect();
    AlignControls(control, client);
}

// Places the docked children first and the anchored ones after them. On return rect holds what
// AlignChildren left of the client area.
void TWinControl::AlignControls(TControl* control, TRect& rect) {
    AdjustClientRect(rect);
    std::vector<TControl*> docked;
    std::vector<TAlignedChild> items;
    std::ptrdiff_t leader = -1;
    for (TControl* child : controls_) {
        if (!child->Visible() || child->Align() == alNone || child->Align() == alCustom) continue;
        // The leader is an index into docked and items, which grow together so that one index fits
        // both. It stays -1 when the control is null or not docked.
        if (child == control) leader = static_cast<std::ptrdiff_t>(docked.size());
        docked.push_back(child);
        const TMargins& m = *child->Margins();
        items.push_back(TAlignedChild{child->Align(), child->BoundsRect(),
                                      Rect(m.Left(), m.Top(), m.Right(), m.Bottom()), child->AlignWithMargins()});
    }
    // A child may take other bounds than proposed, for example because of its size limits.
    // Returning the real ones lets the rest be laid out around them.
    rect = AlignChildren(items, rect, leader, [&](std::size_t i, const TRect& proposed) {
        docked[i]->SetAnchoredBounds(proposed.Left, proposed.Top, proposed.Width(), proposed.Height());
        return docked[i]->BoundsRect();
    });
    const TRect client = ClientRect();
    const TSize size{client.Width(), client.Height()};
    // Anchored children are measured against the full client size, not the remainder after
    // docking. Those with default anchors keep their place and are skipped.
    for (TControl* child : controls_) {
        if (child->Align() != alNone || child->Anchors() == kDefaultAnchors) continue;
        const TRect bounds = ApplyAnchors(child->Anchors(), TAnchorRules{child->anchorRule_, child->anchorParentSize_},
                                          child->BoundsRect(), size);
        child->SetAnchoredBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    }
}

// The children are scaled before the control itself, with layout held back so that no pass mixes
// scaled and unscaled sizes. Equal m and d change nothing, and a d of 0 is ignored.
void TWinControl::ChangeScale(int m, int d) {
    if (m == d || d == 0) return;
    DisableAlign();
    const ScopeGuard enableAlign([this] { EnableAlign(); });
    const std::vector<TControl*> children = controls_;
    for (TControl* child : children) child->ChangeScale(m, d);
    TControl::ChangeScale(m, d);
}

void TWinControl::ScaleBy(int m, int d) {
    ChangeScale(m, d);
}

// --- tab order and focus ------------------------------------------------------------------------------------

int TWinControl::TabOrder() const {
    if (pendingTabOrder_ >= 0 && IsReading(*this)) return pendingTabOrder_;
    if (!parent_) return -1;
    const auto& list = parent_->tabList_;
    const auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TWinControl::SetTabOrder(int value) {
    if (IsReading(*this)) {
        pendingTabOrder_ = value;
        return;
    }
    UpdateTabOrder(value);
}

// The control is taken out before the value is clamped, so the value is its final index. Moving B
// to 2 in A, B, C, D leaves A, C, D and then gives A, C, B, D; a value of 10 would be clamped to
// 3.
void TWinControl::UpdateTabOrder(int value) {
    if (!parent_) return;
    auto& list = parent_->tabList_;
    const auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    const int count = static_cast<int>(list.size());
    value = std::clamp(value, 0, count);
    list.insert(list.begin() + value, this);
}

// With pending orders 2, none and 0 the third control comes first, then the first, then the one
// without an order, which sorts as INT_MAX.
void TWinControl::FixupTabList() {
    // Stored tab orders decide; controls without one keep their reading order after them.
    std::stable_sort(tabList_.begin(), tabList_.end(), [](const TWinControl* a, const TWinControl* b) {
        const int ka = a->pendingTabOrder_ >= 0 ? a->pendingTabOrder_ : INT_MAX;
        const int kb = b->pendingTabOrder_ >= 0 ? b->pendingTabOrder_ : INT_MAX;
        return ka < kb;
    });
    // From here on the position in the list is the tab order.
    for (TWinControl* child : tabList_) child->pendingTabOrder_ = -1;
}

void TWinControl::SetTabStop(bool value) {
    if (tabStop_ == value) return;
    tabStop_ = value;
    // The live window's style is changed in place; for a later window CreateParams sets it from
    // tabStop_.
    if (handle_) {
        LONG style = GetWindowLongW(handle_.Get(), GWL_STYLE);
        style = value ? (style | WS_TABSTOP) : (style & ~static_cast<LONG>(WS_TABSTOP));
        SetWindowLongW(handle_.Get(), GWL_STYLE, style);
    }
    Perform(CM_TABSTOPCHANGED);
}

// Each control is followed by its own descendants: A with children A1 and A2, then B, gives A, A1,
// A2, B.
void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) const {
    for (TWinControl* child : tabList_) {
        list.push_back(child);
        child->GetTabOrderList(list);
    }
}

TWinControl* TWinControl::FindNextControl(TWinControl* current, bool goForward, bool checkTabStop,
                                          bool checkParent) const {
    std::vector<TWinControl*> list;
    GetTabOrderList(list);
    const int count = static_cast<int>(list.size());
    if (count == 0) return nullptr;
    const auto found = std::find(list.begin(), list.end(), current);
    // An unknown or null current control starts one step outside, so that the first candidate is
    // the first control going forward and the last one going back.
    int index = found == list.end() ? (goForward ? count - 1 : 0) : static_cast<int>(found - list.begin());
    // Every control once, the current one last, so that a lone control keeps the focus.
    for (int step = 0; step < count; ++step) {
        // Wraps at both ends. Adding count before subtracting 1 keeps the index from going
        // negative: from 0 of 3 it becomes 2.
        index = goForward ? (index + 1) % count : (index + count - 1) % count;
        TWinControl* candidate = list[static_cast<std::size_t>(index)];
        if (candidate->CanFocus() && (!checkTabStop || candidate->TabStop()) &&
            (!checkParent || candidate->Parent() == this))
            return candidate;
    }
    return nullptr;
}

// When tab stops count, controls at any depth are candidates; when they do not, the search stays
// among the direct children.
void TWinControl::SelectNext(TWinControl* current, bool goForward, bool checkTabStop) {
    if (TWinControl* next = FindNextControl(current, goForward, checkTabStop, !checkTabStop)) next->SetFocus();
}

bool TWinControl::CanFocus() const {
    // Visible and enabled up to the form (whose own visibility does not matter: it may show later) or up to a
    // foreign parent window.
    for (const TWinControl* control = this; control; control = control->parent_) {
        if (control != this && dynamic_cast<const TCustomForm*>(control)) return true;
        if (!control->Visible() || !control->Enabled()) return false;
        // The top was reached without meeting a form, so only a foreign parent window can make the
        // focus possible.
        if (!control->parent_) return control->parentWindow_ != nullptr;
    }
    return false;
}

bool TWinControl::Focused() const {
    return handle_ && GetFocus() == handle_.Get();
}

// Within a form the request goes to the form, which keeps track of the focused control. The system
// is asked directly only for a control in a foreign window, and only if it has a window already.
void TWinControl::SetFocus() {
    if (TCustomForm* form = GetParentForm(this))
        form->FocusControl(this);
    else if (parentWindow_ && handle_)
        ::SetFocus(handle_.Get());
}

// An opaque control promises to cover its whole area, which contradicts letting the parent show
// through, so turning this on drops csOpaque. Turning it off does not put csOpaque back.
void TWinControl::SetParentBackground(bool value) {
    if (ParentBackground() == value) return;
    TControlStyle style = ControlStyle();
    if (value)
        style = style + TControlStyle{csParentBackground} - TControlStyle{csOpaque};
    else
        style = style - TControlStyle{csParentBackground};
    SetControlStyle(style);
    Invalidate();
}

// --- painting -----------------------------------------------------------------------------------------------

void TWinControl::Invalidate() {
    // An opaque control covers everything itself, so erasing first would only cause flicker.
    if (handle_) InvalidateRect(handle_.Get(), nullptr, ControlStyle().Contains(csOpaque) ? FALSE : TRUE);
}

void TWinControl::Update() {
    if (handle_) UpdateWindow(handle_.Get());
}

void TWinControl::Repaint() {
    if (handle_)
        RedrawWindow(handle_.Get(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// Lets the native procedure paint into the given DC. Going through Perform instead would lead back
// to WMPaint and from there to this method without end.
void TWinControl::PaintWindow(HDC dc) {
    TMessage message{WM_PAINT, reinterpret_cast<WPARAM>(dc), 0, 0};
    DefaultHandler(message);
}

// Paints the controls without a window from first upwards, or all of them for null. Controls with
// a window are left out because they receive their own WM_PAINT.
void TWinControl::PaintControls(HDC dc, TControl* first) {
    auto it = controls_.begin();
    if (first) it = std::find(controls_.begin(), controls_.end(), first);
    const std::vector<TControl*> children(it, controls_.end());
    for (TControl* child : children) {
        if (dynamic_cast<TWinControl*>(child) || !child->Visible()) continue;
        const RECT bounds{child->Left(), child->Top(), child->Left() + child->Width(), child->Top() + child->Height()};
        if (!RectVisible(dc, &bounds)) continue;
        TSavedDC saved(dc);
        POINT origin{};
        GetWindowOrgEx(dc, &origin);
        // Moves the origin so that the child paints from (0, 0): for a child at (30, 10) an origin
        // of (0, 0) becomes (-30, -10). The clip rectangle set next is in these new coordinates,
        // so the order matters; saved undoes both before the next child.
        SetWindowOrgEx(dc, origin.x - child->Left(), origin.y - child->Top(), nullptr);
        IntersectClipRect(dc, 0, 0, child->Width(), child->Height());
        child->Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
    }
}

// Paints the window and then the controls that lie in it without a window of their own. A DC in
// WParam is painted into as it is; otherwise a paint scope is opened for the window.
void TWinControl::PaintHandler(TMessage& message) {
    HDC dc = reinterpret_cast<HDC>(message.WParam);
    std::unique_ptr<TPaintScope> scope;
    if (!dc) {
        scope = std::make_unique<TPaintScope>(handle_.Get());
        dc = scope->Get();
    }
    bool hasGraphicChildren = false;
    {
        // The saved state must be restored before PaintControls runs, or the excluded areas would
        // cut away the very controls they were kept free for.
        TSavedDC saved(dc);
        // Opaque children paint their whole rectangle; the window need not paint below them.
        for (TControl* child : controls_) {
            if (dynamic_cast<TWinControl*>(child) || !child->Visible()) continue;
            hasGraphicChildren = true;
            if (child->ControlStyle().Contains(csOpaque))
                ExcludeClipRect(dc, child->Left(), child->Top(), child->Left() + child->Width(),
                                child->Top() + child->Height());
        }
        PaintWindow(dc);
    }
    if (hasGraphicChildren) PaintControls(dc, nullptr);
}

void TWinControl::WMPaint(TMessage& message) {
    // A purely native control with only window children can leave painting to its own procedure.
    // Custom painting or a child without a window needs PaintHandler.
    const bool ownPainting = ControlState().Contains(csCustomPaint) ||
                             std::any_of(controls_.begin(), controls_.end(),
                                         [](TControl* c) { return dynamic_cast<TWinControl*>(c) == nullptr; });
    // A given DC means painting into someone else's surface, among others the buffer filled
    // further down, so no second buffer is set up.
    if (message.WParam != 0) {
        PaintHandler(message);
        return;
    }
    if (!doubleBuffered_ || ControlState().Contains(csPaintCopy)) {
        if (ownPainting)
            PaintHandler(message);
        else
            DefaultHandler(message);
        return;
    }
    // Painted into a bitmap first and copied at once: the window never shows a half-painted state.
    TPaintScope scope(handle_.Get());
    const TRect client = ClientRect();
    // At least 1 by 1, because for a zero width or height GDI would return a monochrome bitmap.
    TGdiObject<HBITMAP> bitmap(
        CreateCompatibleBitmap(scope.Get(), std::max(1, client.Width()), std::max(1, client.Height())));
    TMemoryDC memory(scope.Get());
    // Without the memory for a buffer the control is painted straight to the window, which may
    // flicker but still shows it.
    if (!bitmap || !memory) {
        PaintWindow(scope.Get());
        PaintControls(scope.Get(), nullptr);
        return;
    }
    {
        TSelectObject select(memory.Get(), bitmap.Get());
        const auto dc = reinterpret_cast<WPARAM>(memory.Get());
        // The same DC in both parameters tells WMEraseBkgnd that this is the control's own buffer.
        Perform(WM_ERASEBKGND, dc, static_cast<LPARAM>(dc));
        Perform(WM_PAINT, dc, 0);
        // Only the area that needs painting is copied. The buffer uses client coordinates, so
        // source and target corners are the same.
        const RECT& area = scope.Area();
        BitBlt(scope.Get(), area.left, area.top, area.right - area.left, area.bottom - area.top, memory.Get(),
               area.left, area.top, SRCCOPY);
    }
}

void TWinControl::WMEraseBkgnd(TMessage& message) {
    HDC dc = reinterpret_cast<HDC>(message.WParam);
    // A double-buffered control erases only into its own buffer (the same DC in both parameters).
    const bool ownBuffer = message.WParam == static_cast<WPARAM>(message.LParam);
    if (!doubleBuffered_ || ownBuffer) {
        // With a parent background the parent paints into this DC; otherwise the area is filled
        // with the control's brush, which follows its colour.
        if (ParentBackground() && parent_) {
            DrawParentBackground(dc);
        } else {
            const TRect client = ClientRect();
            const RECT r{client.Left, client.Top, client.Right, client.Bottom};
            FillRect(dc, &r, BrushHandle(*brush_));
        }
    }
    // Reported as erased even when a double-buffered control did nothing, since WMPaint erases
    // into the buffer later.
    message.Result = 1;
}

// Has the parent paint itself into this control's DC, shifted so that the part beneath the control
// lands in it. For a control at (30, 10) the parent's point (30, 10) falls on the control's (0,
// 0).
void TWinControl::DrawParentBackground(HDC dc) {
    if (!parent_ || !parent_->HandleAllocated() || !handle_) return;
    TSavedDC saved(dc);
    POINT origin{0, 0};
    MapWindowPoints(handle_.Get(), parent_->Handle(), &origin, 1);
    OffsetWindowOrgEx(dc, origin.x, origin.y, nullptr);
    const auto wParam = reinterpret_cast<WPARAM>(dc);
    // The DC is passed twice so that a double-buffered parent erases too; it would skip an
    // ordinary request. The print message then adds what the parent paints on its background.
    parent_->Perform(WM_ERASEBKGND, wParam, static_cast<LPARAM>(wParam));
    parent_->Perform(WM_PRINTCLIENT, wParam, PRF_CLIENT);
}

// Paints the client area into a DC given by the caller. The flag csPrintClient is set for that
// time only. Child windows are not drawn, as PaintControls passes over them.
void TWinControl::WMPrintClient(TMessage& message) {
    if ((message.LParam & PRF_CLIENT) == 0) {
        DefaultHandler(message);
        return;
    }
    SetControlState(ControlState() + TControlState{csPrintClient});
    const ScopeGuard printed([this] { SetControlState(ControlState() - TControlState{csPrintClient}); });
    TMessage paint{WM_PAINT, message.WParam, 0, 0};
    PaintHandler(paint);
}

// --- messages -----------------------------------------------------------------------------------------------

void TWinControl::WndProc(TMessage& message) {
    if (message.Msg >= WM_MOUSEFIRST && message.Msg <= WM_MOUSELAST && !IsWheelMessage(message.Msg)) {
        // The control under the mouse is told first that the mouse entered it, then what the mouse did. Both
        // run user events, which may free this control (and its form) before it looks at itself again.
        const TAliveCheck alive = AliveCheck();
        Application().UpdateMouseControl();
        if (!alive) return;
        // A control without a window gets the mouse message through its parent's window. If it
        // leaves the result at 0, the system's default handling follows with the original
        // coordinates, which for example turns a released right button into WM_CONTEXTMENU.
        if (IsControlMouseMsg(message)) {
            if (alive && message.Result == 0 && handle_)
                DefWindowProcW(handle_.Get(), message.Msg, message.WParam, message.LParam);
            return;
        }
    }
    TControl::WndProc(message);
}

// Passes a mouse message on to a child without a window and says whether there was one. The result
// of the child's handler is left in the message.
bool TWinControl::IsControlMouseMsg(TMessage& message) {
    TControl* control = nullptr;
    // While this window holds the capture, the mouse position does not choose the target: messages
    // go to the captured child, or to the window itself if the capture is its own.
    if (handle_ && GetCapture() == handle_.Get()) {
        TControl* captured = GetCaptureControl();
        if (captured && captured->Parent() == this) control = captured;
    } else {
        control = ControlAtPos(Point(XFromLParam(message.LParam), YFromLParam(message.LParam)), false);
    }
    if (!control) return false;
    // During a capture the mouse may be outside the child, so these can be negative: a mouse at 5
    // over a child at 30 gives -25.
    const int x = XFromLParam(message.LParam) - control->Left();
    const int y = YFromLParam(message.LParam) - control->Top();
    message.Result = control->Perform(message.Msg, message.WParam, PointToLParam(x, y));
    return true;
}

// Messages without a case here go on to TControl::Dispatch. A handler that wants the native
// behaviour as well must call DefaultHandler itself.
void TWinControl::Dispatch(TMessage& message) {
    switch (message.Msg) {
        case WM_PAINT:
            WMPaint(message);
            return;
        case WM_ERASEBKGND:
            WMEraseBkgnd(message);
            return;
        case WM_PRINTCLIENT:
            WMPrintClient(message);
            return;
        case WM_SETCURSOR:
            WMSetCursor(message);
            return;
        case WM_SETFOCUS:
            WMSetFocus(message);
            return;
        case WM_KILLFOCUS:
            WMKillFocus(message);
            return;
        case WM_SIZE:
            WMSize(message);
            return;
        case WM_MOVE:
            WMMove(message);
            return;
        case WM_WINDOWPOSCHANGED:
            WMWindowPosChanged(message);
            return;
        case WM_NCDESTROY:
            WMNCDestroy(message);
            return;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            WMKeyDown(message);
            return;
        case WM_KEYUP:
        case WM_SYSKEYUP:
            WMKeyUp(message);
            return;
        case WM_CHAR:
            WMChar(message);
            return;
        case WM_MOUSEMOVE:
            WMMouseMove(message);
            return;
        case WM_MOUSELEAVE:
            WMMouseLeave(message);
            return;
        case WM_UPDATEUISTATE:
            WMUpdateUIState(message);
            return;
        case WM_CAPTURECHANGED:
            // The parameter names the window that gains the capture; only if it is another one has
            // this control lost it.
            if (reinterpret_cast<HWND>(message.LParam) != handle_.Get()) ForgetCaptureControl(this);
            DefaultHandler(message);
            return;
        // Native controls send these to their parent window. WMReflected returns them to the
        // control they came from, where they arrive as CN_ messages.
        case WM_COMMAND:
        case WM_NOTIFY:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC:
        case WM_DRAWITEM:
        case WM_MEASUREITEM:
        case WM_DELETEITEM:
        case WM_COMPAREITEM:
        case WM_HSCROLL:
        case WM_VSCROLL:
        case WM_VKEYTOITEM:
        case WM_CHARTOITEM:
            WMReflected(message);
            return;
        case CN_CTLCOLORBTN:
        case CN_CTLCOLORDLG:
        case CN_CTLCOLOREDIT:
        case CN_CTLCOLORLISTBOX:
        case CN_CTLCOLORMSGBOX:
        case CN_CTLCOLORSCROLLBAR:
        case CN_CTLCOLORSTATIC:
            CNCtlColor(message);
            return;
        case CN_KEYDOWN:
        case CN_SYSKEYDOWN:
            CNKeyDown(message);
            return;
        case CN_CHAR:
            CNChar(message);
            return;
        case CN_SYSCHAR:
            CNSysChar(message);
            return;
        case CM_SHOWINGCHANGED:
            CMShowingChanged(message);
            return;
        case CM_SHOWHINTCHANGED:
            CMShowHintChanged(message);
            return;
        case CM_DIALOGKEY:
            CMDialogKey(message);
            return;
        case CM_DIALOGCHAR:
            CMDialogChar(message);
            return;
        case CM_FOCUSCHANGED:
            CMFocusChanged(message);
            return;
        case CM_ENTER:
            CMEnter(message);
            return;
        case CM_EXIT:
            CMExit(message);
            return;
        case CM_CURSORCHANGED:
            CMCursorChanged(message);
            return;
        default:
            TControl::Dispatch(message);
            return;
    }
}

// Hands a message to the procedure the window class had by itself, or to the base class when there
// is no window. The upper limit takes in the system messages below 0x400 in their reflected form.
void TWinControl::DefaultHandler(TMessage& message) {
    if (!handle_) {
        TControl::DefaultHandler(message);
        return;
    }
    // The library's own notifications mean nothing to the window's procedure.
    if (message.Msg >= CM_BASE && message.Msg <= CN_BASE + 0x3FF) return;
    // CallWindowProcW is needed because the saved procedure of a native class may be a special
    // handle instead of a plain function address.
    message.Result = CallWindowProcW(defWndProc_, handle_.Get(), message.Msg, message.WParam, message.LParam);
}

// Finds the child window a notification is about, which each kind of message stores in a different
// place, and gives the message back to that child. Menu commands carry no window in lParam and so
// end in DefaultHandler, as do windows that belong to no control.
void TWinControl::WMReflected(TMessage& message) {
    HWND child = nullptr;
    switch (message.Msg) {
        case WM_NOTIFY:
            child = reinterpret_cast<NMHDR*>(message.LParam)->hwndFrom;
            break;
        case WM_DRAWITEM:
            child = reinterpret_cast<DRAWITEMSTRUCT*>(message.LParam)->hwndItem;
            break;
        // This message names only the control's id, so the window has to be looked up.
        case WM_MEASUREITEM:
            child = GetDlgItem(handle_.Get(),
                               static_cast<int>(reinterpret_cast<MEASUREITEMSTRUCT*>(message.LParam)->CtlID));
            break;
        case WM_DELETEITEM:
            child = reinterpret_cast<DELETEITEMSTRUCT*>(message.LParam)->hwndItem;
            break;
        case WM_COMPAREITEM:
            child = reinterpret_cast<COMPAREITEMSTRUCT*>(message.LParam)->hwndItem;
            break;
        default:
            child = reinterpret_cast<HWND>(message.LParam);
            break;
    }
    if (child && child != handle_.Get()) {
        if (TWinControl* control = FindControl(child)) {
            // The child's answer becomes this window's answer to the system, which is how the
            // child supplies, say, its own colour brush.
            message.Result = control->Perform(CN_BASE + message.Msg, message.WParam, message.LParam);
            return;
        }
    }
    DefaultHandler(message);
}

void TWinControl::CNCtlColor(TMessage& message) {
    HDC dc = reinterpret_cast<HDC>(message.WParam);
    SetTextColor(dc, ColorToColorRef(Font()->Color()));
    SetBkColor(dc, ColorToColorRef(brush_->Color()));
    // The system paints with this brush but does not take it over; it stays with brush_.
    message.Result = reinterpret_cast<LRESULT>(BrushHandle(*brush_));
}

// The cursor of the whole screen comes first, then that of the control without a window under the
// mouse, then this control's own. Outside the client area the default handler runs, which shows
// the resize arrows on borders.
void TWinControl::WMSetCursor(TMessage& message) {
    if (reinterpret_cast<HWND>(message.WParam) == handle_.Get() && LOWORD(message.LParam) == HTCLIENT) {
        TCursor cursor = Screen().Cursor();
        if (cursor == crDefault) {
            POINT p{};
            GetCursorPos(&p);
            const TControl* control = ControlAtPos(ScreenToClient(Point(p.x, p.y)), false);
            cursor = control && control->Cursor() != crDefault ? control->Cursor() : Cursor();
        }
        if (cursor != crDefault) {
            ::SetCursor(Screen().Cursors(cursor));
            // Stops the search here; otherwise the default handling would set a cursor of its own.
            message.Result = 1;
            return;
        }
    }
    DefaultHandler(message);
}

// The system asks for a cursor only when the mouse moves, so a change under a resting mouse is
// applied at once. During a capture the cursor is left alone.
void TWinControl::CMCursorChanged(TMessage& /*message*/) {
    if (!handle_ || GetCapture()) return;
    POINT p{};
    GetCursorPos(&p);
    if (WindowFromPoint(p) == handle_.Get()) Perform(WM_SETCURSOR, reinterpret_cast<WPARAM>(handle_.Get()), HTCLIENT);
}

// The form learns of focus changes that came from the system, such as a click into a native
// control. While csFocusing is set it is not told.
void TWinControl::WMSetFocus(TMessage& message) {
    DefaultHandler(message);
    if (ControlState().Contains(csFocusing)) return;
    if (TCustomForm* form = GetParentForm(this)) form->SetFocusedControl(this);
}

void TWinControl::WMKillFocus(TMessage& message) {
    DefaultHandler(message);
}

// The fields are updated first, because both the layout and the Resize event read the new size
// from them.
void TWinControl::WMSize(TMessage& message) {
    UpdateBounds();
    DefaultHandler(message);
    // A minimised window has no client area; its children keep their places for the restore.
    if (message.WParam == SIZE_MINIMIZED) return;
    Realign();
    if (!ComponentState().Contains(csLoading)) Resize();
}

void TWinControl::WMMove(TMessage& message) {
    UpdateBounds();
    DefaultHandler(message);
}

// The message must reach the default procedure, since that is what sends WM_SIZE and WM_MOVE.
// Without them the bounds and layout would no longer follow the window.
void TWinControl::WMWindowPosChanged(TMessage& message) {
    DefaultHandler(message);
}

// The last message of a window, also when the system destroys it together with its parent. The
// default handler still needs handle_, so the binding is undone only afterwards, with the value
// kept in window.
void TWinControl::WMNCDestroy(TMessage& message) {
    HWND window = handle_.Get();
    DefaultHandler(message);
    UnbindControl(window);
    handle_.Release();
    showing_ = false;
    trackingMouse_ = false;
}

void TWinControl::WMMouseMove(TMessage& message) {
    if (!trackingMouse_ && handle_) {
        // Asks for WM_MOUSELEAVE, so that leaving to another program's window is noticed too.
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, handle_.Get(), 0};
        // One request lasts until the mouse leaves. If it fails the flag stays false and the next
        // move tries again.
        trackingMouse_ = TrackMouseEvent(&track) != FALSE;
    }
    TControl::Dispatch(message);
}

void TWinControl::WMMouseLeave(TMessage& message) {
    trackingMouse_ = false;
    Application().UpdateMouseControl();
    DefaultHandler(message);
}

void TWinControl::WMUpdateUIState(TMessage& message) {
    DefaultHandler(message);
    // Controls painted in this window draw their accelerator underlines and focus marks by the new state.
    if (HIWORD(message.WParam) & (UISF_HIDEACCEL | UISF_HIDEFOCUS))
        for (TControl* child : controls_)
            if (!dynamic_cast<TWinControl*>(child)) child->Invalidate();
}

// With KeyPreview the form sees the key before the control. Handlers get the key by reference: 0
// swallows it and another value replaces it for the native control. A handler may also free this
// control, so alive is tested before any member is touched again.
void TWinControl::WMKeyDown(TMessage& message) {
    auto key = static_cast<std::uint16_t>(message.WParam);
    const TShiftState shift = KeyDataToShiftState(message.LParam);
    const TAliveCheck alive = AliveCheck();
    TCustomForm* form = GetParentForm(this);
    // The form itself is excluded, or it would get its own key twice.
    if (form && form != this && form->KeyPreview()) {
        form->OnKeyDown(form, key, shift);
        if (key == 0 || !alive) return;
    }
    OnKeyDown(this, key, shift);
    if (key == 0 || !alive) return;
    message.WParam = key;
    DefaultHandler(message);
}

// Follows the same path as WMKeyDown, with the same meaning of a key set to 0.
void TWinControl::WMKeyUp(TMessage& message) {
    auto key = static_cast<std::uint16_t>(message.WParam);
    const TShiftState shift = KeyDataToShiftState(message.LParam);
    const TAliveCheck alive = AliveCheck();
    TCustomForm* form = GetParentForm(this);
    if (form && form != this && form->KeyPreview()) {
        form->OnKeyUp(form, key, shift);
        if (key == 0 || !alive) return;
    }
    OnKeyUp(this, key, shift);
    if (key == 0 || !alive) return;
    message.WParam = key;
    DefaultHandler(message);
}

// Works like WMKeyDown, but with the translated character, so a handler can filter or replace
// typed text.
void TWinControl::WMChar(TMessage& message) {
    auto key = static_cast<char16_t>(message.WParam);
    const TAliveCheck alive = AliveCheck();
    TCustomForm* form = GetParentForm(this);
    if (form && form != this && form->KeyPreview()) {
        form->OnKeyPress(form, key);
        if (key == 0 || !alive) return;
    }
    OnKeyPress(this, key);
    if (key == 0 || !alive) return;
    message.WParam = key;
    DefaultHandler(message);
}

// Decides before normal key handling whether a key is for dialog navigation. A result of 1 means
// it was used up here; 0 lets it go on as an ordinary key message.
void TWinControl::CNKeyDown(TMessage& message) {
    message.Result = 1;
    const auto key = static_cast<UINT>(message.WParam);
    TCustomForm* form = GetParentForm(this);
    // Keyboard use shows focus rectangles and accelerator underlines from now on, as in the system's dialogs.
    if (form && form->HandleAllocated()) {
        // The four arrow keys have consecutive codes from VK_LEFT to VK_DOWN.
        if (key == VK_TAB || (key >= VK_LEFT && key <= VK_DOWN))
            SendMessageW(form->Handle(), WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
        else if (key == VK_MENU)
            SendMessageW(form->Handle(), WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEACCEL), 0);
    }
    if (Perform(CM_CHILDKEY, key, reinterpret_cast<LPARAM>(this)) != 0) return;
    // Each navigation key has a flag by which a control claims it for itself. For other keys the
    // mask stays 0 and the form is not asked.
    UINT mask = 0;
    switch (key) {
        case VK_TAB:
            mask = DLGC_WANTTAB;
            break;
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
            mask = DLGC_WANTARROWS;
            break;
        case VK_RETURN:
        case VK_EXECUTE:
        case VK_ESCAPE:
        case VK_CANCEL:
            mask = DLGC_WANTALLKEYS;
            break;
        default:
            break;
    }
    // The control comes before the form: if it wants the key by either answer, the form never sees
    // it. A Tab in a control that reports DLGC_WANTTAB is therefore typed there instead of moving
    // the focus.
    if (mask != 0 && Perform(CM_WANTSPECIALKEY, key) == 0 && (Perform(WM_GETDLGCODE) & mask) == 0 && form &&
        form->Perform(CM_DIALOGKEY, key, message.LParam) != 0)
        return;
    message.Result = 0;
}

// A control that takes text keeps its characters. In others, such as a button, a plain letter can
// act as an accelerator.
void TWinControl::CNChar(TMessage& message) {
    message.Result = 1;
    TCustomForm* form = GetParentForm(this);
    if ((Perform(WM_GETDLGCODE) & DLGC_WANTCHARS) == 0 && form &&
        form->Perform(CM_DIALOGCHAR, message.WParam, message.LParam) != 0)
        return;
    message.Result = 0;
}

// Characters typed with Alt are offered as accelerators without asking for DLGC_WANTCHARS, so they
// work from a text field too.
void TWinControl::CNSysChar(TMessage& message) {
    message.Result = 1;
    TCustomForm* form = GetParentForm(this);
    if (form && form->Perform(CM_DIALOGCHAR, message.WParam, message.LParam) != 0) return;
    message.Result = 0;
}

// The children are asked in turn until one sets a result, which CNKeyDown reads as the key being
// used.
void TWinControl::CMDialogKey(TMessage& message) {
    Broadcast(message);
}

void TWinControl::CMDialogChar(TMessage& message) {
    Broadcast(message);
}

void TWinControl::CMFocusChanged(TMessage& message) {
    Broadcast(message);
}

void TWinControl::CMEnter(TMessage& /*message*/) {
    OnEnter(this);
}

void TWinControl::CMExit(TMessage& /*message*/) {
    OnExit(this);
}

// The focus leaves while the window is still visible; hiding comes with UpdateControlState.
void TWinControl::CMVisibleChanged(TMessage& /*message*/) {
    if (!Visible() && parent_) RemoveFocus(false);
    UpdateControlState();
}

// The focus moves before the window is disabled, since a disabled window that kept it would leave
// the keyboard without a target.
void TWinControl::CMEnabledChanged(TMessage& message) {
    if (!Enabled() && parent_) RemoveFocus(false);
    if (handle_) EnableWindow(handle_.Get(), Enabled() ? TRUE : FALSE);
    TControl::CMEnabledChanged(message);
}

// The brush changes first, so that repainting uses the new colour. The children are told last and
// can then read it from this control.
void TWinControl::CMColorChanged(TMessage& message) {
    brush_->SetColor(Color());
    TControl::CMColorChanged(message);
    NotifyControls(CM_PARENTCOLORCHANGED);
}

// The native window keeps a font of its own and must be given the new handle before the children
// are told.
void TWinControl::CMFontChanged(TMessage& message) {
    TControl::CMFontChanged(message);
    if (handle_) Perform(WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle(*Font())), 0);
    NotifyControls(CM_PARENTFONTCHANGED);
}

void TWinControl::CMTextChanged(TMessage& message) {
    TControl::CMTextChanged(message);
}

void TWinControl::CMSysColorChange(TMessage& message) {
    // The brush was made from the old value of its system colour.
    brush_->SetResource(nullptr);
    // A native control repaints itself in the new colours once it is told.
    if (handle_ && defWndProc_ != DefWindowProcW) CallWindowProcW(defWndProc_, handle_.Get(), WM_SYSCOLORCHANGE, 0, 0);
    TControl::CMSysColorChange(message);
    // The system sends the colour change to top-level windows only, so it is handed down from
    // control to control.
    NotifyControls(CM_SYSCOLORCHANGE);
}

void TWinControl::CMShowHintChanged(TMessage& /*message*/) {
    NotifyControls(CM_PARENTSHOWHINTCHANGED);
}

// Reports only the children owned by root, in list order, which is also their stacking order.
void TWinControl::GetChildren(const TGetChildProc& proc, TComponent* root) {
    const std::vector<TControl*> children = controls_;
    for (TControl* child : children)
        if (child->Owner() == root) proc(*child);
}

// The tab list is sorted before windows are created, because UpdateShowing walks through it. The
// layout comes last and makes up for requests put off during loading.
void TWinControl::Loaded() {
    TControl::Loaded();
    FixupTabList();
    UpdateControlState();
    Realign();
}

// Compares upper-case forms, so 's' and 'S' both match. A caption without a hotkey matches no key.
bool IsAccel(char16_t key, std::u16string_view caption) {
    const char16_t hotkey = GetHotkey(caption);
    if (hotkey == 0) return false;
    wchar_t a = static_cast<wchar_t>(key);
    wchar_t b = static_cast<wchar_t>(hotkey);
    CharUpperBuffW(&a, 1);
    CharUpperBuffW(&b, 1);
    return a == b;
}

}  // namespace lx
