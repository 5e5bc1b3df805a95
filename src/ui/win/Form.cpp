/*
 * Runs forms from creation to release: reads the design, turns properties into window styles,
 * shows and closes the window, and tracks activation and focus. CreateFromDesign reads the stored
 * design, fires OnCreate and shows a form designed as visible. Showing and hiding go through the
 * Visible property and arrive in CMShowingChanged. ShowModal adds a message loop around that,
 * which ends once modalResult_ is set and CloseModal lets it stand. Close, ShowModal and
 * SetFocusedControl run handlers that may destroy the form, so they hold an AliveCheck and test it
 * before using members again.
 */
#include "ui/win/Form.h"

#include <algorithm>

#include "foundation/Format.h"
#include "foundation/ScopeGuard.h"
#include "foundation/Text.h"
#include "rtl/Errors.h"
#include "rtl/Reader.h"
#include "rtl/win/ResourceDesigns.h"
#include "ui/win/Application.h"
#include "ui/win/PublishedControl.h"
#include "ui/win/Screen.h"
#include "ui/win/SystemColors.h"

namespace lx {

namespace {

inline constexpr char16_t SCannotFocus[] = u"Cannot focus a disabled or invisible window";
inline constexpr char16_t SCannotShowModal[] = u"Cannot make a visible window modal";
inline constexpr char16_t SCannotHideMDIChild[] = u"Cannot hide an MDI Child Form";

// While this is true, setters that would rebuild the window only store their value, and
// CreateParams picks it up later.
bool IsReading(const TComponent& component) {
    const TComponentState state = component.ComponentState();
    return state.Contains(csLoading) || state.Contains(csReading);
}

// The window styles of a top-level form.
struct TFormStyles {
    DWORD Style = 0;
    DWORD ExStyle = 0;
};

// CreateParams uses this for the real window and ClientRect to predict its frame, so both see the
// same styles. For example, bsDialog with biSystemMenu, biMinimize and biMaximize gets a caption,
// a system menu and the dialog frame, but no minimise or maximise box, because only bsSingle and
// bsSizeable get those.
TFormStyles StylesOf(TFormBorderStyle border, TBorderIcons icons, TFormStyle formStyle) {
    TFormStyles s;
    s.Style = WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    switch (border) {
        case bsNone:
            s.Style |= WS_POPUP;
            break;
        case bsSingle:
        case bsToolWindow:
            s.Style |= WS_CAPTION | WS_BORDER;
            break;
        case bsSizeable:
        case bsSizeToolWin:
            s.Style |= WS_CAPTION | WS_THICKFRAME;
            break;
        case bsDialog:
            s.Style |= WS_POPUP | WS_CAPTION;
            s.ExStyle |= WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
            break;
    }
    if (border == bsToolWindow || border == bsSizeToolWin) s.ExStyle |= WS_EX_TOOLWINDOW;
    if (border != bsNone && icons.Contains(biSystemMenu)) {
        s.Style |= WS_SYSMENU;
        if (border == bsSingle || border == bsSizeable) {
            if (icons.Contains(biMinimize)) s.Style |= WS_MINIMIZEBOX;
            if (icons.Contains(biMaximize)) s.Style |= WS_MAXIMIZEBOX;
        }
        // The help button shows only where no minimise or maximise button does.
        if (icons.Contains(biHelp) &&
            (border == bsDialog || !(icons.Contains(biMinimize) || icons.Contains(biMaximize))))
            s.ExStyle |= WS_EX_CONTEXTHELP;
    }
    if (formStyle == fsStayOnTop) s.ExStyle |= WS_EX_TOPMOST;
    return s;
}

// Callback of EnumThreadWindows for DisableTaskWindows; `data` points to the modal form's window
// and the list to fill. A window that is disabled already is not listed, so EnableTaskWindows does
// not enable it later. Returning TRUE keeps the enumeration going.
BOOL CALLBACK DisableWindow(HWND window, LPARAM data) {
    auto* form = reinterpret_cast<std::pair<HWND, std::vector<HWND>*>*>(data);
    if (window != form->first && IsWindowVisible(window) && IsWindowEnabled(window) &&
        window != Application().Handle()) {
        EnableWindow(window, FALSE);
        form->second->push_back(window);
    }
    return TRUE;
}

}  // namespace

LX_PUBLISHED(TCustomForm) {
}

LX_PUBLISHED(TForm) {
    c.Property(u"ActiveControl", &TForm::ActiveControl, &TForm::SetActiveControl);
    c.Property(u"AlphaBlend", &TForm::AlphaBlend, &TForm::SetAlphaBlend).Default(false);
    c.Property(u"AlphaBlendValue", &TForm::AlphaBlendValue, &TForm::SetAlphaBlendValue).Default(255);
    c.Property(u"AutoScroll", &TForm::AutoScroll, &TForm::SetAutoScroll).Default(false);
    c.Property(u"BorderIcons", &TForm::BorderIcons, &TForm::SetBorderIcons)
        .Default(TBorderIcons{biSystemMenu, biMinimize, biMaximize});
    c.Property(u"BorderStyle", &TForm::BorderStyle, &TForm::SetBorderStyle).Default(bsSizeable);
    c.Property(u"Caption", &TForm::Caption, &TForm::SetCaption);
    c.Property(u"ClientHeight", &TForm::ClientHeight, &TForm::SetClientHeight).Stored(&TForm::IsClientSizeStored);
    c.Property(u"ClientWidth", &TForm::ClientWidth, &TForm::SetClientWidth).Stored(&TForm::IsClientSizeStored);
    c.Property(u"Width", &TForm::Width, &TForm::SetWidth).Stored(&TForm::IsFormSizeStored);
    c.Property(u"Height", &TForm::Height, &TForm::SetHeight).Stored(&TForm::IsFormSizeStored);
    PublishAppearance(c, clBtnFace, false);
    c.Property(u"Constraints", &TForm::Constraints, &TForm::SetConstraints);
    c.Property(u"DoubleBuffered", &TForm::DoubleBuffered, &TForm::SetDoubleBuffered).Default(false);
    c.Property(u"Enabled", &TForm::Enabled, &TForm::SetEnabled).Default(true);
    c.Property(u"FormStyle", &TForm::FormStyle, &TForm::SetFormStyle).Default(fsNormal);
    c.Property(u"HorzScrollBar", &TForm::HorzScrollBar, &TForm::SetHorzScrollBar);
    c.Property(u"KeyPreview", &TForm::KeyPreview, &TForm::SetKeyPreview).Default(false);
    c.Property(u"OldCreateOrder", &TForm::OldCreateOrder, &TForm::SetOldCreateOrder);
    c.Property(u"PixelsPerInch", &TForm::PixelsPerInch, &TForm::SetPixelsPerInch);
    c.Property(u"PopupMode", &TForm::PopupMode, &TForm::SetPopupMode).Default(pmNone);
    c.Property(u"PopupParent", &TForm::PopupParent, &TForm::SetPopupParent);
    c.Property(u"Position", &TForm::Position, &TForm::SetPosition).Default(poDefaultPosOnly);
    c.Property(u"Scaled", &TForm::Scaled, &TForm::SetScaled).Default(true);
    c.Property(u"ScreenSnap", &TForm::ScreenSnap, &TForm::SetScreenSnap).Default(false);
    c.Property(u"ShowHint", &TForm::ShowHint, &TForm::SetShowHint).Stored(&TControl::IsShowHintStored);
    c.Property(u"SnapBuffer", &TForm::SnapBuffer, &TForm::SetSnapBuffer).Default(10);
    c.Property(u"TextHeight", &TForm::TextHeight, &TForm::SetTextHeight);
    c.Property(u"TransparentColor", &TForm::TransparentColor, &TForm::SetTransparentColor).Default(false);
    c.Property(u"TransparentColorValue", &TForm::TransparentColorValue, &TForm::SetTransparentColorValue)
        .Type(TypeInfoColor)
        .Default(clBlack);
    c.Property(u"VertScrollBar", &TForm::VertScrollBar, &TForm::SetVertScrollBar);
    c.Property(u"Visible", &TForm::Visible, &TForm::SetVisible).Default(false);
    c.Property(u"WindowState", &TForm::WindowState, &TForm::SetWindowState).Default(wsNormal);
    c.Property(u"OnActivate", &TForm::OnActivate, &TForm::OnActivate);
    c.Property(u"OnClose", &TForm::OnClose, &TForm::OnClose);
    c.Property(u"OnCloseQuery", &TForm::OnCloseQuery, &TForm::OnCloseQuery);
    c.Property(u"OnCreate", &TForm::OnCreate, &TForm::OnCreate);
    c.Property(u"OnDeactivate", &TForm::OnDeactivate, &TForm::OnDeactivate);
    c.Property(u"OnDestroy", &TForm::OnDestroy, &TForm::OnDestroy);
    c.Property(u"OnHide", &TForm::OnHide, &TForm::OnHide);
    c.Property(u"OnKeyDown", &TForm::OnKeyDown, &TForm::OnKeyDown);
    c.Property(u"OnKeyPress", &TForm::OnKeyPress, &TForm::OnKeyPress);
    c.Property(u"OnKeyUp", &TForm::OnKeyUp, &TForm::OnKeyUp);
    PublishMouseEvents(c);
    c.Property(u"OnPaint", &TForm::OnPaint, &TForm::OnPaint);
    c.Property(u"OnResize", &TForm::OnResize, &TForm::OnResize);
    c.Property(u"OnShow", &TForm::OnShow, &TForm::OnShow);
}

// OnCreate does not fire here, because the constructors of derived classes have not run and no
// design has been read yet; CreateFromDesign and AfterConstruction take care of it.
TCustomForm::TCustomForm(TComponent* owner)
    : TScrollingWinControl(owner),
      pixelsPerInch_(Screen().PixelsPerInch()),
      canvas_(std::make_unique<TControlCanvas>(*this)) {
    SetControlStyle({csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks});
    SetControlState(ControlState() + TControlState{csCustomPaint});
    SetVisible(false);
    SetParentColor(false);
    SetParentFont(false);
    SetParentShowHint(false);
    SetColor(clBtnFace);
    SetBounds(0, 0, 320, 240);
    Screen().AddForm(*this);
}

// OnDestroy fires first, while the form's components still exist, and only if AfterConstruction
// was reached: a form whose design could not be read gets no OnDestroy.
TCustomForm::~TCustomForm() {
    if (constructed_) DoDestroy();
    // The form's components go while the form is still whole.
    Destroying();
    DestroyComponents();
    canvas_->FreeHandle();
    Screen().RemoveForm(*this);
}

TForm::TForm(TComponent* owner) : TCustomForm(owner) {
}

// --- creation and design --------------------------------------------------------------------------------------

void TCustomForm::CreateFromDesign() {
    formState_.Include(fsCreating);
    {
        const ScopeGuard created([&] { formState_.Exclude(fsCreating); });
        const std::vector<TDesignSource> sources = DesignSources();
        // any_of stops at the first source that delivers a design, so the order of DesignSources
        // is the order of preference.
        const bool read = std::any_of(sources.begin(), sources.end(), [&](const TDesignSource& source) {
            return source(*this);
        });
        // An empty list of sources is no error, the form then simply has no stored design; only a
        // list in which every source fails raises the exception.
        if (!read && !sources.empty()) throw EResNotFound(Format(SResNotFound, {ClassName()}));
    }
    // In this mode OnCreate fires before AfterConstruction, which then leaves out its own call, so
    // the event comes once either way.
    if (oldCreateOrder_) DoCreate();
    AfterConstruction();
}

std::vector<TDesignSource> TCustomForm::DesignSources() {
    return {StoredResourceDesigns(TForm::StaticClass())};
}

void TCustomForm::AfterConstruction() {
    // Set before OnCreate is fired below, so that the destructor knows from here on that OnDestroy
    // is due.
    constructed_ = true;
    if (!oldCreateOrder_) DoCreate();
    // A form designed as visible shows once it is complete.
    if (Visible()) UpdateControlState();
}

void TCustomForm::ReadState(TReader& reader) {
    // Children stay where the design puts them until the final size is known; aligning earlier
    // would work with sizes that are still to be scaled.
    DisableAlign();
    pendingClientWidth_ = 0;
    pendingClientHeight_ = 0;
    readPixelsPerInch_ = 0;
    const ScopeGuard enableAlign([this] { EnableAlign(); });
    // While this flag is set, SetPixelsPerInch, SetClientWidth and SetClientHeight only park their
    // values. The factor between design and screen is known only when the whole design has been
    // read, whatever the order of its properties.
    SetControlState(ControlState() + TControlState{csReadingState});
    {
        // The guard clears the flag if reading throws; after a normal read it is dismissed and the
        // line below the block does it. With the flag left on, later size changes would be parked
        // and never applied.
        ScopeGuard unread([this] { SetControlState(ControlState() - TControlState{csReadingState}); });
        TScrollingWinControl::ReadState(reader);
        unread.Dismiss();
    }
    SetControlState(ControlState() - TControlState{csReadingState});
    const int screen = Screen().PixelsPerInch();
    const int design = readPixelsPerInch_;
    // A design made at 96 dots per inch and read on a screen with 144 turns a pending client width
    // of 400 into MulDiv(400, 144, 96) = 600. A design that names no value leaves `design` at 0
    // and is not scaled.
    if (scaled_ && design > 0 && design != screen) {
        // Sizes and fonts were designed for other dots per inch: children, limits, the form's font and the
        // client size grow or shrink with the screen; the form's position stays.
        for (int i = 0; i < ControlCount(); ++i) Controls(i)->ChangeScale(screen, design);
        Constraints()->Scale(screen, design);
        Font()->SetHeight(MulDiv(Font()->Height(), screen, design));
        pendingClientWidth_ = MulDiv(pendingClientWidth_, screen, design);
        pendingClientHeight_ = MulDiv(pendingClientHeight_, screen, design);
    }
    // Once read, the form carries the screen's value and no longer the design's. Without a design
    // value it keeps the one from the constructor, which is the screen's as well.
    if (design > 0) pixelsPerInch_ = screen;
    // The client size comes last, after scaling. A pending value of 0 means that the design gave
    // none, and the form keeps the size it has.
    if (pendingClientWidth_ > 0) TScrollingWinControl::SetClientWidth(pendingClientWidth_);
    if (pendingClientHeight_ > 0) TScrollingWinControl::SetClientHeight(pendingClientHeight_);
}

// During reading any value is parked, and ReadState acts only on a positive one. At other times
// the number is just recorded; nothing is rescaled.
void TCustomForm::SetPixelsPerInch(int value) {
    if (ControlState().Contains(csReadingState))
        readPixelsPerInch_ = value;
    else if (value > 0)
        pixelsPerInch_ = value;
}

// A width that comes from the design waits for ReadState: it is not scaled yet, and the border
// properties that decide the frame around the client area may not have been read.
void TCustomForm::SetClientWidth(int value) {
    if (ControlState().Contains(csReadingState))
        pendingClientWidth_ = value;
    else
        TScrollingWinControl::SetClientWidth(value);
}

void TCustomForm::SetClientHeight(int value) {
    if (ControlState().Contains(csReadingState))
        pendingClientHeight_ = value;
    else
        TScrollingWinControl::SetClientHeight(value);
}

TRect TCustomForm::ClientRect() const {
    if (HandleAllocated() || Parent()) return TScrollingWinControl::ClientRect();
    // Without a window yet: the frame that the window's styles will give.
    const TFormStyles styles = StylesOf(borderStyle_, borderIcons_, formStyle_);
    // Adjusting an empty rectangle leaves just the frame's own width and height. With a frame of
    // 16 by 39, a form of 320 by 240 has a client area of 304 by 201; a form smaller than its
    // frame gets 0, not a negative size.
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, styles.Style, FALSE, styles.ExStyle);
    return Rect(0, 0, std::max<int>(0, Width() - (frame.right - frame.left)),
                std::max<int>(0, Height() - (frame.bottom - frame.top)));
}

