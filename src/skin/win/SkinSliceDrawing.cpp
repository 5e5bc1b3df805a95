/*
 * Paints a slice of a skin item's image as a nine-grid and copies its pixels into bitmaps, through
 * one painter object registered for the process. Drawing and copying both start by resolving the
 * slice to a shared bitmap and stop when the slice's rectangle does not fit in it. Drawing may
 * write alpha into that shared bitmap, which a flag on the slice keeps to its first keyed draw.
 */
#include "skin/win/SkinSliceDrawing.h"

#include "imaging/win/BitmapPixels.h"
#include "skin/SkinItem.h"
#include "skin/SkinItemSlice.h"
#include "skin/win/SkinBitmapDrawing.h"
#include "skin/win/SkinImages.h"
#include "ui/win/SystemColors.h"

namespace lx {

namespace {

// The slice's image through its item (the item's, else its file's), when the slice's rectangle lies inside it.
TBitmap* SliceImage(const TSkinItemSlice& slice) {
    TSkinImageRef* ref = slice.Item() ? slice.Item()->GetGraphic() : nullptr;
    TBitmap* bitmap = ref ? GetBitmap(*ref) : nullptr;
    const TRect& r = slice.Rect();
    if (!bitmap || IsRectEmpty(r) || r.Left < 0 || r.Top < 0 || r.Right > bitmap->Width() ||
        r.Bottom > bitmap->Height())
        return nullptr;
    return bitmap;
}

TSkinSliceDrawing painter;

}  // namespace

void TSkinSliceDrawing::Draw(TSkinItemSlice& slice, TCanvas& canvas, const TRect& rect) {
    TBitmap* bitmap = SliceImage(slice);
    if (!bitmap) return;
    const bool keyed = slice.IsTransparentColorSet();
    if (keyed && !slice.AlphaPrepared()) {
        SetRectAlpha(bitmap, slice.Rect(), 255);
        slice.SetAlphaPrepared(true);
    }
    // A key colour wins over the pixel format: a 32-bit image with one set is masked rather than
    // blended.
    const TSkinTransparentMode transparency = keyed ? tmMask : bitmap->PixelFormat() == pf32bit ? tmAlpha : tmNone;
    const TBorderMargins& m = slice.Margins();
    const TNineGridMargins margins{m.Left(), m.Right(), m.Top(), m.Bottom()};
    DrawSkinBitmap(canvas.Handle(), rect, bitmap, slice.Rect(), margins, margins, transparency,
                   ColorToColorRef(slice.TransparentColor()), dpAll);
}

bool TSkinSliceDrawing::AssignTo(const TSkinItemSlice& slice, TPersistent& dest) {
    auto* target = dynamic_cast<TBitmap*>(&dest);
    if (!target) return false;
    TBitmap* bitmap = SliceImage(slice);
    if (!bitmap || !CopyRectToBitmap(bitmap, slice.Rect(), target)) {
        target->Assign(nullptr);
        // True although nothing was copied: false is kept for a destination that is not a TBitmap.
        return true;
    }
    if (slice.IsTransparentColorSet()) {
        target->SetTransparentColor(slice.TransparentColor());
    }
    return true;
}

void InitSkinPainting() {
    SetSkinSlicePainter(&painter);
}

void FinalizeSkinPainting() {
    // Another painter registered in the meantime stays in place.
    if (SkinSlicePainter() == &painter) SetSkinSlicePainter(nullptr);
}

}  // namespace lx
