#pragma once
// Turns a GDI+ image of any pixel format into an 8-bit indexed GDI+ bitmap with the quantizer's palette.

#include "imaging/Quantizer.h"
#include "imaging/win/GdiPlusOwners.h"

namespace lx {

// A new PixelFormat8bppIndexed bitmap of the image's size, owned by the caller. A failing GDI+ call raises its
// exception (GdiPlusError.h); everything made on the way is freed.
TGpBitmapOwner QuantizeImage(TQuantizer& quantizer, Gdiplus::GpImage* image);

}  // namespace lx
