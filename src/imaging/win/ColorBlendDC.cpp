#include "imaging/win/ColorBlendDC.h"

#include <cstddef>

#include "imaging/win/DibSection32.h"
#include "ui/win/Bitmap.h"

namespace lx {

namespace {

// The pixels of a DIB section selected into a device context.
struct TDibInfo {
    std::byte* Bits = nullptr;
    int Width = 0;
    int Rows = 0;
    bool TopDown = false;  // rows stored from the top
    std::ptrdiff_t RowBytes = 0;
    int BitsPerPixel = 0;

    // Row y counted from the top.
    TPixel* Row(int y) const {
        const int stored = TopDown ? y : Rows - 1 - y;
        return reinterpret_cast<TPixel*>(Bits + stored * RowBytes);
    }
    bool Holds(int left, int top, int width, int height) const {
        return left >= 0 && top >= 0 && width <= Width - left && height <= Rows - top;
    }
};

enum class TRowOrder { TopDown, BottomUp, Unknown };

// The order in which the DIB section selected into the context stores its rows. The header that GetObject fills
// gives a positive height for top-down sections too, so the pixels decide: GetPixel, which counts rows from the
// top, reads the first column's pixel of the top row, and that is compared with the first pixel of the first and
// of the last stored row. When those two look alike a marker is put into the first stored row for the moment of the
// probe. Unknown when GetPixel cannot read the pixel (the context's clip region leaves it out).
TRowOrder RowOrderOf(HDC dc, std::byte* bits, int rows, std::ptrdiff_t rowBytes) {
    if (rows <= 1) return TRowOrder::TopDown;
    auto* first = reinterpret_cast<std::uint32_t*>(bits);
    const auto* last = reinterpret_cast<const std::uint32_t*>(bits + (rows - 1) * rowBytes);
    const auto colour = [](std::uint32_t pixel) {  // 0xAARRGGBB as a COLORREF
        return static_cast<COLORREF>((pixel >> 16 & 0xFF) | (pixel & 0xFF00) | (pixel & 0xFF) << 16);
    };
    POINT topLeft{0, 0};
    DPtoLP(dc, &topLeft, 1);
    GdiFlush();
    const std::uint32_t saved = *first;
    const bool marked = colour(saved) == colour(*last);
    if (marked) *first = saved ^ 0x00FFFFFFu;
    const COLORREF read = GetPixel(dc, topLeft.x, topLeft.y);
    const COLORREF firstColour = colour(*first);
    if (marked) *first = saved;
    if (read == firstColour) return TRowOrder::TopDown;
    if (read == colour(*last)) return TRowOrder::BottomUp;
    return TRowOrder::Unknown;
}

// The DIB section selected into the context and the order of its rows; no bits when the context holds none or the
// order cannot be told.
TDibInfo DibOf(HDC dc) {
    DIBSECTION section{};
    auto* bitmap = static_cast<HBITMAP>(GetCurrentObject(dc, OBJ_BITMAP));
    if (!bitmap || GetObjectW(bitmap, sizeof section, &section) != static_cast<int>(sizeof section)) return {};
    if (!section.dsBm.bmBits) return {};
    auto* bits = static_cast<std::byte*>(section.dsBm.bmBits);
    const int rows = section.dsBm.bmHeight;
    // Only 32-bit sections are read directly; others are reported as their header has them.
    const TRowOrder order =
        section.dsBm.bmBitsPixel == 32 ? RowOrderOf(dc, bits, rows, section.dsBm.bmWidthBytes) : TRowOrder::BottomUp;
    if (order == TRowOrder::Unknown) return {};
    return {bits,
            section.dsBm.bmWidth,
            rows,
            order == TRowOrder::TopDown,
            section.dsBm.bmWidthBytes,
            section.dsBm.bmBitsPixel};
}

enum class TDirect { drawn, notPossible };

// The direct path over both DIB sections' memory, when it can be taken safely: both hold 32-bit DIB sections and
// both rectangles lie inside them (the platform call clips; reading outside a DIB's memory is not an option).
TDirect BlendDirect(HDC destination, int destinationX, int destinationY, HDC source, int sourceX, int sourceY,
                    int width, int height, BLENDFUNCTION blend) {
    POINT sourceOrigin{}, destinationOrigin{};
    GetWindowOrgEx(source, &sourceOrigin);
    GetWindowOrgEx(destination, &destinationOrigin);

    enum { opRow, opOpacity, opConstant } operation;
    if (blend.AlphaFormat == 0) {
        operation = opConstant;
    } else if (blend.AlphaFormat == AC_SRC_ALPHA) {
        operation = blend.SourceConstantAlpha == 255 ? opRow : opOpacity;
    } else {
        return TDirect::drawn;  // no such format: nothing to draw
    }

    const TDibInfo from = DibOf(source);
    const TDibInfo to = DibOf(destination);
    if (from.BitsPerPixel != 32 || to.BitsPerPixel != 32) return TDirect::notPossible;
    const int sourceLeft = sourceX - sourceOrigin.x, sourceTop = sourceY - sourceOrigin.y;
    const int destinationLeft = destinationX - destinationOrigin.x, destinationTop = destinationY - destinationOrigin.y;
    if (!from.Holds(sourceLeft, sourceTop, width, height) || !to.Holds(destinationLeft, destinationTop, width, height))
        return TDirect::notPossible;

    GdiFlush();  // drawing still queued by GDI must land in the memory first
    for (int r = 0; r < height; ++r) {
        const TPixel* sourceRow = from.Row(sourceTop + r) + sourceLeft;
        TPixel* destinationRow = to.Row(destinationTop + r) + destinationLeft;
        switch (operation) {
            case opRow:
                BlendRow(sourceRow, destinationRow, width);
                break;
            case opOpacity:
                BlendRowOpacity(sourceRow, destinationRow, width, blend.SourceConstantAlpha);
                break;
            case opConstant:
                BlendRowConstant(sourceRow, destinationRow, width, blend.SourceConstantAlpha);
                break;
        }
    }
    return TDirect::drawn;
}

}  // namespace

TDCBitmapBits DCBitmapBits(HDC dc) {
    const TDibInfo dib = DibOf(dc);
    if (!dib.Bits) return {};
    return {reinterpret_cast<TPixel*>(dib.Bits), dib.Width, dib.TopDown ? -dib.Rows : dib.Rows, dib.BitsPerPixel};
}

bool BlendBitmaps(TBitmap& destination, const TBitmap& source, int destinationLeft, int sourceTop, int width,
                  int height, int sourceLeft, int destinationTop, std::uint8_t opacity) {
    if (destination.PixelFormat() != pf32bit || source.PixelFormat() != pf32bit) return false;
    if (width <= 0 || height <= 0) return true;
    const auto holds = [&](const TBitmap& bitmap, int left, int top) {
        return left >= 0 && top >= 0 && width <= bitmap.Width() - left && height <= bitmap.Height() - top;
    };
    if (!holds(source, sourceLeft, sourceTop) || !holds(destination, destinationLeft, destinationTop)) return false;
    // The bitmaps' scan lines count rows from the top, whichever way their memory stores them.
    for (int i = 0; i < height; ++i) {
        const auto* from = static_cast<const TPixel*>(source.ScanLine(sourceTop + i)) + sourceLeft;
        auto* to = static_cast<TPixel*>(destination.ScanLine(destinationTop + i)) + destinationLeft;
        BlendRowOpacity(from, to, width, opacity);
    }
    return true;
}

bool SoftAlphaBlend(HDC destination, int destinationX, int destinationY, int destinationWidth, int destinationHeight,
                    HDC source, int sourceX, int sourceY, int sourceWidth, int sourceHeight, BLENDFUNCTION blend) {
    if (sourceWidth <= 0 || sourceHeight <= 0) return false;
    if (sourceWidth == destinationWidth && sourceHeight == destinationHeight &&
        BlendDirect(destination, destinationX, destinationY, source, sourceX, sourceY, sourceWidth, sourceHeight,
                    blend) == TDirect::drawn)
        return true;
    return SoftAlphaBlendScaled(destination, destinationX, destinationY, destinationWidth, destinationHeight, source,
                                sourceX, sourceY, sourceWidth, sourceHeight, blend);
}

bool SoftAlphaBlendScaled(HDC destination, int destinationX, int destinationY, int destinationWidth,
                          int destinationHeight, HDC source, int sourceX, int sourceY, int sourceWidth,
                          int sourceHeight, BLENDFUNCTION blend) {
    TDibSection32 work = CreateDibSection32(destinationWidth, destinationHeight);
    TDibSection32 scaled = CreateDibSection32(destinationWidth, destinationHeight);
    if (!work.Bitmap || !scaled.Bitmap) return false;
    TMemoryDC workDC, scaledDC;
    if (!workDC || !scaledDC) return false;
    TSelectObject workSelection(workDC.Get(), work.Bitmap.Get());
    TSelectObject scaledSelection(scaledDC.Get(), scaled.Bitmap.Get());

    if (!BitBlt(workDC.Get(), 0, 0, destinationWidth, destinationHeight, destination, destinationX, destinationY,
                SRCCOPY))
        return false;
    if (!StretchBlt(scaledDC.Get(), 0, 0, destinationWidth, destinationHeight, source, sourceX, sourceY, sourceWidth,
                    sourceHeight, SRCCOPY))
        return false;
    // Both are 32-bit DIB sections of the same size at (0, 0): the direct path always applies.
    if (BlendDirect(workDC.Get(), 0, 0, scaledDC.Get(), 0, 0, destinationWidth, destinationHeight, blend) !=
        TDirect::drawn)
        return false;
    return BitBlt(destination, destinationX, destinationY, destinationWidth, destinationHeight, workDC.Get(), 0, 0,
                  SRCCOPY) != FALSE;
}

}  // namespace lx
