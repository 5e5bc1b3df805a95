#pragma once
// The 32-bit DIB sections the imaging routines make for themselves as work surfaces.

#include "imaging/ColorBlend.h"
#include "ui/win/GdiObjects.h"

namespace lx {

// A 32-bit top-down DIB section and its pixels (row 0 first, rows Width * 4 bytes apart).
struct TDibSection32 {
    TGdiObject<HBITMAP> Bitmap;
    TPixel* Bits = nullptr;
    int Width = 0;
    int Height = 0;
};

// None (no Bitmap) when the size is empty or the system refuses.
TDibSection32 CreateDibSection32(int width, int height);

}  // namespace lx
