#pragma once
// Pixels that skin painting works on in memory: rows handed to the platform's DIB calls, 32-bit work surfaces of
// its own, and the pixels of a destination that draws into a 32-bit DIB section.

#include <cstdint>
#include <optional>

#include "foundation/win/Win32.h"
#include "ui/Geometry.h"
#include "ui/win/GdiObjects.h"

namespace lx {

// Rows of 32-bit pixels (0xAARRGGBB) in memory, stored from the top or from the bottom.
struct TPixelRows {
    std::uint32_t* Bits = nullptr;
    int Width = 0;
    int Height = 0;
    bool TopDown = false;

    // Row y counted from the top.
    std::uint32_t* Row(int y) const { return Bits + std::ptrdiff_t(TopDown ? y : Height - 1 - y) * Width; }
};

// Pixels in memory as the platform's DIB calls take them: rows of 1, 24 or 32 bits per pixel stored bottom-up and
// padded to 32 bits, no device context needed. Monochrome pixels are black (0) or white (1).
struct TDibView {
    const void* Bits = nullptr;
    struct {
        BITMAPINFOHEADER Header;
        RGBQUAD Colors[2];
    } Info{};

    TDibView() = default;
    TDibView(const void* bits, int width, int height, int bitsPerPixel);
    // Bytes from one row to the next.
    static int Stride(int width, int bitsPerPixel) { return (width * bitsPerPixel + 31) / 32 * 4; }
    // Stretches the rectangle `part` of the image (rows counted from the top) onto dest with the raster operation,
    // in the destination's stretch mode.
    bool StretchTo(HDC dc, const TRect& dest, const TRect& part, DWORD rop) const;
};

// A 32-bit DIB section with its own memory context, for work the destination cannot take directly.
class TSurface32 {
public:
    TSurface32(int width, int height);
    TSurface32(const TSurface32&) = delete;
    TSurface32& operator=(const TSurface32&) = delete;

    bool Ready() const { return selection_ && selection_->Selected(); }
    HDC DC() const { return dc_.Get(); }
    // The pixels; drawing through the context must have been flushed (GdiFlush) before they are read.
    const TPixelRows& Pixels() const { return pixels_; }

private:
    TPixelRows pixels_;
    TGdiObject<HBITMAP> bitmap_;
    TMemoryDC dc_;
    std::optional<TSelectObject> selection_;
};

// The pixels a context draws into, when they can be changed in memory with the same effect as drawing through
// the context: a 32-bit DIB section, logical coordinates that are device coordinates moved by Offset, and clipping
// to at most one rectangle (Visible, in device pixels).
struct TDirectTarget {
    TPixelRows Pixels;
    TPoint Offset;
    TRect Visible;
};
std::optional<TDirectTarget> DirectTarget(HDC dc);

}  // namespace lx