// Stored condition of Width and Height: they count only for a form that scrolls, by AutoScroll or
// by a scroll bar with a range.
bool TCustomForm::IsFormSizeStored() const {
    return AutoScroll() || HorzScrollBar()->Range() > 0 || VertScrollBar()->Range() > 0;
}

// For the root form, the owned components that have no parent are reported after what the base
// class reports. Those with a parent are left out here, and a form nested in another root adds
// nothing of its own.
void TCustomForm::GetChildren(const TGetChildProc& proc, TComponent* root) {
    TScrollingWinControl::GetChildren(proc, root);
    if (root != this) return;
    for (int i = 0; i < ComponentCount(); ++i) {
        TComponent* component = Components(i);
        if (!component->HasParent()) proc(*component);
    }
}

void TCustomForm::Loaded() {
    // A form that is still being made shows only when it is complete (AfterConstruction).
    TScrollingWinControl::Loaded();
}

void TCustomForm::Notification(TComponent* component, TOperation operation) {
    TScrollingWinControl::Notification(component, operation);
    // The popup parent is not owned. SetPopupParent asked for a free notification, so its
    // destruction is announced here and the pointer is cleared before it can dangle.
    if (operation == opRemove && component == popupParent_) popupParent_ = nullptr;
}

// An exception from the handler is reported and goes no further, so the creation of the form still
// runs to its end.
void TCustomForm::DoCreate() {
    try {
        OnCreate(this);
    } catch (...) {
        Application().HandleException(std::current_exception());
    }
}

