#pragma once
// How slices reach the platform's painting code: the slice classes are portable, the drawing is not. The Win32 side
// registers its painter when the skin unit starts (skin/win/SkinSliceDrawing.h); until a painter is registered a
// slice draws nothing and converts into no other picture.

#include "rtl/Persistent.h"
#include "ui/Geometry.h"

namespace lx {

class TCanvas;
class TSkinItemSlice;

class ISkinSlicePainter {
public:
    virtual ~ISkinSlicePainter() = default;

    // Draws the slice into the canvas's rectangle.
    virtual void Draw(TSkinItemSlice& slice, TCanvas& canvas, const TRect& rect) = 0;
    // Makes dest a picture of the slice when dest is of a kind the painter knows; false otherwise.
    virtual bool AssignTo(const TSkinItemSlice& slice, TPersistent& dest) = 0;
};

// The registered painter (not owned), or null.
ISkinSlicePainter* SkinSlicePainter();
// Registers the painter (null: none); it must outlive every drawing.
void SetSkinSlicePainter(ISkinSlicePainter* painter);

}  // namespace lx
