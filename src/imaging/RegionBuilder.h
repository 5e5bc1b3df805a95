#pragma once
// Window regions from the transparent pixels of an image, as rectangle lists: the rectangle from (0, 0) to
// (width + 1, height + 1) without every run of transparent pixels, so the column and the row just outside the
// image stay in the region. The rectangles come in the platform's region order (bands from the top, each band's
// rectangles from the left, touching rectangles of a band joined, equal bands next to each other merged), so a
// region made from them gives the same list back.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "ui/Geometry.h"

namespace lx {

// Rows of 24-bit (blue, green, red) or 32-bit (blue, green, red, alpha) pixels, row 0 first; Stride is the
// distance in bytes from one row to the next.
struct TPixelRowsView {
    const std::uint8_t* Scan0 = nullptr;
    int Width = 0;
    int Height = 0;
    std::ptrdiff_t Stride = 0;
    int BytesPerPixel = 4;

    const std::uint8_t* Pixel(int x, int y) const { return Scan0 + y * Stride + std::ptrdiff_t(x) * BytesPerPixel; }
};

// Which pixels are transparent: those of alpha 0 (alpha keying, 32-bit rows only), or those whose red, green and
// blue equal the key colour's (0x00BBGGRR, red in the low byte; the alpha byte is ignored).
struct TRegionKey {
    bool AlphaKeyed = false;
    std::uint32_t Rgb = 0;
};

// The part of the area that lies inside the rows; an empty rectangle when none does. Any edges are accepted.
TRect ClipToRows(const TPixelRowsView& rows, const TRect& area);

// The region of the area of the rows, in coordinates relative to the top-left corner of the area clipped to the
// rows (ClipToRows): a region never covers more than the image, and no pixel outside it is read. An area that
// misses the rows gives no rectangles.
std::vector<TRect> RegionRectsFromPixels(const TPixelRowsView& rows, const TRect& area, TRegionKey key);

}  // namespace lx
