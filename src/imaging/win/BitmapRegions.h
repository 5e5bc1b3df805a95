#pragma once
// Window regions from the transparent pixels of 24- and 32-bit bitmaps, their data blocks, and the nine-grid
// scaling of those blocks (the pure computation lives in RegionBuilder.h and NineGridRegion.h).

#include <cstdlib>
#include <memory>

#include "foundation/win/Win32.h"
#include "imaging/NineGridRegion.h"
#include "rtl/IntegerIdents.h"
#include "ui/win/Bitmap.h"
#include "ui/win/GdiObjects.h"

namespace lx {

// An RGNDATA block (a header followed by rectangles), freed with std::free.
struct TRegionDataFree {
    void operator()(RGNDATA* data) const noexcept { std::free(data); }
};
using TRegionData = std::unique_ptr<RGNDATA, TRegionDataFree>;

// The region of the rectangle's pixels without the transparent ones, relative to the rectangle's top-left corner;
// the column and row just outside the rectangle stay in it. A 32-bit bitmap with the key colour clNone is keyed by
// alpha (alpha 0 is transparent); otherwise a pixel is transparent when its red, green and blue equal
// ColorToRGB(key). None for a missing bitmap, another pixel format, or an empty bitmap or rectangle.
TGdiObject<HRGN> RegionFromBitmap(TBitmap* bitmap, const TRect& rect, TColor key);
// The data of RegionFromBitmap's region; none when there is no region or it has no data.
TRegionData RegionDataFromBitmap(TBitmap* bitmap, const TRect& rect, TColor key);
// Header size plus 16 bytes per rectangle for a block of rectangles (type RDH_RECTANGLES), else 0.
DWORD RegionDataSize(const RGNDATA* data);
// Maps every rectangle of the block (in place) from the source rectangle's size with the source margins to
// targetWidth x targetHeight with the target margins, as a nine-grid; the bounds follow. Always true.
bool ScaleRegionData(RGNDATA* data, const TRect& sourceRect, const TNineGridMargins& sourceMargins, int targetHeight,
                     int targetWidth, const TNineGridMargins& targetMargins);
// A new region from the block; none when the block is missing or the platform refuses it.
TGdiObject<HRGN> RegionFromData(const RGNDATA* data);

}  // namespace lx
