/*
 * Turns rows of pixels into the rectangles of a region. The requested area is clipped first, then
 * each row is reduced to its opaque spans and compared with those of the band above it. An equal
 * row extends the band, while a different one writes the finished band out and starts the next.
 * The order of the result comes from this scan, top to bottom and left to right, without sorting.
 */
#include "imaging/RegionBuilder.h"

#include <algorithm>

namespace lx {

namespace {

struct TSpan {
    std::int32_t Left;
    std::int32_t Right;
    bool operator==(const TSpan&) const = default;
};

bool Transparent(const std::uint8_t* pixel, int bytesPerPixel, TRegionKey key) {
    // Alpha keying finds nothing transparent in 24-bit rows, where pixel[3] would already belong
    // to the next pixel.
    if (key.AlphaKeyed) return bytesPerPixel == 4 && pixel[3] == 0;
    const std::uint32_t rgb = pixel[2] | std::uint32_t(pixel[1]) << 8 | std::uint32_t(pixel[0]) << 16;
    return rgb == key.Rgb;
}

// The opaque spans of one row of the area (which lies inside the rows): everything from 0 to width + 1 except
// the transparent runs.
void OpaqueSpans(const TPixelRowsView& rows, const TRect& area, int y, TRegionKey key, std::vector<TSpan>& spans) {
    spans.clear();
    const std::int32_t width = area.Width();
    const int sourceY = area.Top + y;
    std::int32_t opaqueFrom = 0;
    std::int32_t x = 0;
    while (x < width) {
        if (!Transparent(rows.Pixel(area.Left + x, sourceY), rows.BytesPerPixel, key)) {
            ++x;
            continue;
        }
        const std::int32_t runStart = x;
        while (x < width && Transparent(rows.Pixel(area.Left + x, sourceY), rows.BytesPerPixel, key)) ++x;
        if (runStart > opaqueFrom) spans.push_back({opaqueFrom, runStart});
        opaqueFrom = x;
    }
    // This span is never empty, as opaqueFrom is at most width: a wholly transparent row still
    // keeps the outside column. With width 4 and columns 1 and 2 transparent, the spans are {0, 1}
    // and {3, 5}.
    spans.push_back({opaqueFrom, width + 1});
}

void EmitBand(const std::vector<TSpan>& spans, std::int32_t top, std::int32_t bottom, std::vector<TRect>& rects) {
    for (const TSpan& span : spans) rects.push_back(Rect(span.Left, top, span.Right, bottom));
}

}  // namespace

TRect ClipToRows(const TPixelRowsView& rows, const TRect& area) {
    // In 64 bits: the edges of a hostile rectangle are any integers, and their differences need not fit 32 bits.
    const std::int64_t left = std::max<std::int64_t>(area.Left, 0);
    const std::int64_t top = std::max<std::int64_t>(area.Top, 0);
    const std::int64_t right = std::min<std::int64_t>(area.Right, rows.Width);
    const std::int64_t bottom = std::min<std::int64_t>(area.Bottom, rows.Height);
    if (right <= left || bottom <= top) return {};
    return Rect(static_cast<std::int32_t>(left), static_cast<std::int32_t>(top), static_cast<std::int32_t>(right),
                static_cast<std::int32_t>(bottom));
}

std::vector<TRect> RegionRectsFromPixels(const TPixelRowsView& rows, const TRect& requested, TRegionKey key) {
    std::vector<TRect> rects;
    const TRect area = ClipToRows(rows, requested);
    if (area.Width() <= 0 || area.Height() <= 0) return rects;
    const std::int32_t height = area.Height();
    std::vector<TSpan> band, row;
    std::int32_t bandTop = 0;
    // Row `height` is the row just outside the area: always whole.
    for (std::int32_t y = 0; y <= height; ++y) {
        if (y < height) {
            OpaqueSpans(rows, area, y, key, row);
        } else {
            row.assign(1, TSpan{0, area.Width() + 1});
        }
        if (y > 0 && row != band) {
            EmitBand(band, bandTop, y, rects);
            bandTop = y;
        }
        band.swap(row);
    }
    // The last band is still open here and takes in the outside row. With height 2 and a hole only
    // in row 1, the bands run from 0 to 1, 1 to 2 and 2 to 3.
    EmitBand(band, bandTop, height + 1, rects);
    return rects;
}

}  // namespace lx
