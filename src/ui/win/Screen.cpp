/*
 * Answers questions about the display from Windows and keeps the program's shared state for forms,
 * focus, cursors and system fonts. Sizes and rectangles are queried on each call, while the
 * monitor list is filled on first use and thrown away when it proves out of date. Forms report
 * themselves and the active form and control here, and changes are passed on through events. Forms
 * and the active control are plain pointers, so they must be withdrawn before the objects die.
 */
#include "ui/win/Screen.h"

#include "rtl/Errors.h"
#include "rtl/Published.h"
#include "ui/win/Form.h"
#include "ui/win/GdiResources.h"
#include "ui/win/WinControl.h"

namespace lx {

LX_PUBLISHED(TScreen) {
}

namespace {

RECT ToRECT(const TRect& r) {
    return RECT{r.Left, r.Top, r.Right, r.Bottom};
}

TRect FromRECT(const RECT& r) {
    return Rect(r.left, r.top, r.right, r.bottom);
}

// GetMonitorInfoW needs cbSize set beforehand to know which structure it is filling.
MONITORINFO InfoOf(HMONITOR monitor) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(monitor, &info);
    return info;
}

DWORD MonitorFlag(TMonitorDefaultTo defaultTo) {
    switch (defaultTo) {
        case mdNull:
            return MONITOR_DEFAULTTONULL;
        case mdPrimary:
            return MONITOR_DEFAULTTOPRIMARY;
        default:
            return MONITOR_DEFAULTTONEAREST;
    }
}

// The height keeps its sign, which in a LOGFONT tells character height (negative) from cell height
// (positive). Weight is reduced to bold or not: 600 becomes regular, 700 and above bold.
void AssignLogFont(TFont& font, const LOGFONTW& logFont, TColor color) {
    font.SetName(U(logFont.lfFaceName));
    font.SetHeight(logFont.lfHeight);
    font.SetCharset(logFont.lfCharSet);
    TFontStyles style;
    if (logFont.lfWeight >= FW_BOLD) style.Include(fsBold);
    if (logFont.lfItalic) style.Include(fsItalic);
    if (logFont.lfUnderline) style.Include(fsUnderline);
    if (logFont.lfStrikeOut) style.Include(fsStrikeOut);
    font.SetStyle(style);
    font.SetColor(color);
}

BOOL CALLBACK CollectMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
    auto* monitors = reinterpret_cast<std::vector<std::unique_ptr<TMonitor>>*>(data);
    // The size is read before the push, so numbers start at 0 and equal the index in the list.
    monitors->push_back(std::make_unique<TMonitor>(monitor, static_cast<int>(monitors->size())));
    return TRUE;
}

}  // namespace

bool TMonitor::Primary() const {
    return (InfoOf(handle_).dwFlags & MONITORINFOF_PRIMARY) != 0;
}

TRect TMonitor::BoundsRect() const {
    return FromRECT(InfoOf(handle_).rcMonitor);
}

TRect TMonitor::WorkareaRect() const {
    return FromRECT(InfoOf(handle_).rcWork);
}

TScreen::TScreen(TComponent* owner)
    : TComponent(owner),
      pixelsPerInch_(ScreenPixelsPerInch()),
      hintFont_(std::make_unique<TFont>()),
      menuFont_(std::make_unique<TFont>()),
      messageFont_(std::make_unique<TFont>()),
      iconFont_(std::make_unique<TFont>()) {
    // Fonts made from now on measure their point sizes against this screen.
    SetDefaultFontPixelsPerInch(pixelsPerInch_);
    // These four fonts were constructed in the initialiser list, before the default above was set,
    // so they need the resolution set one by one. It precedes ResetFonts, which fills in their
    // heights.
    for (TFont* font : {hintFont_.get(), menuFont_.get(), messageFont_.get(), iconFont_.get()})
        font->SetPixelsPerInch(pixelsPerInch_);
    ResetFonts();
}

