#pragma once
// The cells of a nine-grid drawn with one transparent key colour.

#include <span>

#include "foundation/win/Win32.h"
#include "skin/SkinPaintLayout.h"
#include "skin/win/SkinSourcePixels.h"

namespace lx {

// Draws the cells (destination relative to destRect, source relative to the source's rectangle of width x height)
// so that the destination stays as it was under source pixels of the key colour's red, green and blue, and takes
// the source's pixels elsewhere; stretched cells take the nearest pixel. False when a cell failed.
bool DrawKeyedCells(HDC dest, const TRect& destRect, const TSourcePixels& source, int width, int height, COLORREF key,
                    std::span<const TNineGridCell> cells);

}  // namespace lx
