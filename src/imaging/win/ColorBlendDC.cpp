#include "imaging/win/ColorBlendDC.h"

#include <cstddef>

#include "imaging/win/DibSection32.h"

namespace lx {

namespace {

struct TDibInfo {
    std::byte* Bits = nullptr;
    int Width = 0;
    int Height = 0;  // signed: positive for bottom-up rows
    std::ptrdiff_t RowBytes = 0;
    int BitsPerPixel = 0;

    int Rows() const { return Height < 0 ? -Height : Height; }
    // Row y counted from the top.
    TPixel* Row(int y) const {
        const int stored = Height > 0 ? Height - 1 - y : y;
        return reinterpret_cast<TPixel*>(Bits + stored * RowBytes);
    }
    bool Holds(int left, int top, int width, int height) const {
        return left >= 0 && top >= 0 && width <= Width - left && height <= Rows() - top;
    }
};

TDibInfo DibOf(HBITMAP bitmap) {
    DIBSECTION section{};
    if (!bitmap || GetObjectW(bitmap, sizeof section, &section) != static_cast<int>(sizeof section)) return {};
    if (!section.dsBm.bmBits) return {};
    return {static_cast<std::byte*>(section.dsBm.bmBits), section.dsBmih.biWidth, section.dsBmih.biHeight,
            section.dsBm.bmWidthBytes, section.dsBm.bmBitsPixel};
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

    const TDibInfo from = DibOf(static_cast<HBITMAP>(GetCurrentObject(source, OBJ_BITMAP)));
    const TDibInfo to = DibOf(static_cast<HBITMAP>(GetCurrentObject(destination, OBJ_BITMAP)));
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
    const TDibInfo dib = DibOf(static_cast<HBITMAP>(GetCurrentObject(dc, OBJ_BITMAP)));
    if (!dib.Bits) return {};
    return {reinterpret_cast<TPixel*>(dib.Bits), dib.Width, dib.Height, dib.BitsPerPixel};
}

bool BlendBitmaps(HBITMAP destination, HBITMAP source, int destinationLeft, int sourceTop, int width, int height,
                  int sourceLeft, int destinationTop, std::uint8_t opacity) {
    const TDibInfo to = DibOf(destination), from = DibOf(source);
    if (to.BitsPerPixel != 32 || from.BitsPerPixel != 32) return false;
    if (width <= 0 || height <= 0) return true;
    if (!from.Holds(sourceLeft, sourceTop, width, height) || !to.Holds(destinationLeft, destinationTop, width, height))
        return false;
    GdiFlush();
    for (int i = 0; i < height; ++i) {
        BlendRowOpacity(from.Row(sourceTop + i) + sourceLeft, to.Row(destinationTop + i) + destinationLeft, width,
                        opacity);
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