TScreen::~TScreen() = default;

int TScreen::Width() const {
    return GetSystemMetrics(SM_CXSCREEN);
}

int TScreen::Height() const {
    return GetSystemMetrics(SM_CYSCREEN);
}

TRect TScreen::DesktopRect() const {
    // The origin is negative when a monitor lies left of or above the primary one: a
    // 1920-pixel-wide monitor directly to its left gives a left edge of -1920.
    return Bounds(GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                  GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN));
}

TRect TScreen::WorkAreaRect() const {
    RECT r{};
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0)) return Rect(0, 0, Width(), Height());
    return FromRECT(r);
}

int TScreen::MonitorCount() {
    // An empty list means "not listed yet", which is why clearing it is enough to force a new
    // enumeration.
    if (monitors_.empty()) EnumDisplayMonitors(nullptr, nullptr, CollectMonitor, reinterpret_cast<LPARAM>(&monitors_));
    return static_cast<int>(monitors_.size());
}

// The range check calls MonitorCount, which also fills the list before it is indexed. The list
// owns the result, so the pointer is valid only until the list is next cleared.
TMonitor* TScreen::Monitors(int index) {
    if (index < 0 || index >= MonitorCount()) RaiseListError(SListIndexError, index);
    return monitors_[static_cast<std::size_t>(index)].get();
}

TMonitor* TScreen::PrimaryMonitor() {
    // The primary monitor has its top left corner at the origin of the virtual screen.
    return MonitorFromPoint(Point(0, 0), mdPrimary);
}

// The first pass searches the list at hand, the second a fresh one. A miss destroys the TMonitor
// objects, so pointers handed out earlier must not be kept across these lookups. A null handle,
// the answer to mdNull when nothing matches, returns before the list is touched.
TMonitor* TScreen::FindMonitor(HMONITOR handle) {
    if (!handle) return nullptr;
    for (int pass = 0; pass < 2; ++pass) {
        MonitorCount();
        for (const auto& monitor : monitors_)
            if (monitor->Handle() == handle) return monitor.get();
        // A monitor that was added since the list was made: list them again once.
        monitors_.clear();
    }
    return nullptr;
}

TMonitor* TScreen::MonitorFromWindow(HWND window, TMonitorDefaultTo defaultTo) {
    return FindMonitor(::MonitorFromWindow(window, MonitorFlag(defaultTo)));
}

TMonitor* TScreen::MonitorFromPoint(TPoint point, TMonitorDefaultTo defaultTo) {
    return FindMonitor(::MonitorFromPoint(POINT{point.X, point.Y}, MonitorFlag(defaultTo)));
}

TMonitor* TScreen::MonitorFromRect(const TRect& rect, TMonitorDefaultTo defaultTo) {
    const RECT r = ToRECT(rect);
    return FindMonitor(::MonitorFromRect(&r, MonitorFlag(defaultTo)));
}

TCustomForm* TScreen::Forms(int index) const {
    if (index < 0 || index >= FormCount()) RaiseListError(SListIndexError, index);
    return forms_[static_cast<std::size_t>(index)];
}

void TScreen::AddForm(TCustomForm& form) {
    forms_.push_back(&form);
}

// The form leaves the list first, so handlers of the two change events no longer find it through
// Forms.
void TScreen::RemoveForm(TCustomForm& form) {
    std::erase(forms_, &form);
    if (activeForm_ == &form) SetActiveForm(nullptr);
    if (activeControl_ && GetParentForm(activeControl_) == &form) SetActiveControl(nullptr);
}

void TScreen::SetActiveForm(TCustomForm* form) {
    if (activeForm_ == form) return;
    activeForm_ = form;
    OnActiveFormChange(this);
}

// The free notification makes the control report its destruction to Notification, which keeps
// activeControl_ from dangling. The old control's request is withdrawn before the pointer moves
// on.
void TScreen::SetActiveControl(TWinControl* control) {
    if (activeControl_ == control) return;
    if (activeControl_) activeControl_->RemoveFreeNotification(this);
    activeControl_ = control;
    if (control) control->FreeNotification(this);
    OnActiveControlChange(this);
}

