#pragma once
// The pixel rows of a device-independent bitmap as a view for the portable pixel routines.

#include "imaging/RegionBuilder.h"
#include "ui/win/Bitmap.h"

namespace lx {

// Rows of a pf24bit or pf32bit bitmap (row 0 on top); an empty view for other formats or an empty bitmap.
TPixelRowsView BitmapRows(TBitmap& bitmap);

}  // namespace lx
