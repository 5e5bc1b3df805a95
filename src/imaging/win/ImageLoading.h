#pragma once
// Loading skin images. A skin folder can be edited by anyone: a missing, damaged or oversized file gives no image
// from the two codec loaders, never an error.

#include <memory>
#include <string>

#include "imaging/win/GPGraphics.h"
#include "ui/win/Bitmap.h"

namespace lx {

// The file as a bitmap-backed TGPGraphic; none on any failure.
std::unique_ptr<TGPGraphic> LoadImageGraphic(const std::u16string& fileName);
// The file through the platform codec: an animated image stays a TGPGraphic (not animating); any other image
// becomes a TBitmap, pf32bit when the image has an alpha channel, else pf24bit. None on any failure.
std::unique_ptr<TGraphic> LoadImageBitmap(const std::u16string& fileName);
// A Windows bitmap file as a pf24bit TBitmap. Errors reach the caller: the file's (EFOpenError), the format's
// (EInvalidGraphic), and a declared size beyond the image limits (EInvalidGraphic).
std::unique_ptr<TBitmap> LoadBitmapFile(const std::u16string& fileName);

}  // namespace lx
