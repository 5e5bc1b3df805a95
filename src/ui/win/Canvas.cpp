/*
 * Draws on a GDI device context with a font, a pen and a brush that are selected only when a
 * drawing call needs them. Each drawing method asks Require for the context and the tools it uses;
 * Require makes the context if there is none and selects what is missing. A change to a tool
 * arrives in ObjectChanged, which takes it out of the context, so the next Require selects it in
 * its new form. The context's own objects are remembered meanwhile and put back by DeselectAll.
 * Methods that alter the picture call Changing before and Changed after.
 */
#include "ui/win/Canvas.h"

#include <vector>

#include "rtl/Errors.h"
#include "rtl/Published.h"
#include "ui/Graphic.h"
#include "ui/GraphicErrors.h"
#include "ui/win/GdiResources.h"
#include "ui/win/SystemColors.h"

namespace lx {

LX_PUBLISHED(TCanvas) {
}

namespace {
std::vector<POINT> ToPoints(std::span<const TPoint> points) {
    std::vector<POINT> result;
    result.reserve(points.size());
    for (TPoint p : points) result.push_back({p.X, p.Y});
    return result;
}
RECT ToRECT(const TRect& r) {
    return {r.Left, r.Top, r.Right, r.Bottom};
}
}  // namespace

TCanvas::TCanvas()
    : font_(std::make_unique<TFont>()), pen_(std::make_unique<TPen>()), brush_(std::make_unique<TBrush>()) {
    font_->OnChange = TNotifyEvent::Of<&TCanvas::ObjectChanged>(this);
    pen_->OnChange = TNotifyEvent::Of<&TCanvas::ObjectChanged>(this);
    brush_->OnChange = TNotifyEvent::Of<&TCanvas::ObjectChanged>(this);
}

TCanvas::~TCanvas() {
    DeselectAll();
}

HDC TCanvas::Handle() {
    return Require(rqHandle);
}

void TCanvas::SetHandle(HDC dc) {
    if (dc == dc_) return;
    // Must come before dc_ changes, since the remembered objects belong to the old context.
    DeselectAll();
    dc_ = dc;
}

void TCanvas::Lock() {
    mutex_.lock();
    // The count is touched only while the mutex is held, which is why Unlock lowers it before
    // releasing.
    ++lockCount_;
}

void TCanvas::Unlock() {
    --lockCount_;
    mutex_.unlock();
}

bool TCanvas::TryLock() {
    if (!mutex_.try_lock()) return false;
    ++lockCount_;
    return true;
}

HDC TCanvas::Require(unsigned what) {
    if (!dc_) CreateHandle();
    // Checked again because CreateHandle may leave the canvas without a context; callers therefore
    // never get null.
    if (!dc_) throw EInvalidOperation(SNoCanvasHandle);
    // A tool counts as selected while its resource is held, so repeated drawing with unchanged
    // tools selects nothing again.
    if ((what & rqFont) && !selectedFont_) SelectFont();
    if ((what & rqPen) && !selectedPen_) SelectPen();
    if ((what & rqBrush) && !selectedBrush_) SelectBrush();
    return dc_;
}

void TCanvas::SelectFont() {
    auto resource = GdiResourceOf(*font_);
    HGDIOBJ old = ::SelectObject(dc_, resource->Get());
    // Only the object found at the first selection is the context's own; it is the one to put back
    // later.
    if (!originalFont_) originalFont_ = old;
    selectedFont_ = std::move(resource);
    ::SetTextColor(dc_, ColorToColorRef(font_->Color()));
}

void TCanvas::SelectPen() {
    auto resource = GdiResourceOf(*pen_);
    HGDIOBJ old = ::SelectObject(dc_, resource->Get());
    if (!originalPen_) originalPen_ = old;
    selectedPen_ = std::move(resource);
    // Indexed by the pen's mode, so the order must match that enumeration: mode 0 gives R2_BLACK,
    // mode 4 R2_COPYPEN.
    static const int modes[] = {R2_BLACK,       R2_WHITE,      R2_NOP,         R2_NOT,
                                R2_COPYPEN,     R2_NOTCOPYPEN, R2_MERGEPENNOT, R2_MASKPENNOT,
                                R2_MERGENOTPEN, R2_MASKNOTPEN, R2_MERGEPEN,    R2_NOTMERGEPEN,
                                R2_MASKPEN,     R2_NOTMASKPEN, R2_XORPEN,      R2_NOTXORPEN};
    ::SetROP2(dc_, modes[pen_->Mode()]);
}

// Also sets the background colour and mode, which is why text and line drawing ask for the brush
// too. For a brush that is not solid the background colour is the inverse of the brush's:
// 0x000000FF gives 0x00FFFF00.
void TCanvas::SelectBrush() {
    auto resource = GdiResourceOf(*brush_);
    HGDIOBJ old = ::SelectObject(dc_, resource->Get());
    if (!originalBrush_) originalBrush_ = old;
    selectedBrush_ = std::move(resource);
    // Text and hatch backgrounds: filled with a solid brush's colour, left alone for clear and hatched brushes.
    if (brush_->Style() == bsSolid) {
        ::SetBkColor(dc_, ColorToColorRef(brush_->Color()));
        ::SetBkMode(dc_, OPAQUE);
    } else {
        ::SetBkColor(dc_, ~ColorToColorRef(brush_->Color()) & 0x00FFFFFFu);
        ::SetBkMode(dc_, TRANSPARENT);
    }
}

void TCanvas::DeselectAll() {
    // The context's own objects go back in before ours are released, so nothing selected is ever deleted.
    if (dc_) {
        if (originalFont_) ::SelectObject(dc_, originalFont_);
        if (originalPen_) ::SelectObject(dc_, originalPen_);
        if (originalBrush_) ::SelectObject(dc_, originalBrush_);
    }
    // With these cleared, the next Require starts afresh and remembers the objects of whatever
    // context is then in place.
    originalFont_ = originalPen_ = originalBrush_ = nullptr;
    selectedFont_.reset();
    selectedPen_.reset();
    selectedBrush_.reset();
}

// Takes out only the tool that changed, and only if it is selected. The original goes back in
// before the resource is released, and both fields are cleared so that the next selection
// remembers the original again.
void TCanvas::ObjectChanged(TObject* sender) {
    if (!dc_) return;
    if (sender == font_.get() && selectedFont_) {
        ::SelectObject(dc_, originalFont_);
        originalFont_ = nullptr;
        selectedFont_.reset();
    } else if (sender == pen_.get() && selectedPen_) {
        ::SelectObject(dc_, originalPen_);
        originalPen_ = nullptr;
        selectedPen_.reset();
    } else if (sender == brush_.get() && selectedBrush_) {
        ::SelectObject(dc_, originalBrush_);
        originalBrush_ = nullptr;
        selectedBrush_.reset();
    }
}

void TCanvas::Changing() {
    OnChanging(this);
}
void TCanvas::Changed() {
    OnChange(this);
}

TPoint TCanvas::PenPos() {
    // Stays (0, 0) if GDI cannot give a position.
    POINT p{};
    ::GetCurrentPositionEx(Require(rqHandle), &p);
    return {p.x, p.y};
}

void TCanvas::MoveTo(int x, int y) {
    ::MoveToEx(Require(rqHandle), x, y, nullptr);
}

// The brush is required along with the pen because GDI fills the gaps of a styled line using the
// background colour and mode that SelectBrush sets.
void TCanvas::LineTo(int x, int y) {
    Changing();
    ::LineTo(Require(rqPen | rqBrush), x, y);
    Changed();
}

void TCanvas::Polyline(std::span<const TPoint> points) {
    // Leaves before Changing, so an empty list raises no events.
    if (points.empty()) return;
    Changing();
    std::vector<POINT> p = ToPoints(points);
    ::Polyline(Require(rqPen | rqBrush), p.data(), static_cast<int>(p.size()));
    Changed();
}

void TCanvas::Polygon(std::span<const TPoint> points) {
    if (points.empty()) return;
    Changing();
    std::vector<POINT> p = ToPoints(points);
    ::Polygon(Require(rqPen | rqBrush), p.data(), static_cast<int>(p.size()));
    Changed();
}

void TCanvas::Rectangle(const TRect& r) {
    Changing();
    ::Rectangle(Require(rqPen | rqBrush), r.Left, r.Top, r.Right, r.Bottom);
    Changed();
}

void TCanvas::RoundRect(const TRect& r, int ellipseWidth, int ellipseHeight) {
    Changing();
    ::RoundRect(Require(rqPen | rqBrush), r.Left, r.Top, r.Right, r.Bottom, ellipseWidth, ellipseHeight);
    Changed();
}

void TCanvas::Ellipse(const TRect& r) {
    Changing();
    ::Ellipse(Require(rqPen | rqBrush), r.Left, r.Top, r.Right, r.Bottom);
    Changed();
}

void TCanvas::FillRect(const TRect& r) {
    Changing();
    // GDI takes the brush as an argument here; requiring it as well sets the background colour and
    // mode used between hatch lines.
    RECT rc = ToRECT(r);
    ::FillRect(Require(rqBrush), &rc, BrushHandle(*brush_));
    Changed();
}

void TCanvas::FrameRect(const TRect& r) {
    Changing();
    RECT rc = ToRECT(r);
    ::FrameRect(Require(rqBrush), &rc, BrushHandle(*brush_));
    Changed();
}

void TCanvas::TextOut(int x, int y, std::u16string_view text) {
    Changing();
    HDC dc = Require(rqFont | rqBrush);
    ::ExtTextOutW(dc, x, y, 0, nullptr, reinterpret_cast<const wchar_t*>(text.data()), static_cast<UINT>(text.size()),
                  nullptr);
    Changed();
}

void TCanvas::TextRect(const TRect& r, int x, int y, std::u16string_view text) {
    Changing();
    HDC dc = Require(rqFont | rqBrush);
    RECT rc = ToRECT(r);
    // The text is always clipped to the rectangle, but the rectangle is filled only for a solid
    // brush; otherwise what lies below stays visible.
    UINT options = ETO_CLIPPED | (brush_->Style() == bsSolid ? ETO_OPAQUE : 0u);
    ::ExtTextOutW(dc, x, y, options, &rc, reinterpret_cast<const wchar_t*>(text.data()), static_cast<UINT>(text.size()),
                  nullptr);
    Changed();
}

TSize TCanvas::TextExtent(std::u16string_view text) {
    SIZE size{};
    ::GetTextExtentPoint32W(Require(rqFont), reinterpret_cast<const wchar_t*>(text.data()),
                            static_cast<int>(text.size()), &size);
    return {size.cx, size.cy};
}

int TCanvas::DrawText(std::u16string_view text, TRect& rect, UINT format) {
    // With DT_CALCRECT nothing is drawn, so no change is announced; the caller gets the measured
    // rectangle back in rect.
    bool measuring = (format & DT_CALCRECT) != 0;
    if (!measuring) Changing();
    RECT rc = ToRECT(rect);
    // DT_MODIFYSTRING is removed because it would let GDI write into the text, which is a
    // read-only view here.
    int height = ::DrawTextW(Require(rqFont | rqBrush), reinterpret_cast<const wchar_t*>(text.data()),
                             static_cast<int>(text.size()), &rc, format & ~static_cast<UINT>(DT_MODIFYSTRING));
    rect = {rc.left, rc.top, rc.right, rc.bottom};
    if (!measuring) Changed();
    return height;
}

void TCanvas::Draw(int x, int y, TGraphic& graphic) {
    if (graphic.Empty()) return;
    StretchDraw(Bounds(x, y, graphic.Width(), graphic.Height()), graphic);
}

void TCanvas::StretchDraw(const TRect& r, TGraphic& graphic) {
    // Repeated from Draw because callers can come here directly; an empty graphic raises no
    // events.
    if (graphic.Empty()) return;
    Changing();
    HDC dc = Require(rqHandle);
    // Monochrome bitmaps take their two colours from the text and background colours.
    ::SetBkColor(dc, ColorToColorRef(brush_->Color()));
    ::SetTextColor(dc, ColorToColorRef(font_->Color()));
    graphic.Draw(*this, r);
    Changed();
}

void TCanvas::CopyRect(const TRect& dest, TCanvas& source, const TRect& sourceRect) {
    Changing();
    // The brush is selected because copy modes that combine a pattern use it; the source canvas
    // needs only its context. COLORONCOLOR drops surplus rows and columns when shrinking instead
    // of blending them.
    HDC dc = Require(rqBrush);
    HDC sourceDC = source.Require(rqHandle);
    ::SetStretchBltMode(dc, COLORONCOLOR);
    ::StretchBlt(dc, dest.Left, dest.Top, dest.Width(), dest.Height(), sourceDC, sourceRect.Left, sourceRect.Top,
                 sourceRect.Width(), sourceRect.Height(), copyMode_);
    Changed();
}

TColor TCanvas::Pixel(int x, int y) {
    COLORREF color = ::GetPixel(Require(rqHandle), x, y);
    // GDI answers CLR_INVALID for a point outside the clipping region, which becomes clNone.
    return color == CLR_INVALID ? clNone : static_cast<TColor>(color);
}

void TCanvas::SetPixel(int x, int y, TColor color) {
    Changing();
    ::SetPixelV(Require(rqHandle), x, y, ColorToColorRef(color));
    Changed();
}

TRect TCanvas::ClipRect() {
    RECT rc{};
    ::GetClipBox(Require(rqHandle), &rc);
    return {rc.left, rc.top, rc.right, rc.bottom};
}

void TCanvas::Refresh() {
    // Tools are selected again, with their colours and modes, at the next call that needs them;
    // this helps after other code has altered the context.
    DeselectAll();
}

}  // namespace lx
