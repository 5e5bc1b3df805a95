#pragma once
// Slices on Windows: drawn as nine-grids of their item's image, and copied into bitmaps.

#include "skin/SkinSlicePainting.h"
#include "ui/win/Bitmap.h"

namespace lx {

class TSkinSliceDrawing final : public ISkinSlicePainter {
public:
    // Draws the slice's rectangle of its item's image (or the file's) into rect, its margins kept as they are at
    // both ends: keyed by its transparent colour when one is set, else by alpha in a 32-bit image, else opaque. A
    // keyed 32-bit image has the alpha of the slice's pixels made opaque once. Nothing without an image, or for an
    // empty rectangle or one that does not lie inside the image.
    void Draw(TSkinItemSlice& slice, TCanvas& canvas, const TRect& rect) override;
    // Into a TBitmap: the slice's pixels in the image's pixel format, with the slice's transparent colour as the
    // bitmap's when one is set. A slice without pixels gives an empty bitmap.
    bool AssignTo(const TSkinItemSlice& slice, TPersistent& dest) override;
};

// Registers the slice painter of this side for the process, and takes it back.
void InitSkinPainting();
void FinalizeSkinPainting();

}  // namespace lx