void TScreen::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    // The pointer is cleared directly, so OnActiveControlChange is not raised for a control that
    // is being destroyed.
    if (operation == opRemove && component == activeControl_) activeControl_ = nullptr;
}

void TScreen::SetCursor(TCursor value) {
    // Stored before any message is sent, so a window that asks for Cursor() while handling
    // WM_SETCURSOR sees the new value.
    cursor_ = value;
    POINT p{};
    GetCursorPos(&p);
    if (value == crDefault) {
        // The window under the mouse chooses its cursor again, as it does when the mouse moves.
        HWND window = WindowFromPoint(p);
        // Only windows of this thread are asked; for others the code falls through to setting the
        // default cursor itself, without waiting on another thread's message loop.
        if (window && GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId()) {
            const LRESULT hit = SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y));
            // WM_SETCURSOR carries the hit-test code in the low word and the mouse message in the
            // high word, hence the hit test first.
            SendMessageW(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), MAKELPARAM(hit, WM_MOUSEMOVE));
            return;
        }
    }
    ::SetCursor(Cursors(value));
}

// Registered cursors are looked up first, so SetCursors can also override a built-in number, even
// crNone. The system cursors returned at the end are shared and must not be destroyed by the
// caller.
HCURSOR TScreen::Cursors(TCursor index) const {
    if (const auto it = customCursors_.find(index); it != customCursors_.end()) return it->second;
    const wchar_t* id = IDC_ARROW;
    switch (index) {
        case crNone:
            return nullptr;
        case crCross:
            id = IDC_CROSS;
            break;
        case crIBeam:
            id = IDC_IBEAM;
            break;
        case crSizeNESW:
            id = IDC_SIZENESW;
            break;
        case crSizeNS:
        case crVSplit:
            id = IDC_SIZENS;
            break;
        case crSizeNWSE:
            id = IDC_SIZENWSE;
            break;
        case crSizeWE:
        case crHSplit:
            id = IDC_SIZEWE;
            break;
        case crUpArrow:
            id = IDC_UPARROW;
            break;
        case crHourGlass:
        case crSQLWait:
            id = IDC_WAIT;
            break;
        case crNoDrop:
        case crNo:
            id = IDC_NO;
            break;
        case crAppStart:
            id = IDC_APPSTARTING;
            break;
        case crHelp:
            id = IDC_HELP;
            break;
        case crHandPoint:
            id = IDC_HAND;
            break;
        case crSizeAll:
            id = IDC_SIZEALL;
            break;
        default:
            // crDefault, crArrow, and the dragging cursors, which the system has no own shape for.
            break;
    }
    return LoadCursorW(nullptr, id);
}

void TScreen::SetCursors(TCursor index, HCURSOR cursor) {
    if (cursor)
        customCursors_[index] = cursor;
    else
        customCursors_.erase(index);
}

// The fonts are changed in place, so TFont pointers held by callers stay valid. The two queries
// are independent: if one fails, its fonts keep their previous settings. Hints take the status bar
// font.
void TScreen::ResetFonts() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
        AssignLogFont(*hintFont_, metrics.lfStatusFont, clInfoText);
        AssignLogFont(*menuFont_, metrics.lfMenuFont, clMenuText);
        AssignLogFont(*messageFont_, metrics.lfMessageFont, clWindowText);
    }
    LOGFONTW iconFont{};
    if (SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof iconFont, &iconFont, 0))
        AssignLogFont(*iconFont_, iconFont, clWindowText);
}

TScreen& Screen() {
    // Created without an owner, so this static pointer alone destroys the screen, at program exit.
    static const std::unique_ptr<TScreen> screen = std::make_unique<TScreen>(nullptr);
    return *screen;
}

}  // namespace lx
