#pragma once
// TCanvas: drawing on a device context with the library's pen, brush and font. The canvas selects its pen, brush
// and font into the context on first use after a change and puts the context's own objects back when it lets the
// context go. A canvas may borrow a context (SetHandle) or make its own on demand (CreateHandle in descendants:
// bitmap and control canvases). Lock/Unlock serialise drawing when another thread may draw on the same canvas.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>

#include "foundation/win/Win32.h"
#include "rtl/Persistent.h"
#include "ui/Brush.h"
#include "ui/Font.h"
#include "ui/Geometry.h"
#include "ui/Pen.h"

namespace lx {

class TGraphic;
class TGdiResource;

class TCanvas : public TPersistent {
    LX_CLASS(TCanvas, TPersistent)
public:
    TCanvas();
    ~TCanvas() override;

    // The device context; a canvas without one asks CreateHandle and raises EInvalidOperation "Canvas does not
    // allow drawing" when that makes none.
    HDC Handle();
    // Borrows a context (null: none). The canvas's objects are first taken out of the previous one.
    void SetHandle(HDC dc);
    bool HandleAllocated() const { return dc_ != nullptr; }

    // Serialise drawing across threads; recursive on one thread.
    void Lock();
    void Unlock();
    bool TryLock();
    int LockCount() const { return lockCount_; }

    TFont& Font() { return *font_; }
    TPen& Pen() { return *pen_; }
    TBrush& Brush() { return *brush_; }
    // Copy the values into the canvas's own objects.
    void SetFont(const TFont& font) { font_->Assign(&font); }
    void SetPen(const TPen& pen) { pen_->Assign(&pen); }
    void SetBrush(const TBrush& brush) { brush_->Assign(&brush); }

    // The raster operation of CopyRect, Draw and StretchDraw of bitmaps (SRCCOPY by default).
    DWORD CopyMode() const { return copyMode_; }
    void SetCopyMode(DWORD mode) { copyMode_ = mode; }
    TPoint PenPos();
    void SetPenPos(TPoint pos) { MoveTo(pos.X, pos.Y); }

    // Lines with the pen; LineTo leaves out its end point, as the platform draws.
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void Polyline(std::span<const TPoint> points);
    // Closed shapes: outlined with the pen and filled with the brush.
    void Polygon(std::span<const TPoint> points);
    void Rectangle(const TRect& r);
    void RoundRect(const TRect& r, int ellipseWidth, int ellipseHeight);
    void Ellipse(const TRect& r);
    // Fills with the brush (no outline).
    void FillRect(const TRect& r);
    // A one-pixel frame inside the rectangle, drawn with the brush.
    void FrameRect(const TRect& r);

    // Text in the font's colour; the background is filled with a solid brush's colour, left alone otherwise.
    void TextOut(int x, int y, std::u16string_view text);
    // The same, clipped to the rectangle.
    void TextRect(const TRect& r, int x, int y, std::u16string_view text);
    TSize TextExtent(std::u16string_view text);
    int TextWidth(std::u16string_view text) { return TextExtent(text).cx; }
    int TextHeight(std::u16string_view text) { return TextExtent(text).cy; }
    // Formatted text (DT_* flags: alignment, DT_WORDBREAK, ellipses, DT_CALCRECT to measure into rect).
    // Returns the height of the text; with DT_CALCRECT the rectangle becomes the size the text needs.
    int DrawText(std::u16string_view text, TRect& rect, UINT format);

    // Graphics, drawn at their size at (x, y) or stretched into a rectangle.
    void Draw(int x, int y, TGraphic& graphic);
    void StretchDraw(const TRect& r, TGraphic& graphic);
    // Copies (stretching when the sizes differ) a rectangle of another canvas with CopyMode.
    void CopyRect(const TRect& dest, TCanvas& source, const TRect& sourceRect);

    // One pixel; reading outside the context's surface gives clNone.
    TColor Pixel(int x, int y);
    void SetPixel(int x, int y, TColor color);
    // The bounding box of the current clipping area.
    TRect ClipRect();
    // Takes the canvas's pen, brush and font out of the context; they are selected again when next needed.
    void Refresh();

    // Told before and after every drawing operation.
    TNotifyEvent OnChanging;
    TNotifyEvent OnChange;

protected:
    // Makes a context for a canvas that has none (bitmap and control canvases); the base makes none.
    virtual void CreateHandle() {}
    virtual void Changing();
    virtual void Changed();

private:
    enum TRequired : unsigned { rqHandle = 0, rqFont = 1, rqPen = 2, rqBrush = 4 };
    // Makes the context and selects the needed objects that are not selected yet.
    HDC Require(unsigned what);
    void SelectFont();
    void SelectPen();
    void SelectBrush();
    void DeselectAll();
    void ObjectChanged(TObject* sender);

    HDC dc_ = nullptr;
    std::unique_ptr<TFont> font_;
    std::unique_ptr<TPen> pen_;
    std::unique_ptr<TBrush> brush_;
    // What is selected into dc_, kept alive while selected, and what the context held before.
    std::shared_ptr<TGdiResource> selectedFont_, selectedPen_, selectedBrush_;
    HGDIOBJ originalFont_ = nullptr, originalPen_ = nullptr, originalBrush_ = nullptr;
    DWORD copyMode_ = SRCCOPY;
    std::recursive_mutex mutex_;
    std::atomic<int> lockCount_{0};
};

// Locks a canvas for the scope.
class TCanvasLock {
public:
    explicit TCanvasLock(TCanvas& canvas) : canvas_(canvas) { canvas_.Lock(); }
    TCanvasLock(const TCanvasLock&) = delete;
    TCanvasLock& operator=(const TCanvasLock&) = delete;
    ~TCanvasLock() { canvas_.Unlock(); }

private:
    TCanvas& canvas_;
};

}  // namespace lx
