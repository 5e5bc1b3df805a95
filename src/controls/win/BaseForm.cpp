#include "controls/win/BaseForm.h"

#include <algorithm>

#include "controls/win/CaptionButtonSkin.h"
#include "controls/win/CaptionRedrawLock.h"
#include "controls/win/LxHintWindow.h"
#include "controls/win/NCScrollBar.h"
#include "foundation/ScopeGuard.h"
#include "rtl/Published.h"
#include "skin/SkinItemPart.h"
#include "ui/win/Application.h"
#include "ui/win/GdiObjects.h"
#include "ui/win/Screen.h"

namespace lx {

static_assert(htCaption == HTCAPTION && htSysMenu == HTSYSMENU && htMaxButton == HTMAXBUTTON &&
                  htBottomRight == HTBOTTOMRIGHT && htObject == HTOBJECT && htClose == HTCLOSE && htHelp == HTHELP,
              "the frame geometry answers the platform's hit-test codes");
static_assert(kSysCommandMinimize == SC_MINIMIZE && kSysCommandMaximize == SC_MAXIMIZE &&
                  kSysCommandRestore == SC_RESTORE && kSysCommandClose == SC_CLOSE,
              "caption buttons send the platform's system commands");

namespace {

// Messages of the non-client area that the headers do not name. Themed windows paint their caption and frame
// through them; the shell asks for a window's system menu with 0x313 (a right click on its task-bar button).
constexpr UINT kNCUAHDrawCaption = 0x00AE;
constexpr UINT kNCUAHDrawFrame = 0x00AF;
constexpr UINT kPopupSystemMenu = 0x0313;
// GetDCEx flags the headers leave out, as the system's own non-client painting uses them: the window class's
// style decides the clipping, and the region passed stays the caller's.
constexpr DWORD kDCXUseStyle = 0x00010000;
constexpr DWORD kDCXKeepClipRgn = 0x00040000;

TRect FromRECT(const RECT& r) {
    return {r.left, r.top, r.right, r.bottom};
}

RECT ToRECT(const TRect& r) {
    return {r.Left, r.Top, r.Right, r.Bottom};
}

}  // namespace

LX_PUBLISHED(TBaseForm) {
}

TBaseForm::TBaseForm(TComponent* owner)
    : TForm(owner), frame_(std::make_unique<TNonClientFrame>()), ncScrollBar_(std::make_unique<TNCScrollBar>()) {
    TCaptionButtons& buttons = frame_->Buttons();
    buttons.MinButton()->OnClick = TNotifyEvent::Of<&TBaseForm::MinButtonClick>(this);
    buttons.MaxButton()->OnClick = TNotifyEvent::Of<&TBaseForm::MaxButtonClick>(this);
    buttons.RestoreButton()->OnClick = TNotifyEvent::Of<&TBaseForm::RestoreButtonClick>(this);
    buttons.CloseButton()->OnClick = TNotifyEvent::Of<&TBaseForm::CloseButtonClick>(this);
    const auto inTestOrder = buttons.InTestOrder();
    for (size_t i = 0; i < inTestOrder.size(); ++i) {
        inTestOrder[i]->OnStateChange = TNotifyEvent::Of<&TBaseForm::CaptionButtonStateChanged>(this);
        inTestOrder[i]->OnSkinNameChange = TNotifyEvent::Of<&TBaseForm::CaptionButtonSkinNameChanged>(this);
        buttonSkins_[i] = std::make_unique<TCaptionButtonSkin>(*this, *inTestOrder[i]);
    }
    frame_->Metrics().OnChanging = TNotifyEvent::Of<&TBaseForm::MetricsChanging>(this);
    frame_->Metrics().OnChange = TNotifyEvent::Of<&TBaseForm::MetricsChanged>(this);
    SetShowHint(true);
}

TBaseForm::~TBaseForm() {
    ReleaseWindowBehaviours();
}

void TBaseForm::AfterConstruction() {
    if (skinEnabled_ && !skinned_ && !ComponentState().Contains(csDesigning)) {
        // A skin that fails to load leaves the system's frame; the form is made all the same.
        try {
            LoadSkin();
        } catch (...) {
            Application().HandleException(std::current_exception());
        }
    }
    LayoutCaptionButtons();
    TForm::AfterConstruction();
}

// --- skin state -------------------------------------------------------------------------------------------------

bool TBaseForm::SkinActive() const {
    // A minimised window is the system's (its title on the task bar, or the iconic window Windows draws itself;
    // WM_NCCALCSIZE and WM_NCPAINT of an iconic window are not about a frame). High contrast asks for the system's
    // own frame, which follows the user's colours.
    return HandleAllocated() && !IsIconic(handle_.Get()) && skinEnabled_ && skinned_ && !highContrast_;
}

void TBaseForm::SetSkinEnabled(bool value) {
    if (skinEnabled_ == value) return;
    skinEnabled_ = value;
    if (!HandleAllocated() || !skinned_ || ComponentState().Contains(csLoading)) return;
    RecordSizes();
    FrameChanged();
    KeepSize(value ? 0 : 2);
    UpdateWindowRegion(true);
    RedrawAll();
}

void TBaseForm::SetSkinned(bool value) {
    if (skinned_ == value) return;
    skinned_ = value;
    const TComponentState state = ComponentState();
    if (!HandleAllocated() || !skinEnabled_ || (state.Contains(csLoading) && !state.Contains(csDesigning))) return;
    if (value) RecordSizes();
    const TAliveCheck alive = AliveCheck();
    FrameChanged();
    if (!alive) return;
    KeepSize(value ? 0 : 2);
}

void TBaseForm::LoadSkin() {
    if (!skinEnabled_ || !skinned_) return;
    UpdateCaptionButtons();
    ButtonSkin(*CustomButton()).SkinNameChanged();
}

void TBaseForm::FrameChanged() {
    if (!HandleAllocated()) return;
    SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
}

void TBaseForm::RedrawAll() {
    if (HandleAllocated())
        RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_NOFRAME);
}

