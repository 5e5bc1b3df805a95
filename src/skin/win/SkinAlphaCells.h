#pragma once
// The cells of a nine-grid blended over the destination by the source's per-pixel alpha.

#include <span>

#include "foundation/win/Win32.h"
#include "skin/SkinPaintLayout.h"
#include "skin/win/SkinSourcePixels.h"

namespace lx {

// Blends the cells of the source's rectangle (32-bit pixels) over destRect with the blend row routine,
// stretched cells by the nearest pixel. A destination that draws into a 32-bit DIB section with at most a
// rectangular clip is blended in place; any other goes through a 32-bit copy of destRect, copied back through the
// destination's clipping. False when no surface could be had.
bool DrawAlphaCells(HDC dest, const TRect& destRect, const TSourcePixels& source, std::span<const TNineGridCell> cells);

}  // namespace lx
