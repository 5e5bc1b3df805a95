#pragma once
// Drawing a rectangle of a skin bitmap into a device context as a nine-grid: borders unstretched, the middle
// stretched, with no transparency, one transparent key colour, or the bitmap's per-pixel alpha.

#include <optional>

#include "foundation/win/Win32.h"
#include "imaging/NineGridRegion.h"
#include "skin/SkinTypes.h"
#include "ui/Geometry.h"
#include "ui/win/Bitmap.h"

namespace lx {

// Draws sourceRect of the bitmap into destRect: the cells that drawPart names, cut by the source margins and drawn
// at the destination margins (margins in the order left, right, top, bottom). Without source margins and with all
// cells it is one stretch of the whole rectangle. Stretching picks the nearest pixel (the destination's stretch mode
// becomes COLORONCOLOR). tmMask leaves the destination as it was where the source is the key colour (0x00BBGGRR);
// tmAlpha blends the source over the destination by its alpha. When clip is given, the cells are drawn only inside
// it (destination coordinates; the destination's clipping is as before afterwards). False when nothing could be
// drawn: an empty destination or source, no bitmap, or a cell that failed.
bool DrawSkinBitmap(HDC dc, const TRect& destRect, TBitmap* bitmap, const TRect& sourceRect,
                    const TNineGridMargins& sourceMargins, const TNineGridMargins& destMargins,
                    TSkinTransparentMode transparency, COLORREF key, TSkinDrawPart drawPart,
                    const std::optional<TRect>& clip = std::nullopt);

}  // namespace lx