// Called from the destructor, which an exception must not leave because that would end the
// program; it is reported here instead.
void TCustomForm::DoDestroy() {
    try {
        OnDestroy(this);
    } catch (...) {
        Application().HandleException(std::current_exception());
    }
}

void TCustomForm::DoShow() {
    OnShow(this);
}

void TCustomForm::DoHide() {
    OnHide(this);
}

// The handler may change `action`; Close and CloseModal act on the value that comes back.
void TCustomForm::DoClose(TCloseAction& action) {
    OnClose(this, action);
}

void TCustomForm::Activate() {
    OnActivate(this);
}

void TCustomForm::Deactivate() {
    OnDeactivate(this);
}

void TCustomForm::Resizing(TWindowState /*state*/) {
}

void TCustomForm::Paint() {
    OnPaint(this);
}

// Drawing in OnPaint goes to the window's paint context only inside this scope, which takes the
// context back even when Paint throws.
void TCustomForm::PaintWindow(HDC dc) {
    TCanvasPaintScope scope(*canvas_, dc);
    Paint();
}

// --- window ---------------------------------------------------------------------------------------------------

void TCustomForm::CreateParams(TCreateParams& params) {
    TScrollingWinControl::CreateParams(params);
    params.WindowClass.style |= CS_DBLCLKS;
    // The class carries no icon, since CreateWnd gives each window its own by WM_SETICON.
    params.WindowClass.hIcon = nullptr;
    // A form placed in another control stays a child window with the base class's styles; all that
    // follows is for top-level windows.
    if (Parent()) return;
    const TFormStyles styles = StylesOf(borderStyle_, borderIcons_, formStyle_);
    // The style is replaced, not extended, which drops whatever the base class chose for a child
    // window. That is why WS_DISABLED has to be added again below.
    params.Style = styles.Style;
    params.ExStyle |= styles.ExStyle;
    if (!Enabled()) params.Style |= WS_DISABLED;
    // For these positions Windows chooses the place, the size or both, and PlaceByPosition later
    // leaves the form alone.
    if (position_ == poDefault || position_ == poDefaultPosOnly) params.X = params.Y = CW_USEDEFAULT;
    if (position_ == poDefault || position_ == poDefaultSizeOnly) params.Width = params.Height = CW_USEDEFAULT;
    TApplication& app = Application();
    // While the application has no main form yet, the form being created counts as the main one.
    const bool isMain = !app.MainForm() || app.MainForm() == this;
    // The owner window is chosen by precedence: an explicit popup parent, then a given parent
    // window, then the rule of the task-bar mode. Windows keeps an owned window above its owner
    // and hides it when the owner is minimised.
    if (popupMode_ == pmExplicit && popupParent_ && popupParent_ != this) {
        params.WndParent = popupParent_->Handle();
    } else if (ParentWindow()) {
        params.WndParent = ParentWindow();
    } else if (app.MainFormOnTaskbar()) {
        // The main form has the task-bar button; the other forms belong to it.
        params.WndParent = isMain ? nullptr : app.MainFormHandle();
        if (isMain) params.ExStyle |= WS_EX_APPWINDOW;
    } else {
        params.WndParent = app.Handle();
    }
}

