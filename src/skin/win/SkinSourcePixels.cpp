/*
 * Gives read access to one rectangle of a bitmap, either straight from the bitmap's memory or from
 * a 32-bit copy. The constructor sets the view, its stride and the rectangle's place in it
 * together, and row access and stretching rely on the three agreeing. A borrowed view points into
 * the bitmap, so the bitmap must outlive it with its pixels in place.
 */
#include "skin/win/SkinSourcePixels.h"

#include "ui/win/GdiObjects.h"

namespace lx {

TSourcePixels::TSourcePixels(TBitmap& bitmap, const TRect& rect, bool need32) {
    const TPixelFormat format = bitmap.PixelFormat();
    const TBitmap& image = bitmap;
    const bool inside = rect.Left >= 0 && rect.Top >= 0 && rect.Right <= bitmap.Width() &&
                        rect.Bottom <= bitmap.Height() && !IsRectEmpty(rect);
    if (inside && (format == pf32bit || (format == pf24bit && !need32))) {
        const int bits = format == pf32bit ? 32 : 24;
        const auto* top = static_cast<const std::uint8_t*>(image.ScanLine(0));
        const auto* bottom = static_cast<const std::uint8_t*>(image.ScanLine(bitmap.Height() - 1));
        // A bitmap of one row has equal pointers and takes this path too.
        if (bottom <= top) {  // stored bottom-up, as the DIB calls below take it
            GdiFlush();       // drawing on the bitmap must have landed
            view_ = TDibView(bottom, bitmap.Width(), bitmap.Height(), bits);
            stride_ = TDibView::Stride(bitmap.Width(), bits);
            rect_ = rect;
            return;
        }
    }
    if (IsRectEmpty(rect)) return;
    copy_.emplace(rect.Width(), rect.Height());
    TMemoryDC source;
    const TSelectObject selection(source.Get(), bitmap.Handle());
    if (!copy_->Ready() || !selection.Selected() ||
        !BitBlt(copy_->DC(), 0, 0, rect.Width(), rect.Height(), source.Get(), rect.Left, rect.Top, SRCCOPY)) {
        // view_ is still unset here, so Ready() stays false.
        copy_.reset();
        return;
    }
    GdiFlush();
    const TPixelRows& pixels = copy_->Pixels();
    view_ = TDibView(pixels.Bits, pixels.Width, pixels.Height, 32);
    stride_ = TDibView::Stride(pixels.Width, 32);
    rect_ = Rect(0, 0, rect.Width(), rect.Height());
}

bool TSourcePixels::StretchTo(HDC dc, const TRect& dest, const TRect& part, DWORD rop) const {
    TRect inImage = part;
    // With the rectangle at (10, 20) in the view, a part from (0, 0) to (4, 4) is read from (10,
    // 20) to (14, 24); for a copy the shift is zero.
    OffsetRect(inImage, rect_.Left, rect_.Top);
    return view_.StretchTo(dc, dest, inImage, rop);
}

}  // namespace lx
