/*
 * Changes and copies pixels straight in the memory of bitmaps, fetching each row through ScanLine
 * so that the loops need not know how the rows are stored. Rectangles are clipped to the bitmap
 * before a row pointer is formed from them. The grey copies first bring the rectangle into a new
 * bitmap and then gray that one in place, which leaves the source's pixels as they were. Only the
 * copy through the canvas and the stretched drawing go through drawing calls instead.
 */
#include "imaging/win/BitmapPixels.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "imaging/Grayscale.h"
#include "ui/win/Canvas.h"
#include "ui/win/SystemColors.h"

namespace lx {

namespace {

std::uint32_t* Row32(TBitmap& bitmap, int y) {
    return static_cast<std::uint32_t*>(bitmap.ScanLine(y));
}

// The part of the rectangle inside the bitmap.
TRect ClipToBitmap(const TBitmap& bitmap, const TRect& rect) {
    TRect clipped;
    IntersectRect(clipped, rect, Rect(0, 0, bitmap.Width(), bitmap.Height()));
    return clipped;
}

// Copies count bits from bit `from` of the source row to bit `to` of the destination row, most significant bit
// first as in device-independent bitmaps. Rows may be the same when `to` <= `from`.
void CopyBits(const std::uint8_t* source, std::int64_t from, std::uint8_t* destination, std::int64_t to,
              std::int64_t count) {
    // Whole bytes can move at once, which covers every rectangle of a format with 8, 24 or 32 bits
    // per pixel. A 4-bit row copied from column 1 starts at bit 4 and takes the loop below.
    if (from % 8 == 0 && to % 8 == 0 && count % 8 == 0) {
        std::memmove(destination + to / 8, source + from / 8, static_cast<std::size_t>(count / 8));
        return;
    }
    for (std::int64_t i = 0; i < count; ++i) {
        const std::int64_t s = from + i, d = to + i;
        const int bit = source[s / 8] >> (7 - s % 8) & 1;
        const auto mask = static_cast<std::uint8_t>(0x80 >> (d % 8));
        // Only the masked bit changes. When both rows are the same, the other bits of this byte
        // may be source bits that are still to be read.
        destination[d / 8] = static_cast<std::uint8_t>(bit ? destination[d / 8] | mask : destination[d / 8] & ~mask);
    }
}

// The bitmap must be pf24bit or pf32bit already, since any format other than pf32bit is stepped
// through at 3 bytes per pixel.
void GrayRows(TBitmap& bitmap, std::optional<std::uint32_t> keyRgb) {
    const int bytesPerPixel = bitmap.PixelFormat() == pf32bit ? 4 : 3;
    for (int y = 0; y < bitmap.Height(); ++y)
        GrayscalePixels(static_cast<std::uint8_t*>(bitmap.ScanLine(y)), bitmap.Width(), bytesPerPixel, keyRgb);
}

}  // namespace

void SetBitmapAlpha(TBitmap* bitmap, std::uint8_t alpha) {
    if (bitmap) SetRectAlpha(bitmap, Rect(0, 0, bitmap->Width(), bitmap->Height()), alpha);
}

void SetRectAlpha(TBitmap* bitmap, const TRect& rect, std::uint8_t alpha) {
    if (!bitmap || bitmap->PixelFormat() != pf32bit || bitmap->Empty()) return;
    const TRect area = ClipToBitmap(*bitmap, rect);
    for (int y = area.Top; y < area.Bottom; ++y) {
        auto* row = static_cast<std::uint8_t*>(bitmap->ScanLine(y));
        // Alpha is the last of a pixel's four bytes, so the colour bytes stay as they are and are
        // not premultiplied again.
        for (int x = area.Left; x < area.Right; ++x) row[x * 4 + 3] = alpha;
    }
}

void CopyPixels(const std::uint32_t* source, std::uint32_t* destination, int count) {
    if (source == destination || count <= 0) return;
    std::memmove(destination, source, static_cast<std::size_t>(count) * sizeof(std::uint32_t));
}

void CopyPixelRect(TBitmap* source, TBitmap* destination, const TRect& sourceRect, int destinationRow,
                   int destinationColumn) {
    if (!source || !destination || source->PixelFormat() != pf32bit || destination->PixelFormat() != pf32bit ||
        source->Empty() || destination->Empty())
        return;
    // Clip the source rectangle, then what lands outside the destination, keeping both positions in step.
    TRect area = ClipToBitmap(*source, sourceRect);
    // What the clipping cut off at the left and top moves the target by the same amount. A source
    // rectangle from column -2 to 8 with destinationColumn 5 becomes columns 0 to 8, landing at
    // column 7.
    int column = destinationColumn + (area.Left - sourceRect.Left);
    int row = destinationRow + (area.Top - sourceRect.Top);
    const TRect target = ClipToBitmap(*destination, Bounds(column, row, area.Width(), area.Height()));
    // Uses column and row from before the second clipping, so they may be updated only afterwards.
    // If the destination is 12 wide in the example above, the target is columns 7 to 12 and the
    // source shrinks to columns 0 to 5.
    area = Bounds(area.Left + (target.Left - column), area.Top + (target.Top - row), target.Width(), target.Height());
    column = target.Left;
    row = target.Top;
    for (int y = 0; y < area.Height(); ++y)
        CopyPixels(Row32(*source, area.Top + y) + area.Left, Row32(*destination, row + y) + column, area.Width());
}

// The result is 0 whether or not anything was copied, so a caller cannot tell from it.
int CopyBitmapPixels(TBitmap* destination, TBitmap* source) {
    if (!source || !destination || source->Empty() || source->Width() != destination->Width() ||
        source->Height() != destination->Height() || source->PixelFormat() != destination->PixelFormat())
        return 0;
    const TPixelFormat format = source->PixelFormat();
    if (format == pf24bit) {
        for (int y = 0; y < source->Height(); ++y)
            std::memmove(destination->ScanLine(y), source->ScanLine(y), static_cast<std::size_t>(source->RowBytes()));
    } else if (format == pf32bit) {
        for (int y = 0; y < source->Height(); ++y)
            CopyPixels(Row32(*source, y), Row32(*destination, y), source->Width());
    }
    return 0;
}

bool CopyRectToBitmap(TBitmap* source, const TRect& rect, TBitmap* destination) {
    if (!source || !destination) return false;
    const int bits = BitsPerPixel(source->PixelFormat());
    if (bits == 0) return false;
    const TRect area = ClipToBitmap(*source, rect);
    // Assign brings the format and colour table along with the pixels. With the same bitmap on
    // both sides the rectangle is cropped in place.
    if (destination != source) destination->Assign(source);
    // The rectangle's rows move to the top-left corner, then the rest is cut off.
    for (int y = 0; y < area.Height(); ++y) {
        // Going down from row 0 is needed because the copy happens within one bitmap: row area.Top
        // + y is never above row y, so no row is overwritten before it is read. Within a row the
        // bits move only to the left, as CopyBits requires.
        CopyBits(static_cast<const std::uint8_t*>(destination->ScanLine(area.Top + y)), std::int64_t(area.Left) * bits,
                 static_cast<std::uint8_t*>(destination->ScanLine(y)), 0, std::int64_t(area.Width()) * bits);
    }
    destination->SetSize(area.Width(), area.Height());
    return true;
}

void GrayscaleBitmap(TBitmap* bitmap, TColor key) {
    if (!bitmap || bitmap->Empty()) return;
    // The conversion happens in the caller's own bitmap, which stays pf24bit afterwards.
    if (bitmap->PixelFormat() != pf24bit && bitmap->PixelFormat() != pf32bit) bitmap->SetPixelFormat(pf24bit);
    GrayRows(*bitmap, key == clNone ? std::nullopt : std::optional<std::uint32_t>(ColorToRGB(key)));
}

std::unique_ptr<TBitmap> GrayCopyOfRect(TBitmap* bitmap, const TRect& rect, int mode) {
    if (!bitmap) return nullptr;
    auto copy = std::make_unique<TBitmap>();
    const int width = std::max(rect.Width(), 0), height = std::max(rect.Height(), 0);
    if (mode == 2) {
        copy->SetPixelFormat(pf32bit);
        copy->SetSize(width, height);
        CopyPixelRect(bitmap, copy.get(), rect, 0, 0);
        GrayscaleBitmap(copy.get(), clNone);
        return copy;
    }
    copy->SetPixelFormat(pf24bit);
    copy->SetSize(width, height);
    // An empty or inverted rectangle gives an empty bitmap rather than a null pointer.
    if (copy->Empty()) return copy;
    copy->Canvas().CopyRect(Rect(0, 0, width, height), bitmap->Canvas(), rect);
    // The key is read after the copy, so it comes from the corner of the rectangle and not of the
    // whole source bitmap.
    GrayscaleBitmap(copy.get(), copy->TransparentColor());
    return copy;
}

void StretchDrawToDC(TBitmap* bitmap, HDC dc, const TRect& rect) {
    if (!bitmap || !dc) return;
    TCanvas canvas;
    canvas.SetHandle(dc);
    canvas.StretchDraw(rect, *bitmap);
    // The context belongs to the caller, so the canvas lets go of it before it is destroyed.
    canvas.SetHandle(nullptr);
}

}  // namespace lx
