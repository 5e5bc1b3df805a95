#pragma once
// Helpers of the graphics tests: bitmaps filled with one colour, and pixels read back from their scan lines.

#include <memory>

#include "ui/win/Bitmap.h"

namespace lx {

// A pf32bit bitmap of that size filled with the colour through its canvas.
inline std::unique_ptr<TBitmap> MakeTestBitmap(int width, int height, TColor background = clWhite) {
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetPixelFormat(pf32bit);
    bitmap->SetSize(width, height);
    bitmap->Canvas().Brush().SetColor(background);
    bitmap->Canvas().FillRect(Rect(0, 0, width, height));
    return bitmap;
}

// The colour of a pixel of a pf32bit or pf24bit bitmap, read from its scan line (blue, green, red bytes).
inline TColor PixelAt(TBitmap& bitmap, int x, int y) {
    const auto* row = static_cast<const std::uint8_t*>(bitmap.ScanLine(y));
    int size = bitmap.PixelFormat() == pf32bit ? 4 : 3;
    const std::uint8_t* p = row + x * size;
    return static_cast<TColor>(p[2] | (p[1] << 8) | (p[0] << 16));
}

}  // namespace lx