void TBaseForm::RecalcSystemMetrics() {
    const TSystemFrameSizes sizes{GetSystemMetrics(SM_CXDLGFRAME), GetSystemMetrics(SM_CYDLGFRAME),
                                  GetSystemMetrics(SM_CXFRAME),    GetSystemMetrics(SM_CYFRAME),
                                  GetSystemMetrics(SM_CYCAPTION),  GetSystemMetrics(SM_CYSMCAPTION)};
    std::optional<bool> toolWindow;
    if (HandleAllocated()) toolWindow = (GetWindowLongW(Handle(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW) != 0;
    frame_->RecalcSystemMetrics(BorderStyle(), toolWindow, sizes);
    HIGHCONTRASTW contrast{sizeof contrast, 0, nullptr};
    highContrast_ = SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) &&
                    (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

void TBaseForm::Loaded() {
    LoadedBehaviours();
    RecalcSystemMetrics();
    TForm::Loaded();
}

void TBaseForm::CreateWnd() {
    TForm::CreateWnd();
    RecordSizes();
    RecalcSystemMetrics();
    CreateWndBehaviours();
    if (!ComponentState().Contains(csDesigning)) {
        // The desktop compositor would draw its own frame and caption around the window; the self-drawn one needs
        // the classic non-client messages. Looked up at run time: there is no compositor before Windows Vista.
        using TSetAttribute = HRESULT(WINAPI*)(HWND, DWORD, LPCVOID, DWORD);
        if (HMODULE dwm = GetModuleHandleW(L"dwmapi.dll") ? GetModuleHandleW(L"dwmapi.dll") : LoadLibraryW(L"dwmapi.dll")) {
            if (auto set = reinterpret_cast<TSetAttribute>(
                    reinterpret_cast<void*>(GetProcAddress(dwm, "DwmSetWindowAttribute")))) {
                constexpr DWORD kNCRenderingPolicy = 2;  // DWMWA_NCRENDERING_POLICY
                const DWORD disabled = 1;                // DWMNCRP_DISABLED
                set(Handle(), kNCRenderingPolicy, &disabled, sizeof disabled);
            }
        }
        ncScrollBar_->AttachToControl(this, true);
    }
    LayoutCaptionButtons();
}

void TBaseForm::UpdateWindowRegion(bool /*redraw*/) {
}

TFrameWindow TBaseForm::FrameWindow() const {
    return {{Width(), Height()}, BorderStyle(), WindowState() == wsMaximized};
}

TPoint TBaseForm::WindowPoint(LPARAM screenPoint) {
    TPoint point{XFromLParam(screenPoint), YFromLParam(screenPoint)};
    RECT window;
    // Without the window's rectangle the point stays as it is.
    if (GetWindowRect(Handle(), &window)) point = {point.X - window.left, point.Y - window.top};
    return point;
}

void TBaseForm::DefaultWithoutCaptionPaint(TMessage& message) {
    const TCaptionRedrawLock lock(Handle());
    Inherited(message);
}

// --- sizes ------------------------------------------------------------------------------------------------------

void TBaseForm::RecordSizes() {
    const TComponentState state = ComponentState();
    if (state.Contains(csLoading) && !state.Contains(csDesigning)) return;
    if (HandleAllocated()) {
        RECT client{};
        GetClientRect(Handle(), &client);
        recordedSizes_.Client = {client.right, client.bottom};
        recordedSizes_.ClientSaved = true;
    }
    recordedSizes_.Window = {Width(), Height()};
}

void TBaseForm::KeepSize(std::int32_t reason) {
    RECT client{};
    if (HandleAllocated()) GetClientRect(Handle(), &client);
    const std::optional<TSize> size =
        KeptWindowSize(keepingSize_, reason, HandleAllocated() && IsZoomed(Handle()), recordedSizes_,
                       {Width(), Height()}, {client.right, client.bottom});
    if (!size) return;
    const TAliveCheck alive = AliveCheck();
    SetBounds(Left(), Top(), size->cx, size->cy);
    if (alive) RecordSizes();
}

void TBaseForm::SetBounds(int left, int top, int width, int height) {
    const bool skinnedResize = SkinActive() && (width != Width() || height != Height()) &&
                               !ComponentState().Contains(csLoading);
    if (skinnedResize) RecordSizes();
    if (FormState().Contains(fsShowing) && FormState().Contains(fsModal)) {
        // A modal form stays inside the work area.
        const TRect work = Screen().WorkAreaRect();
        if (left + width > work.Right) left = work.Right - width;
        if (left < work.Left) left = work.Left;
        if (top + height > work.Bottom) top = work.Bottom - height;
        if (top < work.Top) top = work.Top;
    }
    TForm::SetBounds(left, top, width, height);
    if (!skinnedResize) return;
    LayoutCaptionButtons();
    UpdateWindowRegion(true);
}

void TBaseForm::Resizing(TWindowState state) {
    TForm::Resizing(state);
    userMoving_ = false;
    if (skinEnabled_) frame_->Buttons().FollowWindowState(state, BorderStyle(), BorderIcons());
    if (state == wsMinimized || ComponentState().Contains(csLoading)) return;
    LayoutCaptionButtons();
    UpdateWindowRegion(true);
}

TRect TBaseForm::ClientRectInWindow() const {
    RECT client{};
    GetClientRect(handle_.Get(), &client);
    RECT window{};
    if (!GetWindowRect(handle_.Get(), &window)) return FromRECT(client);
    MapWindowPoints(handle_.Get(), nullptr, reinterpret_cast<POINT*>(&client), 2);
    return {client.left - window.left, client.top - window.top, client.right - window.left,
            client.bottom - window.top};
}

TRect TBaseForm::SystemClientRect() const {
    if (!SkinActive()) return ClientRectInWindow();
    return frame_->SystemClientRect({Width(), Height()});
}

// --- caption buttons --------------------------------------------------------------------------------------------

TCaptionButtonSkin& TBaseForm::ButtonSkin(const TCaptionButton& button) const {
    const auto inTestOrder = frame_->Buttons().InTestOrder();
    for (size_t i = 0; i < inTestOrder.size(); ++i) {
        if (inTestOrder[i] == &button) return *buttonSkins_[i];
    }
    throw EInvalidOperation(u"Not a caption button of this form");
}

const TSkinItemPos* TBaseForm::CaptionButtonPosition(const TCaptionButton& button) const {
    if (const TSkinItemPart* part = ButtonSkin(button).Part()) return &part->Position();
    return flatLayout_.PositionOf(frame_->Buttons(), button);
}

void TBaseForm::CaptionButtonSkinNameChanged(TObject* sender) {
    if (auto* button = dynamic_cast<TCaptionButton*>(sender)) ButtonSkin(*button).SkinNameChanged();
}

void TBaseForm::LayoutCaptionButtons() {
    if (!HandleAllocated()) return;
    flatLayout_.Update(frame_->Metrics().Values());
    frame_->Buttons().Layout({Width(), Height()},
                             [this](const TCaptionButton& button) { return CaptionButtonPosition(button); });
}

void TBaseForm::UpdateCaptionButtons() {
    frame_->Buttons().UpdateVisibility(BorderStyle(), BorderIcons());
}

void TBaseForm::MinButtonClick(TObject* /*sender*/) {
    const TAliveCheck alive = AliveCheck();
    ShowWindow(Handle(), SW_MINIMIZE);
    if (alive) Resizing(WindowState());
}

void TBaseForm::MaxButtonClick(TObject* /*sender*/) {
    ShowWindow(Handle(), IsZoomed(Handle()) ? SW_RESTORE : SW_SHOWMAXIMIZED);
}

void TBaseForm::RestoreButtonClick(TObject* /*sender*/) {
    ShowWindow(Handle(), SW_RESTORE);
}

void TBaseForm::CloseButtonClick(TObject* /*sender*/) {
    Close();
}

void TBaseForm::CaptionButtonStateChanged(TObject* /*sender*/) {
    // A button's state changes no geometry: the frame is painted again through the buffer, at once and without
    // the client repaint that recomputing the frame (SWP_FRAMECHANGED, answered with WVR_REDRAW) would cause on
    // every hover.
    RepaintNonClient();
}

void TBaseForm::MetricsChanging(TObject* /*sender*/) {
    RecordSizes();
}

void TBaseForm::MetricsChanged(TObject* /*sender*/) {
    LayoutCaptionButtons();
    FrameChanged();
    RedrawAll();
}

// --- painting ---------------------------------------------------------------------------------------------------

void TBaseForm::DrawNonClient(HDC dc, const TRect& rect, bool excludeClient, bool buffered, TPaintProc paintProc) {
    TCanvas& canvas = *Canvas();
    canvas.Lock();
    const HDC savedCanvasDC = canvas.HandleAllocated() ? canvas.Handle() : nullptr;
    const int savedState = SaveDC(dc);
    const ScopeGuard restore([&] {
        RestoreDC(dc, savedState);
        canvas.SetHandle(savedCanvasDC);
        canvas.Unlock();
    });
    if (!buffered) {
        // Printing the frame alone (WM_PRINT without PRF_CLIENT) leaves the client area as the caller had it.
        ExcludeClientArea(dc, excludeClient);
        canvas.SetHandle(dc);
        (this->*paintProc)();
        return;
    }
    const int w = rect.Width();
    const int h = rect.Height();
    if (w <= 0 || h <= 0) return;
    TGdiObject<HBITMAP> colourBitmap;
    {
        const TWindowDC screen = TWindowDC::Screen();
        colourBitmap.Reset(CreateCompatibleBitmap(screen.Get(), w, h));
    }
    const TMemoryDC colourDC(dc);
    if (!colourBitmap || !colourDC) return;
    const TSelectObject colourSelection(colourDC.Get(), colourBitmap.Get());
    canvas.SetHandle(colourDC.Get());
    // The target's clip keeps the client area out of the copy (BitBlt draws only inside the destination's clipping
    // region): the same pixels a monochrome mask of the client area would keep with MaskBlt, which under Wine took
    // about 10 ms and three temporary bitmaps of the window's size per paint.
    ExcludeClientArea(dc, excludeClient);
    SetWindowOrgEx(colourDC.Get(), rect.Left, rect.Top, nullptr);
    ExcludeClientArea(colourDC.Get(), excludeClient);
    (this->*paintProc)();
    AfterPaintNonClient(colourDC.Get(), excludeClient);
    BitBlt(dc, rect.Left, rect.Top, w, h, colourDC.Get(), rect.Left, rect.Top, SRCCOPY);
    canvas.SetHandle(nullptr);
}

void TBaseForm::ExcludeClientArea(HDC dc, bool exclude) {
    // The plain frame stands in for the skin until a skinned form clips its own (extended) client area here.
    if (!exclude || !HandleAllocated()) return;
    const TRect client = ClientRectInWindow();
    ExcludeClipRect(dc, client.Left, client.Top, client.Right, client.Bottom);
}

void TBaseForm::AfterPaintNonClient(HDC /*dc*/, bool /*exclude*/) {
}

void TBaseForm::PaintFrameTo(HDC dc) {
    if (const HRGN region = CreateWindowRegion()) {
        ExtSelectClipRgn(dc, region, RGN_AND);
        DeleteObject(region);
    }
    DrawNonClient(dc, {0, 0, Width(), Height()}, true, true, &TBaseForm::PaintNonClient);
    ncScrollBar_->Paint(dc);
}

void TBaseForm::RepaintNonClient() {
    // A hidden window shows nothing drawn into its DC (its visible region is empty), and showing it sends
    // WM_NCPAINT: painting the frame before that is work for nothing (twice at start, for the two icons).
    if (!SkinActive() || !HandleAllocated() || !IsWindowVisible(Handle())) return;
    const HDC dc = GetWindowDC(Handle());
    if (!dc) return;
    PaintFrameTo(dc);
    ReleaseDC(Handle(), dc);
}

void TBaseForm::PaintNonClient() {
    // The plain frame, until the skinned form paints its skin here.
    const HDC dc = Canvas()->Handle();
    const bool active = ncActive_;
    const TColor frameColour = active ? TFlatFrameColors::kActiveFrame : TFlatFrameColors::kInactiveFrame;
    const RECT whole{0, 0, Width(), Height()};
    {
        const TGdiObject<HBRUSH> brush(CreateSolidBrush(static_cast<COLORREF>(frameColour)));
        FillRect(dc, &whole, brush.Get());
    }
    const TNCMetrics& m = frame_->Metrics();
    const TCaptionButtons& buttons = frame_->Buttons();
    int textLeft = m.Left() + 6;
    const TCaptionButton* icon = buttons.SysMenuIcon();
    if (icon->Visible() && IsFramedBorder(BorderStyle())) {
        ButtonSkin(*icon).Paint(*Canvas());
        textLeft = icon->ButtonRect().Right + 6;
    }
    int textRight = Width() - m.Right() - 4;
    for (const TCaptionButton* button : buttons.InTestOrder()) {
        if (button == icon || !button->Visible()) continue;
        textRight = std::min(textRight, button->ButtonRect().Left - 4);
        // A button with a skin part paints it; the others get the plain glyphs.
        if (!ButtonSkin(*button).Paint(*Canvas())) PaintCaptionButton(dc, *button);
    }
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    const TGdiObject<HFONT> font(CreateFontIndirectW(&metrics.lfCaptionFont));
    const TSelectObject fontSelection(dc, font.Get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, static_cast<COLORREF>(active ? TFlatFrameColors::kActiveText : TFlatFrameColors::kInactiveText));
    RECT text{textLeft, m.Top(), textRight, m.CaptionHeight()};
    const std::u16string caption = Caption();
    DrawTextW(dc, W(caption), static_cast<int>(caption.size()), &text,
              DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX | DT_LEFT);
}

void TBaseForm::PaintCaptionButton(HDC dc, const TCaptionButton& button) {
    const TRect r = button.ButtonRect();
    if (r.Width() <= 0 || r.Height() <= 0) return;
    const bool close = &button == CloseButton();
    const bool pressed = button.Hover() && button.Pressed();
    if (button.Enabled() && button.Hover()) {
        const TColor back = pressed ? (close ? TFlatFrameColors::kPressedClose : TFlatFrameColors::kPressedButton)
                                    : (close ? TFlatFrameColors::kHotClose : TFlatFrameColors::kHotButton);
        const TGdiObject<HBRUSH> brush(CreateSolidBrush(static_cast<COLORREF>(back)));
        const RECT fill = ToRECT(r);
        FillRect(dc, &fill, brush.Get());
    }
    // A glyph about a third of the button's height, centred, with a pen that grows with the screen's resolution.
    const int size = std::max(r.Height() / 3, 4) | 1;
    const int cx = r.Left + r.Width() / 2;
    const int cy = r.Top + r.Height() / 2;
    const int x0 = cx - size / 2;
    const int y0 = cy - size / 2;
    const int x1 = x0 + size;
    const int y1 = y0 + size;
    const int penWidth = std::max(1, r.Height() / 20);
    const TColor colour = !button.Enabled()  ? TFlatFrameColors::kDisabledGlyph
                          : ncActive_         ? TFlatFrameColors::kActiveText
                                              : TFlatFrameColors::kInactiveText;
    const TGdiObject<HPEN> pen(CreatePen(PS_SOLID, penWidth, static_cast<COLORREF>(colour)));
    const TSelectObject penSelection(dc, pen.Get());
    const TSelectObject brushSelection(dc, GetStockObject(NULL_BRUSH));
    if (close) {
        MoveToEx(dc, x0, y0, nullptr);
        LineTo(dc, x1, y1);
        MoveToEx(dc, x1 - 1, y0, nullptr);
        LineTo(dc, x0 - 1, y1);
    } else if (&button == MinButton()) {
        MoveToEx(dc, x0, cy, nullptr);
        LineTo(dc, x1, cy);
    } else if (&button == MaxButton()) {
        Rectangle(dc, x0, y0, x1, y1);
    } else if (&button == RestoreButton()) {
        const int step = std::max(size / 4, 2);
        Rectangle(dc, x0, y0 + step, x1 - step, y1);
        MoveToEx(dc, x0 + step, y0 + step, nullptr);
        LineTo(dc, x0 + step, y0);
        LineTo(dc, x1 - 1, y0);
        LineTo(dc, x1 - 1, y1 - step);
        LineTo(dc, x1 - step, y1 - step);
    } else {
        Ellipse(dc, x0, y0, x1, y1);
    }
}

// --- dispatch ---------------------------------------------------------------------------------------------------

void TBaseForm::Dispatch(TMessage& message) {
    switch (message.Msg) {
        case WM_NCCALCSIZE:
            WMNCCalcSize(message);
            return;
        case WM_NCHITTEST:
            WMNCHitTest(message);
            return;
        case WM_NCPAINT:
            WMNCPaint(message);
            return;
        case WM_NCACTIVATE:
            WMNCActivate(message);
            return;
        case kNCUAHDrawCaption:
            WMNCUAHDrawCaption(message);
            return;
        case kNCUAHDrawFrame:
            WMNCUAHDrawFrame(message);
            return;
        case WM_NCMOUSEMOVE:
            WMNCMouseMove(message);
            return;
        case WM_NCMOUSELEAVE:
            WMNCMouseLeave(message);
            return;
        case WM_NCLBUTTONDOWN:
            WMNCLButtonDown(message);
            return;
        case WM_NCLBUTTONUP:
            WMNCLButtonUp(message);
            return;
        case WM_NCLBUTTONDBLCLK:
            WMNCLButtonDblClk(message);
            return;
        case WM_NCRBUTTONUP:
            WMNCRButtonUp(message);
            return;
        case WM_SETICON:
            WMSetIcon(message);
            return;
        case WM_SYSCOMMAND:
            WMSysCommand(message);
            return;
        case WM_COMMAND:
            WMCommand(message);
            return;
        case WM_CONTEXTMENU:
            WMContextMenu(message);
            return;
        case kPopupSystemMenu:
            WMPopupSystemMenu(message);
            return;
        case WM_INITMENU:
            WMInitMenu(message);
            return;
        case WM_INITMENUPOPUP:
            WMInitMenuPopup(message);
            return;
        case WM_UNINITMENUPOPUP:
            WMUninitMenuPopup(message);
            return;
        case WM_ENTERSIZEMOVE:
            WMEnterSizeMove(message);
            return;
        case WM_MOVING:
            WMMoving(message);
            return;
        case WM_SIZING:
            WMSizing(message);
            return;
        case WM_WINDOWPOSCHANGING:
            WMWindowPosChanging(message);
            return;
        case WM_STYLECHANGING:
            WMStyleChanging(message);
            return;
        case WM_STYLECHANGED:
            WMStyleChanged(message);
            return;
        case WM_SETTINGCHANGE:
            WMSettingChange(message);
            return;
        case WM_SHOWWINDOW:
            WMShowWindow(message);
            return;
        case WM_PARENTNOTIFY:
            WMParentNotify(message);
            return;
        case WM_ENABLE:
            WMEnable(message);
            return;
        case WM_TIMER:
            WMTimer(message);
            return;
        case WM_PRINT:
            WMPrint(message);
            return;
        default:
            TForm::Dispatch(message);
            return;
    }
}

// --- non-client area --------------------------------------------------------------------------------------------

void TBaseForm::WMNCCalcSize(TMessage& message) {
    Inherited(message);
    CalcNonClientSize(message);
}

void TBaseForm::CalcNonClientSize(TMessage& message) {
    if (!SkinActive() || BorderStyle() == bsNone) return;
    if (message.WParam == 0) {
        // The window rectangle alone (wParam false, as for the window's first WM_NCCALCSIZE): the rectangle the
        // system computed for its frame stands, and the answer is 0 as documented for that case.
        message.Result = 0;
        return;
    }
    auto& params = *reinterpret_cast<NCCALCSIZE_PARAMS*>(message.LParam);
    params.rgrc[0] = ToRECT(frame_->ClientRectFor(FromRECT(params.rgrc[0])));
    params.rgrc[1] = params.rgrc[0];
    message.Result = WVR_REDRAW;
}

void TBaseForm::WMNCHitTest(TMessage& message) {
    Inherited(message);
    if (!SkinActive()) return;
    const TPoint point = WindowPoint(message.LParam);
    // A control without window of its own at the point takes the mouse as client, unless it wants no standard
    // mouse events.
    const TPoint client = ScreenToClient({XFromLParam(message.LParam), YFromLParam(message.LParam)});
    const TControl* control = ControlAtPos(client, false, false);
    const bool overControl = control && !control->ControlStyle().Contains(csNoStdEvents);
    message.Result = frame_->ComponentAt(FrameWindow(), point, static_cast<std::int32_t>(message.Result), overControl);
}

void TBaseForm::WMNCPaint(TMessage& message) {
    if (!SkinActive() || !IsWindowVisible(Handle())) {
        Inherited(message);
        return;
    }
    // wParam is the update region (screen coordinates) or 1 for the whole frame. DCX_KEEPCLIPRGN: the region
    // stays the system's. GetDCEx answers null for a region it cannot use; the whole window DC then serves.
    const auto regionDC = [&] {
        TWindowDC dc = TWindowDC::Ex(Handle(), reinterpret_cast<HRGN>(message.WParam),
                                     DCX_WINDOW | DCX_CACHE | DCX_INTERSECTRGN | kDCXUseStyle | kDCXKeepClipRgn);
        return dc ? std::move(dc) : TWindowDC::Window(Handle());
    };
    const TWindowDC dc = message.WParam > 1 ? regionDC() : TWindowDC::Window(Handle());
    if (dc) {
        UpdateBounds();
        PaintFrameTo(dc.Get());
    }
    message.Result = 0;
}

void TBaseForm::WMNCActivate(TMessage& message) {
    ncActive_ = message.WParam != 0;
    if (!SkinActive()) {
        Inherited(message);
        return;
    }
    for (const TCaptionButton* button : {CloseButton(), MinButton(), MaxButton(), RestoreButton(), CustomButton()})
        ButtonSkin(*button).StopFade();
    if (inShowingChanged_) {
        // While the window is being shown the system's activation bookkeeping runs (Windows Vista and later keep
        // the shown window's frame state from it), without WS_VISIBLE so that it paints no caption of its own.
        const TAliveCheck alive = AliveCheck();
        DefaultWithoutCaptionPaint(message);
        if (!alive) return;
        if (!ShowAnimate()) UpdateWindowRegion(false);
    }
    // Not passed on otherwise: the default procedure repaints the system's caption in the new state (documented:
    // "when wParam is TRUE, DefWindowProc draws the title bar or icon title in its active colors"). TRUE lets
    // the change proceed.
    RepaintNonClient();
    message.Result = 1;
}

void TBaseForm::WMNCUAHDrawCaption(TMessage& message) {
    // With visual styles, Windows paints the themed caption through this message (and the frame through 0xAF);
    // a self-drawn frame answers it itself. Wine never sends either.
    if (SkinActive()) {
        message.Result = 0;
        return;
    }
    Inherited(message);
}

void TBaseForm::WMNCUAHDrawFrame(TMessage& message) {
    if (SkinActive()) {
        message.Result = 0;
        return;
    }
    Inherited(message);
}

void TBaseForm::WMNCMouseMove(TMessage& message) {
    const TAliveCheck alive = AliveCheck();
    Inherited(message);
    if (!alive) return;
    if (SkinActive()) {
        TMessage hintMessage = message;
        const TPoint client = ScreenToClient({XFromLParam(message.LParam), YFromLParam(message.LParam)});
        hintMessage.LParam = MAKELPARAM(client.X, client.Y);
        Application().HintMouseMessage(this, hintMessage);
        if (!alive) return;
        const bool leftDown = (GetKeyState(VK_LBUTTON) & 0x8000) != 0;
        if (frame_->Buttons().MouseMove(WindowPoint(message.LParam), leftDown)) {
            // The leave notification clears the hover when the mouse goes elsewhere.
            TRACKMOUSEEVENT track{sizeof track, TME_LEAVE | TME_NONCLIENT, Handle(), HOVER_DEFAULT};
            TrackMouseEvent(&track);
        }
    }
    // Also over the system's frame: a collapsed form slides out when the cursor reaches its strip.
    DockNCMouseMove();
}

void TBaseForm::WMNCMouseLeave(TMessage& message) {
    const TAliveCheck alive = AliveCheck();
    Inherited(message);
    if (alive) frame_->Buttons().MouseLeave();
}

void TBaseForm::WMNCLButtonDown(TMessage& message) {
    if (!SkinActive()) {
        Inherited(message);
        return;
    }
    if (frame_->Buttons().MouseDown(WindowPoint(message.LParam), IsFramedBorder(BorderStyle()))) {
        message.Result = 0;
        return;
    }
    switch (message.WParam) {
        case HTCAPTION: {
            // The system's caption press would paint its caption; the move loop is started directly instead.
            BringWindowToTop(Handle());
            if (!IsZoomed(Handle())) {
                ReleaseCapture();
                SendMessageW(Handle(), WM_SYSCOMMAND, SC_MOVE | HTCAPTION, message.LParam);
            }
            message.Result = 0;
            return;
        }
        case HTSYSMENU:
            if (!sysMenuPending_) {
                sysMenuPending_ = true;
                sysMenuClickTime_ = GetTickCount();
                const TAliveCheck alive = AliveCheck();
                PopupSystemMenuAtWindowPoint({12, 26});
                if (alive) sysMenuPending_ = false;
            }
            message.Result = 0;
            return;
        case HTMENU: {
            const TAliveCheck alive = AliveCheck();
            Inherited(message);
            if (alive) RepaintNonClient();
            return;
        }
        default:
            break;
    }
    // A press on a sizing border goes to the system's sizing loop as it is. Redraw is not switched off for the
    // moment before the loop: WM_SETREDRAW false takes WS_VISIBLE away, and the system starts no sizing loop for
    // an invisible window (seen under Wine; SC_SIZE is documented for visible windows only).
    Inherited(message);
}

void TBaseForm::WMNCLButtonUp(TMessage& message) {
    if (!SkinActive()) {
        Inherited(message);
        return;
    }
    switch (message.WParam) {
        case HTMINBUTTON:
        case HTMAXBUTTON:
        case HTCLOSE:
        case HTHELP:
            // The default procedure must never act on the system's own buttons, which are not shown.
            message.WParam = HTOBJECT;
            break;
        default:
            break;
    }
    const TCaptionButtons::TRelease release =
        frame_->Buttons().MouseUp(WindowPoint(message.LParam), IsFramedBorder(BorderStyle()));
    if (!release.Handled) {
        const TAliveCheck alive = AliveCheck();
        Inherited(message);
        if (alive) ReleaseCapture();
        return;
    }
    message.Result = 0;
    if (TCaptionButton* button = release.Clicked) {
        if (button->SysCommand() != 0)
            SendMessageW(Handle(), WM_SYSCOMMAND, static_cast<WPARAM>(button->SysCommand()), message.LParam);
        else
            button->OnClick(this);
    }
}

void TBaseForm::WMNCLButtonDblClk(TMessage& message) {
    if (!SkinActive()) {
        Inherited(message);
        return;
    }
    if (message.WParam != HTCAPTION) {
        // A quick second click on a caption button comes as a double-click (the non-client area gets them without
        // CS_DBLCLKS); as with the system's own buttons, it is a press like any other.
        if (frame_->Buttons().MouseDown(WindowPoint(message.LParam), IsFramedBorder(BorderStyle())))
            message.Result = 0;
        else
            Inherited(message);
        return;
    }
    if (WindowState() != wsNormal)
        ShowWindow(Handle(), SW_RESTORE);
    else if (MaxButton()->Visible() && MaxButton()->Enabled())
        ShowWindow(Handle(), SW_SHOWMAXIMIZED);
    message.Result = 0;
}

void TBaseForm::WMNCRButtonUp(TMessage& message) {
    Inherited(message);
}

// --- caption text and icon --------------------------------------------------------------------------------------

void TBaseForm::WMSetText(TMessage& message) {
    if (!SkinActive()) {
        TForm::WMSetText(message);
        return;
    }
    const TAliveCheck alive = AliveCheck();
    {
        const TCaptionRedrawLock lock(Handle());
        TForm::WMSetText(message);
    }
    if (!alive) return;
    // The default procedure changed the text of a window it took for hidden; the task bar and screen readers learn
    // of the new title from this event (documented for a change of an object's name).
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, Handle(), OBJID_WINDOW, CHILDID_SELF);
    UpdateWindowRegion(true);
    // The text was changed without painting; the frame shows it now.
    RepaintNonClient();
    Update();
}

void TBaseForm::WMSetIcon(TMessage& message) {
    if (!SkinActive()) {
        Inherited(message);
        return;
    }
    const TAliveCheck alive = AliveCheck();
    DefaultWithoutCaptionPaint(message);
    if (!alive) return;
    ButtonSkin(*SysMenuIcon()).ForgetIcon();
    RepaintNonClient();
    Update();
}

// --- system menu ------------------------------------------------------------------------------------------------

void TBaseForm::PopupSystemMenu(TPoint screenPoint) {
    sysMenuHandle_ = GetSystemMenu(Handle(), FALSE);
    if (!sysMenuHandle_) return;
    TrackPopupMenuEx(sysMenuHandle_, TPM_RIGHTBUTTON, screenPoint.X, screenPoint.Y, Handle(), nullptr);
}

void TBaseForm::PopupSystemMenuAtWindowPoint(TPoint windowPoint) {
    RECT window{};
    if (GetWindowRect(Handle(), &window)) windowPoint = {windowPoint.X + window.left, windowPoint.Y + window.top};
    PopupSystemMenu(windowPoint);
}

void TBaseForm::WMSysCommand(TMessage& message) {
    if (ComponentState().Contains(csDesigning)) {
        Inherited(message);
        return;
    }
    const auto command = static_cast<WPARAM>(message.WParam & 0xFFF0);
    // The window commands act as the caption buttons do (also from the keyboard, the task bar and Alt+F4).
    const std::pair<WPARAM, TCaptionButton*> buttonCommands[] = {
        {SC_MINIMIZE, MinButton()}, {SC_MAXIMIZE, MaxButton()}, {SC_RESTORE, RestoreButton()}, {SC_CLOSE, CloseButton()}};
    for (const auto& [code, button] : buttonCommands) {
        if (code != command) continue;
        button->OnClick(this);
        message.Result = 0;
        return;
    }
    if (command == SC_KEYMENU && SkinActive()) {
        // The system's keyboard menu would show (and paint) its own caption's menu; Alt+Space shows ours, and
        // other keys have no menu bar to open.
        if (LOWORD(message.LParam) == VK_SPACE) PopupSystemMenuAtWindowPoint({12, 26});
        message.Result = 0;
        return;
    }
    Inherited(message);
}

void TBaseForm::WMCommand(TMessage& message) {
    const TAliveCheck alive = AliveCheck();
    Inherited(message);
    // A command chosen in the window menu we popped up comes as WM_COMMAND with the system command's number.
    if (alive && SkinActive() && LOWORD(message.WParam) > 0xEFFF)
        PostMessageW(Handle(), WM_SYSCOMMAND, LOWORD(message.WParam), 0);
}

void TBaseForm::WMContextMenu(TMessage& message) {
    if (SkinActive()) {
        const LRESULT code = SendMessageW(Handle(), WM_NCHITTEST, 0, message.LParam);
        if (code == HTCAPTION || code == HTSYSMENU) {
            PopupSystemMenu({XFromLParam(message.LParam), YFromLParam(message.LParam)});
            message.Result = 0;
            return;
        }
    }
    Inherited(message);
}

void TBaseForm::WMPopupSystemMenu(TMessage& message) {
    if (!SkinActive() || !IsWindowEnabled(Handle())) {
        Inherited(message);
        return;
    }
    SetForegroundWindow(Handle());
    PopupSystemMenu({XFromLParam(message.LParam), YFromLParam(message.LParam)});
    message.Result = 0;
}

void TBaseForm::WMInitMenu(TMessage& message) {
    if (SkinActive() && reinterpret_cast<HMENU>(message.WParam) == sysMenuHandle_) {
        DefaultWithoutCaptionPaint(message);
        return;
    }
    Inherited(message);
}

void TBaseForm::WMInitMenuPopup(TMessage& message) {
    const auto menu = reinterpret_cast<HMENU>(message.WParam);
    const bool windowMenu = HIWORD(message.LParam) != 0 || (menu && menu == sysMenuHandle_);
    if (!skinEnabled_ || !skinned_ || !HandleAllocated() || !windowMenu) {
        Inherited(message);
        return;
    }
    std::optional<TCaptionRedrawLock> lock;
    if (SkinActive()) lock.emplace(Handle());
    const TSystemMenuItems items = SystemMenuItems(WindowState(), BorderStyle(), frame_->Buttons());
    const auto enable = [menu](UINT command, bool enabled) {
        EnableMenuItem(menu, command, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED | MF_DISABLED));
    };
    enable(SC_MINIMIZE, items.Minimize);
    enable(SC_SIZE, items.Size);
    enable(SC_MOVE, items.Move);
    enable(SC_RESTORE, items.Restore);
    enable(SC_MAXIMIZE, items.Maximize);
    SetMenuDefaultItem(menu, static_cast<UINT>(items.DefaultCommand), FALSE);
    Inherited(message);
}

void TBaseForm::WMUninitMenuPopup(TMessage& message) {
    const TAliveCheck alive = AliveCheck();
    Inherited(message);
    if (!alive || !sysMenuPending_) return;
    sysMenuPending_ = false;
    // A second click on the icon within the double-click time closes the window, as a double-click on the
    // system's icon does. The menu loop took that click to close the menu.
    POINT cursor{};
    GetCursorPos(&cursor);
    RECT window{};
    if (GetWindowRect(Handle(), &window)) cursor = {cursor.x - window.left, cursor.y - window.top};
    if (GetTickCount() - sysMenuClickTime_ <= GetDoubleClickTime() &&
        PtInRect(SysMenuIcon()->ButtonRect(), TPoint{cursor.x, cursor.y}))
        PostMessageW(Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
}

// --- moving, sizing, styles -------------------------------------------------------------------------------------

void TBaseForm::WMEnterSizeMove(TMessage& message) {
    Inherited(message);
}

void TBaseForm::WMMoving(TMessage& message) {
    MovingBehaviours();
    Inherited(message);
}

void TBaseForm::WMSizing(TMessage& message) {
    userMoving_ = true;
    RecordSizes();
    Inherited(message);
}

void TBaseForm::WMWindowPosChanging(TMessage& message) {
    WindowPosChangingBehaviours(message);
    Inherited(message);
}

namespace {

// A style change that touches the frame (the caption, border and scroll bits live above 0x10000000).
bool FrameStyleChange(const TMessage& message) {
    if (message.WParam != static_cast<WPARAM>(GWL_STYLE)) return false;
    const auto* change = reinterpret_cast<const STYLESTRUCT*>(message.LParam);
    return (change->styleOld ^ change->styleNew) > 0x10000000u;
}

}  // namespace

void TBaseForm::WMStyleChanging(TMessage& message) {
    if (FrameStyleChange(message)) RecordSizes();
    Inherited(message);
}

void TBaseForm::WMStyleChanged(TMessage& message) {
    const TAliveCheck alive = AliveCheck();
    Inherited(message);
    if (!alive) return;
    RecalcSystemMetrics();
    if (SkinActive() && FrameStyleChange(message)) KeepSize(3);
}

void TBaseForm::WMSettingChange(TMessage& message) {
    const TAliveCheck alive = AliveCheck();
    const bool wasHighContrast = highContrast_;
    Inherited(message);
    if (!alive) return;
    RecalcSystemMetrics();
    // Switching high contrast on or off switches between the system's frame and ours.
    if (highContrast_ != wasHighContrast) FrameChanged();
    if (!SkinActive()) return;
    KeepSize(3);
    Repaint();
}

void TBaseForm::WMSetCursor(TMessage& message) {
    if (!SkinActive()) {
        TForm::WMSetCursor(message);
        return;
    }
    LPCWSTR cursor = nullptr;
    switch (LOWORD(message.LParam)) {
        case HTLEFT:
        case HTRIGHT:
            cursor = IDC_SIZEWE;
            break;
        case HTTOP:
        case HTBOTTOM:
            cursor = IDC_SIZENS;
            break;
        case HTTOPLEFT:
        case HTBOTTOMRIGHT:
            cursor = IDC_SIZENWSE;
            break;
        case HTTOPRIGHT:
        case HTBOTTOMLEFT:
            cursor = IDC_SIZENESW;
            break;
        default:
            TForm::WMSetCursor(message);
            return;
    }
    ::SetCursor(LoadCursorW(nullptr, cursor));
    message.Result = 1;
}

void TBaseForm::WMGetMinMaxInfo(TMessage& message) {
    const TAliveCheck alive = AliveCheck();
    TForm::WMGetMinMaxInfo(message);
    if (!alive || !SkinActive()) return;
    MONITORINFO monitor{sizeof monitor};
    if (!GetMonitorInfoW(MonitorFromWindow(Handle(), MONITOR_DEFAULTTONEAREST), &monitor)) return;
    // The system's frame lies just outside the work area, so that a maximised window shows the skinned frame
    // alone and leaves the task bar free.
    const TMaximizedPlacement placement =
        MaximizedPlacement(FromRECT(monitor.rcMonitor), FromRECT(monitor.rcWork), frame_->SystemMetrics().Values());
    auto& info = *reinterpret_cast<MINMAXINFO*>(message.LParam);
    info.ptMaxPosition = {placement.Position.X, placement.Position.Y};
    info.ptMaxSize = {placement.Size.cx, placement.Size.cy};
    message.Result = 0;
}

void TBaseForm::CMShowingChanged(TMessage& message) {
    const TAliveCheck alive = AliveCheck();
    inShowingChanged_ = true;
    {
        const ScopeGuard done([&] {
            if (alive) inShowingChanged_ = false;
        });
        TForm::CMShowingChanged(message);
    }
    if (alive && Showing()) LayoutCaptionButtons();
}

void TBaseForm::CMHintShow(TMessage& message) {
    auto& info = *reinterpret_cast<THintInfo*>(message.LParam);
    message.Result = 1;
    if (info.HintControl != this) {
        TForm::CMHintShow(message);
        return;
    }
    message.Result = 0;
    info.HintWindowClass = TLxHintWindow::StaticClass();
    if (SkinActive()) {
        const TPoint screen = ClientToScreen(info.CursorPos);
        RECT window{};
        const TPoint windowPoint =
            GetWindowRect(Handle(), &window) ? TPoint{screen.X - window.left, screen.Y - window.top} : screen;
        const TCaptionButton* asked[] = {CustomButton(), MinButton(), MaxButton(), RestoreButton(), CloseButton()};
        for (const TCaptionButton* button : asked) {
            if (button->Hint().empty() || !button->Contains(windowPoint)) continue;
            // The hint closes when the cursor leaves the button.
            const TRect client = ClientRectInWindow();
            const TRect r = button->ButtonRect();
            info.HintStr = button->Hint();
            info.CursorRect = {r.Left - client.Left, r.Top - client.Top, r.Right - client.Left, r.Bottom - client.Top};
            return;
        }
    }
    TForm::CMHintShow(message);
}

}  // namespace lx
