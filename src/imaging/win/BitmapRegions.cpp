/*
 * Converts between bitmaps, platform regions and RGNDATA blocks. The portable builder supplies the
 * rectangles, which are packed behind a header and handed to the platform to create a region. A
 * region can be read back as a block, scaled in place and made into a region again. Rectangles
 * pass between TRect and RECT as raw memory, so both types must keep the same layout.
 */
#include "imaging/win/BitmapRegions.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <vector>

#include "imaging/RegionBuilder.h"
#include "imaging/win/BitmapRows.h"
#include "ui/win/SystemColors.h"

namespace lx {

static_assert(sizeof(RECT) == sizeof(TRect) && offsetof(RECT, right) == offsetof(TRect, Right),
              "region rectangles are read as TRect");

namespace {

// The view writes through to the block, which must really hold as many rectangles as its header
// counts.
std::span<TRect> RectsOf(RGNDATA* data) {
    return {reinterpret_cast<TRect*>(data->Buffer), data->rdh.nCount};
}

}  // namespace

TGdiObject<HRGN> RegionFromBitmap(TBitmap* bitmap, const TRect& rect, TColor key) {
    if (!bitmap || bitmap->Empty()) return {};
    const TPixelFormat format = bitmap->PixelFormat();
    if (format != pf24bit && format != pf32bit) return {};
    const TRegionKey regionKey = format == pf32bit && key == clNone
                                     ? TRegionKey{true, 0}
                                     : TRegionKey{false, static_cast<std::uint32_t>(ColorToRGB(key))};
    const TPixelRowsView rows = BitmapRows(*bitmap);
    const std::vector<TRect> rects = RegionRectsFromPixels(rows, rect, regionKey);
    if (rects.empty()) return {};
    // Repeats the clipping done inside RegionRectsFromPixels, because the bounds must match the
    // size that its rectangles are relative to.
    const TRect area = ClipToRows(rows, rect);
    // Three rectangles take a header of 32 bytes and 3 * 16 bytes, 80 in all.
    std::vector<std::uint8_t> block(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
    auto* data = reinterpret_cast<RGNDATA*>(block.data());
    data->rdh.dwSize = sizeof(RGNDATAHEADER);
    data->rdh.iType = RDH_RECTANGLES;
    data->rdh.nCount = static_cast<DWORD>(rects.size());
    data->rdh.nRgnSize = static_cast<DWORD>(rects.size() * sizeof(RECT));
    data->rdh.rcBound = {0, 0, area.Width() + 1, area.Height() + 1};
    std::memcpy(data->Buffer, rects.data(), rects.size() * sizeof(RECT));
    return TGdiObject<HRGN>(ExtCreateRegion(nullptr, static_cast<DWORD>(block.size()), data));
}

TRegionData RegionDataFromBitmap(TBitmap* bitmap, const TRect& rect, TColor key) {
    TGdiObject<HRGN> region = RegionFromBitmap(bitmap, rect, key);
    if (!region) return {};
    // The first call only asks for the size, and the second must fill exactly that many bytes or
    // the block is dropped.
    const DWORD size = GetRegionData(region.Get(), 0, nullptr);
    if (size == 0) return {};
    // Allocated with malloc because the deleter of TRegionData calls std::free.
    TRegionData data(static_cast<RGNDATA*>(std::malloc(size)));
    if (!data || GetRegionData(region.Get(), size, data.get()) != size) return {};
    return data;
}

// A block of zero rectangles still has the size of its header, so 0 means only a missing block or
// another type.
DWORD RegionDataSize(const RGNDATA* data) {
    if (!data || data->rdh.iType != RDH_RECTANGLES) return 0;
    return sizeof(RGNDATAHEADER) + data->rdh.nCount * sizeof(RECT);
}

bool ScaleRegionData(RGNDATA* data, const TRect& sourceRect, const TNineGridMargins& sourceMargins, int targetHeight,
                     int targetWidth, const TNineGridMargins& targetMargins) {
    if (!data || data->rdh.iType != RDH_RECTANGLES) return true;
    std::span<TRect> rects = RectsOf(data);
    ScaleRegionRects(rects, sourceRect, sourceMargins, targetHeight, targetWidth, targetMargins);
    if (!rects.empty()) {
        // Starts from the first rectangle, as starting from zeros would pull the bounds to the
        // origin. Rectangles (5, 5, 10, 10) and (12, 3, 20, 8) give (5, 3, 20, 10). Without
        // rectangles the old bounds stay.
        RECT bounds = {rects[0].Left, rects[0].Top, rects[0].Right, rects[0].Bottom};
        for (const TRect& r : rects) {
            bounds.left = std::min<LONG>(bounds.left, r.Left);
            bounds.top = std::min<LONG>(bounds.top, r.Top);
            bounds.right = std::max<LONG>(bounds.right, r.Right);
            bounds.bottom = std::max<LONG>(bounds.bottom, r.Bottom);
        }
        data->rdh.rcBound = bounds;
    }
    return true;
}

TGdiObject<HRGN> RegionFromData(const RGNDATA* data) {
    const DWORD size = RegionDataSize(data);
    if (size == 0) return {};
    return TGdiObject<HRGN>(ExtCreateRegion(nullptr, size, data));
}

}  // namespace lx