void TCustomForm::CreateWnd() {
    TScrollingWinControl::CreateWnd();
    // Layering and icons belong to the window and not to the form, so every new window needs them
    // again, also after RecreateWnd.
    UpdateLayeredAttributes();
    const HICON icon = icon_ ? icon_ : Application().Icon();
    SendMessageW(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    SendMessageW(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
}

void TCustomForm::UpdateLayeredAttributes() {
    // Without a window the fields alone keep the setting; CreateWnd calls this again when there is
    // one.
    if (!HandleAllocated()) return;
    const LONG exStyle = GetWindowLongW(Handle(), GWL_EXSTYLE);
    const bool layered = alphaBlend_ || transparentColor_;
    if (layered) {
        // The style has to come first, as SetLayeredWindowAttributes fails on a window that is not
        // layered. The flags decide which value counts: with only alphaBlend_ on, the colour
        // passed along is ignored.
        SetWindowLongW(Handle(), GWL_EXSTYLE, exStyle | WS_EX_LAYERED);
        DWORD flags = 0;
        if (alphaBlend_) flags |= LWA_ALPHA;
        if (transparentColor_) flags |= LWA_COLORKEY;
        SetLayeredWindowAttributes(Handle(), ColorToColorRef(transparentColorValue_), alphaBlendValue_, flags);
    } else if (exStyle & WS_EX_LAYERED) {
        SetWindowLongW(Handle(), GWL_EXSTYLE, exStyle & ~static_cast<LONG>(WS_EX_LAYERED));
        // A window that stops being layered must be redrawn together with its frame and children.
        RedrawWindow(Handle(), nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
    }
}

void TCustomForm::SetAlphaBlend(bool value) {
    if (alphaBlend_ == value) return;
    alphaBlend_ = value;
    UpdateLayeredAttributes();
}

void TCustomForm::SetAlphaBlendValue(std::uint8_t value) {
    if (alphaBlendValue_ == value) return;
    alphaBlendValue_ = value;
    UpdateLayeredAttributes();
}

void TCustomForm::SetTransparentColor(bool value) {
    if (transparentColor_ == value) return;
    transparentColor_ = value;
    UpdateLayeredAttributes();
}

void TCustomForm::SetTransparentColorValue(TColor value) {
    if (transparentColorValue_ == value) return;
    transparentColorValue_ = value;
    UpdateLayeredAttributes();
}

void TCustomForm::SetBorderIcons(TBorderIcons value) {
    if (borderIcons_ == value) return;
    borderIcons_ = value;
    // The icons become window styles in CreateParams, so a change needs a new window.
    if (!IsReading(*this)) RecreateWnd();
}

void TCustomForm::SetBorderStyle(TFormBorderStyle value) {
    if (borderStyle_ == value) return;
    borderStyle_ = value;
    if (!IsReading(*this)) RecreateWnd();
}

void TCustomForm::SetFormStyle(TFormStyle value) {
    if (formStyle_ == value) return;
    formStyle_ = value;
    if (!HandleAllocated() || IsReading(*this)) return;
    // Switching between normal and stay-on-top needs no new window, as SetWindowPos can move the
    // existing one in or out of the topmost group without moving, sizing or activating it.
    if (value == fsStayOnTop || formStyle_ == fsNormal)
        SetWindowPos(Handle(), value == fsStayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TCustomForm::SetPopupMode(TPopupMode value) {
    if (popupMode_ == value) return;
    popupMode_ = value;
    // The mode decides the owner window, which CreateParams sets when the window is made.
    if (!IsReading(*this)) RecreateWnd();
}

// Setting a parent also switches the mode to pmExplicit, because CreateParams heeds the parent
// only then. Setting null leaves the mode as it is.
void TCustomForm::SetPopupParent(TCustomForm* value) {
    if (popupParent_ == value) return;
    if (popupParent_) popupParent_->RemoveFreeNotification(this);
    popupParent_ = value;
    if (value) {
        value->FreeNotification(this);
        popupMode_ = pmExplicit;
    }
    if (!IsReading(*this)) RecreateWnd();
}

// Null stands for the application's icon, as in CreateWnd. The handle is kept and not copied, so
// it must stay valid while the form uses it.
void TCustomForm::SetIcon(HICON value) {
    icon_ = value;
    if (!HandleAllocated()) return;
    const HICON icon = value ? value : Application().Icon();
    SendMessageW(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    SendMessageW(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
}

// The live window decides, since the user can minimise or maximise it. The stored state counts for
// a form without a window, for one inside a parent, and for a hidden window that is neither
// minimised nor maximised.
TWindowState TCustomForm::WindowState() const {
    if (HandleAllocated() && !Parent()) {
        HWND window = const_cast<TCustomForm*>(this)->Handle();
        if (IsIconic(window)) return wsMinimized;
        if (IsZoomed(window)) return wsMaximized;
        if (IsWindowVisible(window)) return wsNormal;
    }
    return windowState_;
}

void TCustomForm::SetWindowState(TWindowState value) {
    windowState_ = value;
    // A form that is not showing only remembers the state; CMShowingChanged turns it into the show
    // command.
    if (!HandleAllocated() || !Showing() || Parent()) return;
    ShowWindow(Handle(), value == wsMinimized ? SW_MINIMIZE : value == wsMaximized ? SW_SHOWMAXIMIZED : SW_RESTORE);
}

TMonitor* TCustomForm::Monitor() {
    if (HandleAllocated()) return Screen().MonitorFromWindow(Handle());
    // Without a window the stored bounds decide, so asking for the monitor does not create one.
    return Screen().MonitorFromRect(BoundsRect());
}

void TCustomForm::MakeFullyVisible(TMonitor* monitor) {
    if (!monitor) monitor = Monitor();
    if (!monitor) return;
    const TRect area = monitor->WorkareaRect();
    int left = Left();
    int top = Top();
    // The right and bottom edges are corrected first, left and top last, so a form too large for
    // the work area keeps its top left corner in view. On an area from 0 to 1920, a form 2000 wide
    // at 100 first moves to -80 and then to 0.
    if (left + Width() > area.Right) left = area.Right - Width();
    if (left < area.Left) left = area.Left;
    if (top + Height() > area.Bottom) top = area.Bottom - Height();
    if (top < area.Top) top = area.Top;
    SetBounds(left, top, Width(), Height());
}

void TCustomForm::PlaceByPosition() {
    if (Parent()) return;
    TRect area;
    switch (position_) {
        case poScreenCenter:
            area = Screen().WorkAreaRect();
            break;
        case poDesktopCenter:
            area = Screen().DesktopRect();
            break;
        case poMainFormCenter:
        case poOwnerFormCenter: {
            // An owner that is not a form is replaced by the main form. If there is no main form,
            // or this form is it, the work area of the screen serves instead.
            TCustomForm* center = position_ == poOwnerFormCenter ? dynamic_cast<TCustomForm*>(Owner()) : nullptr;
            if (!center || center == this) center = Application().MainForm();
            area = center && center != this ? center->BoundsRect() : Screen().WorkAreaRect();
            break;
        }
        default:
            return;
    }
    // The offset may be negative: a form 800 wide over a 600 wide form at 100 starts at 100 + (600
    // - 800) / 2 = 0. Centred on a form near the screen's edge it could stick out, hence the
    // correction that follows.
    SetBounds(area.Left + (area.Width() - Width()) / 2, area.Top + (area.Height() - Height()) / 2, Width(), Height());
    if (position_ == poMainFormCenter || position_ == poOwnerFormCenter) MakeFullyVisible();
}

// --- showing, closing, modal ----------------------------------------------------------------------------------

void TCustomForm::VisibleChanging() {
    // Runs before the change, so a Visible() of true means that the form is about to be hidden.
    if (formStyle_ == fsMDIChild && Visible()) throw EInvalidOperation(SCannotHideMDIChild);
}

void TCustomForm::Show() {
    SetVisible(true);
    // Raises a form that was visible already as well.
    if (HandleAllocated() && !Parent()) BringWindowToTop(Handle());
}

void TCustomForm::Hide() {
    SetVisible(false);
}

void TCustomForm::CMShowingChanged(TMessage& message) {
    if (Parent()) {
        TScrollingWinControl::CMShowingChanged(message);
        return;
    }
    if (Showing()) {
        formState_.Include(fsShowing);
        const ScopeGuard shown([this] { formState_.Exclude(fsShowing); });
        // OnShow comes before the placing and before the window appears, so a size set by the
        // handler is the one that gets centred.
        DoShow();
        // Only the first showing places the form; after that it returns to where it was last.
        if (!placed_) {
            PlaceByPosition();
            placed_ = true;
        }
        // The form gets an active control before its window is shown, so that the activation that
        // follows finds a target for the focus.
        if (!activeControl_) activeControl_ = FindNextControl(nullptr, true, true, false);
        const int command = windowState_ == wsMaximized   ? SW_SHOWMAXIMIZED
                            : windowState_ == wsMinimized ? SW_SHOWMINIMIZED
                                                          : SW_SHOWNORMAL;
        ShowWindow(Handle(), command);
        TApplication& app = Application();
        // Without its own task-bar button the program's button belongs to the application window.
        if (app.MainForm() == this && !app.MainFormOnTaskbar() && !IsWindowVisible(app.Handle()))
            ShowWindow(app.Handle(), SW_SHOWNOACTIVATE);
    } else {
        // OnHide runs while the window is still on the screen.
        DoHide();
        ShowWindow(Handle(), SW_HIDE);
    }
}

void TCustomForm::Close() {
    // A modal form is not closed here. The mrCancel makes the loop in ShowModal call CloseModal,
    // and only there are OnCloseQuery and OnClose fired.
    if (formState_.Contains(fsModal)) {
        modalResult_ = mrCancel;
        return;
    }
    if (!CloseQuery()) return;
    TCloseAction action = formStyle_ == fsMDIChild ? caMinimize : caHide;
    // The OnClose handler may delete the form; the check below keeps the rest from touching it
    // then.
    const TAliveCheck alive = AliveCheck();
    DoClose(action);
    if (!alive || action == caNone) return;
    // Closing the main form ends the program, whatever action the handler chose other than caNone.
    if (Application().MainForm() == this)
        Application().Terminate();
    else if (action == caHide)
        Hide();
    else if (action == caMinimize)
        SetWindowState(wsMinimized);
    else
        Release();
}

bool TCustomForm::CloseQuery() {
    // Starts as true, so the form closes unless a handler objects.
    bool canClose = true;
    OnCloseQuery(this, canClose);
    return canClose;
}

// Posting delays the release until the message loop runs again, so that handlers of the form still
// on the stack can return first. Without a window there is nothing to post to, and the form may be
// gone when this call returns.
void TCustomForm::Release() {
    if (HandleAllocated())
        PostMessageW(Handle(), CM_RELEASE, 0, 0);
    else {
        TMessage message{CM_RELEASE, 0, 0, 0};
        CMRelease(message);
    }
}

// Nothing may use the form after the delete, here or in the Dispatch call that led here, which
// therefore returns at once.
void TCustomForm::CMRelease(TMessage& /*message*/) {
    // Only a form that belongs to an owner can free itself; any other form has a holder that frees it.
    if (Owner())
        delete this;
    else
        Hide();
}

// Decides whether the modal result stands. If OnCloseQuery refuses or OnClose answers caNone, the
// result goes back to mrNone and the loop in ShowModal continues. For caHide nothing is left to
// do, because ShowModal hides the form on its way out.
void TCustomForm::CloseModal() {
    TCloseAction action = caNone;
    if (CloseQuery()) {
        action = caHide;
        DoClose(action);
    }
    if (action == caNone)
        modalResult_ = mrNone;
    else if (action == caFree)
        Release();
}

void TCustomForm::DisableTaskWindows() {
    disabledWindows_.clear();
    std::pair<HWND, std::vector<HWND>*> data{Handle(), &disabledWindows_};
    EnumThreadWindows(GetCurrentThreadId(), DisableWindow, reinterpret_cast<LPARAM>(&data));
}

void TCustomForm::EnableTaskWindows() {
    // A window may have been destroyed while the form was modal, so each handle is tested first.
    for (HWND window : disabledWindows_)
        if (IsWindow(window)) EnableWindow(window, TRUE);
    disabledWindows_.clear();
}

TModalResult TCustomForm::ShowModal() {
    if (Visible() || !Enabled() || formState_.Contains(fsModal) || formStyle_ == fsMDIChild)
        throw EInvalidOperation(SCannotShowModal);
    // A control in the middle of a drag would keep receiving the mouse, so its capture is
    // cancelled before the modal form takes over.
    if (HWND capture = GetCapture()) SendMessageW(capture, WM_CANCELMODE, 0, 0);
    ReleaseCapture();
    TApplication& app = Application();
    app.ModalStarted();
    formState_.Include(fsModal);
    HWND activeWindow = GetActiveWindow();
    const TAliveCheck alive = AliveCheck();
    // Runs on every way out of the loop, exceptions included. It works on members, so it does
    // nothing once the form is gone; ModalFinished belongs to the application and is called
    // regardless, to match ModalStarted.
    const auto finish = [&] {
        if (!alive) return;
        Hide();
        EnableTaskWindows();
        if (activeWindow && IsWindow(activeWindow)) SetActiveWindow(activeWindow);
        formState_.Exclude(fsModal);
    };
    {
        const ScopeGuard finished([&] {
            finish();
            app.ModalFinished();
        });
        DisableTaskWindows();
        Show();
        // Reset only after Show, so a result assigned in OnShow is dropped and does not end the
        // loop.
        modalResult_ = mrNone;
        do {
            app.HandleMessage();
            // The message just handled may have destroyed the form, in which case modalResult_
            // must not be read any more.
            if (!alive) break;
            // The end of the program skips CloseModal, so no OnCloseQuery handler can hold the
            // loop.
            if (app.Terminated())
                modalResult_ = mrCancel;
            else if (modalResult_ != mrNone)
                CloseModal();
        } while (modalResult_ == mrNone);
    }
    return alive ? modalResult_ : mrCancel;
}

// --- focus ----------------------------------------------------------------------------------------------------

void TCustomForm::SetActiveControl(TWinControl* control) {
    if (activeControl_ == control) return;
    // The control must lie on this form and not be the form itself; null clears the choice.
    // CanFocus is not asked while the design is read, when the control may not be ready for the
    // focus yet.
    if (control && (control == this || GetParentForm(control) != this || (!IsReading(*this) && !control->CanFocus())))
        throw EInvalidOperation(SCannotFocus);
    activeControl_ = control;
    // An inactive form only remembers the control; WMActivate moves the focus there when the form
    // becomes active.
    if (!IsReading(*this) && active_) SetWindowFocus();
}

void TCustomForm::FocusControl(TWinControl* control) {
    SetActiveControl(control);
    // SetActiveControl has moved the focus already if the form is active. If it is not, setting
    // the focus here also activates its window.
    if (!active_ && Showing() && HandleAllocated()) SetWindowFocus();
}

void TCustomForm::SetWindowFocus() {
    if (!HandleAllocated()) return;
    // The form's own window takes the focus when there is no active control or when that control
    // has no window yet.
    HWND target = activeControl_ && activeControl_->HandleAllocated() ? activeControl_->Handle() : Handle();
    if (GetFocus() != target) ::SetFocus(target);
}

void TCustomForm::SetFocus() {
    if (active_) return;
    if (!Visible() || !Enabled()) throw EInvalidOperation(SCannotFocus);
    SetWindowFocus();
}

bool TCustomForm::CanFocus() const {
    return Visible() && Enabled();
}

// Returns false if a handler destroyed the form, or if a CM_EXIT handler moved the focus
// elsewhere. The fields change before any message goes out, so handlers see the new state.
bool TCustomForm::SetFocusedControl(TWinControl* control) {
    if (focusedControl_ == control) return true;
    TWinControl* old = focusedControl_;
    focusedControl_ = control;
    // When the form itself gets the focus, the active control is kept, so the focus can go back to
    // it later.
    if (control && control != this) activeControl_ = control;
    Screen().SetActiveControl(control);
    const TAliveCheck alive = AliveCheck();
    // The controls that lose the focus hear it first, innermost out; then those that gain it, outermost in.
    for (TWinControl* c = old; c && c != this && alive && !(control && c->ContainsControl(control)); c = c->Parent())
        c->Perform(CM_EXIT);
    // A handler that moved the focus has caused a nested call, which sent its own messages;
    // carrying on here would announce a control that is no longer focused.
    if (!alive || focusedControl_ != control) return false;
    // Only containers that do not hold both controls are told. From edit A in panel P to edit B in
    // panel Q, CM_EXIT goes to A and P, then CM_ENTER to Q and B. If both edits are in P, only A
    // and B hear of it.
    std::vector<TWinControl*> entered;
    for (TWinControl* c = control; c && c != this && !(old && c->ContainsControl(old)); c = c->Parent())
        entered.push_back(c);
    for (auto it = entered.rbegin(); it != entered.rend() && alive; ++it) (*it)->Perform(CM_ENTER);
    if (!alive) return false;
    Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(control));
    return true;
}

void TCustomForm::DefocusControl(TWinControl* control, bool removing) {
    // With `removing`, the parent takes over as the focused control, so that focusedControl_ does
    // not point into the part that goes away. Without it only the active control is given up.
    if (removing && control->ContainsControl(focusedControl_)) {
        TWinControl* parent = control->Parent();
        focusedControl_ = parent ? parent : this;
        if (Screen().ActiveControl() && control->ContainsControl(Screen().ActiveControl()))
            Screen().SetActiveControl(nullptr);
    }
    if (control->ContainsControl(activeControl_)) {
        // Cleared first, so that SetWindowFocus falls back to the form's own window. A form that
        // is being destroyed no longer moves the focus.
        activeControl_ = nullptr;
        if (active_ && HandleAllocated() && !ComponentState().Contains(csDestroying)) SetWindowFocus();
    }
}

// --- messages -------------------------------------------------------------------------------------------------

void TCustomForm::Dispatch(TMessage& message) {
    // The messages named here end in the form. Others that it handles by overriding, such as
    // WM_SIZE, come back to it through the base class.
    switch (message.Msg) {
        case WM_GETMINMAXINFO:
            WMGetMinMaxInfo(message);
            return;
        case WM_ACTIVATE:
            WMActivate(message);
            return;
        case WM_CLOSE:
            WMClose(message);
            return;
        case CM_RELEASE:
            CMRelease(message);
            return;
        case CM_ACTIVATE:
            CMActivate(message);
            return;
        case CM_DEACTIVATE:
            CMDeactivate(message);
            return;
        default:
            TScrollingWinControl::Dispatch(message);
            return;
    }
}

void TCustomForm::WMGetMinMaxInfo(TMessage& message) {
    // Windows' own values are filled in first, and only limits above 0 replace them: with MinWidth
    // 300 and the rest 0, just ptMinTrackSize.x changes.
    DefaultHandler(message);
    // The size limits hold for the user's sizing as well.
    auto* info = reinterpret_cast<MINMAXINFO*>(message.LParam);
    const TSizeConstraints& c = *Constraints();
    if (c.MinWidth() > 0) info->ptMinTrackSize.x = c.MinWidth();
    if (c.MinHeight() > 0) info->ptMinTrackSize.y = c.MinHeight();
    if (c.MaxWidth() > 0) info->ptMaxTrackSize.x = c.MaxWidth();
    if (c.MaxHeight() > 0) info->ptMaxTrackSize.y = c.MaxHeight();
    message.Result = 0;
}

void TCustomForm::WMActivate(TMessage& message) {
    // The default procedure is not called: it would give the focus to the form itself.
    const bool activating = LOWORD(message.WParam) != WA_INACTIVE;
    // Recorded before the handlers run, since SetActiveControl moves the focus only on an active
    // form.
    active_ = activating;
    if (activating) {
        Screen().SetActiveForm(this);
        if (!activeControl_) activeControl_ = FindNextControl(nullptr, true, true, false);
        // The high word is non-zero while the window is minimised, and then the focus is left
        // alone.
        if (HIWORD(message.WParam) == 0) SetWindowFocus();
        Perform(CM_ACTIVATE);
    } else {
        Perform(CM_DEACTIVATE);
    }
}

void TCustomForm::CMActivate(TMessage& /*message*/) {
    Activate();
}

void TCustomForm::CMDeactivate(TMessage& /*message*/) {
    Deactivate();
}

void TCustomForm::CMSysColorChange(TMessage& message) {
    // The canvas drops its old pen, brush and font before the base class deals with the change.
    canvas_->SystemColorsChanged();
    TScrollingWinControl::CMSysColorChange(message);
}

void TCustomForm::WMClose(TMessage& /*message*/) {
    Close();
}

void TCustomForm::WMSetText(TMessage& message) {
    TScrollingWinControl::WMSetText(message);
    // Without its own task-bar button, the main form's caption names the program there.
    TApplication& app = Application();
    // A title set for the application takes precedence over the form's caption.
    if (app.MainForm() == this && !app.MainFormOnTaskbar() && app.Title().empty())
        SetWindowTextW(app.Handle(), W(Text()));
}

void TCustomForm::WMSize(TMessage& message) {
    TScrollingWinControl::WMSize(message);
    if (Parent()) return;
    TWindowState state = windowState_;
    switch (message.WParam) {
        case SIZE_MINIMIZED:
            state = wsMinimized;
            break;
        case SIZE_MAXIMIZED:
            state = wsMaximized;
            break;
        case SIZE_RESTORED:
            state = wsNormal;
            break;
        default:
            // The remaining kinds of WM_SIZE tell of another window being maximised or restored
            // and say nothing about this one.
            return;
    }
    // A hidden window reports SIZE_RESTORED when it is sized. Taking that over would lose a
    // wsMaximized or wsMinimized that is waiting for the first showing.
    if (!IsWindowVisible(Handle()) && state == wsNormal) return;
    windowState_ = state;
    Resizing(state);
}

void TCustomForm::CMDialogKey(TMessage& message) {
    // GetKeyState is negative while a key is down, so this branch is for keys without Alt; those
    // with Alt go to the base class.
    if (GetKeyState(VK_MENU) >= 0) {
        const auto key = static_cast<UINT>(message.WParam);
        // Ctrl+Tab is left to the base class. Shift turns the direction: without it the second
        // argument is true and the selection moves forward.
        if (key == VK_TAB && GetKeyState(VK_CONTROL) >= 0) {
            SelectNext(activeControl_, GetKeyState(VK_SHIFT) >= 0, true);
            message.Result = 1;
            return;
        }
        if ((key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN) && activeControl_ &&
            activeControl_->Parent()) {
            // Arrow keys move among the tab stops of the same parent, as in a group of the system's dialogs.
            if (TWinControl* next = activeControl_->Parent()->FindNextControl(
                    activeControl_, key == VK_RIGHT || key == VK_DOWN, true, true))
                next->SetFocus();
            // The arrow key counts as handled even when no other tab stop was found.
            message.Result = 1;
            return;
        }
    }
    TScrollingWinControl::CMDialogKey(message);
}

}  // namespace lx
