#pragma once
// Blending between 32-bit bitmaps and device contexts in software, with the row routines of ColorBlend.h.

#include <cstdint>

#include "foundation/win/Win32.h"
#include "imaging/ColorBlend.h"

namespace lx {

class TBitmap;

// The DIB section selected into a context: its pixels, width and signed height (positive: rows stored bottom-up,
// as the pixels show it; the header the platform reports gives a positive height for both orders).
struct TDCBitmapBits {
    TPixel* Bits = nullptr;
    int Width = 0;
    int Height = 0;
    int BitsPerPixel = 0;
};

// The DIB section selected into the context, or no pixels (width and height 0) when it holds none or the order of
// its rows cannot be read (a clip region of the context hides its top-left pixel).
TDCBitmapBits DCBitmapBits(HDC dc);

// Blends a rectangle of one pf32bit bitmap onto another, row by row by each source alpha scaled by the opacity.
// False when either bitmap is not pf32bit or a rectangle does not lie inside its bitmap, and nothing changes then;
// true otherwise, also for an empty rectangle.
bool BlendBitmaps(TBitmap& destination, const TBitmap& source, int destinationLeft, int sourceTop, int width,
                  int height, int sourceLeft, int destinationTop, std::uint8_t opacity);

// Blends the source rectangle over the destination rectangle like the platform's AlphaBlend (same arguments,
// same answer): per-pixel alpha (AlphaFormat AC_SRC_ALPHA) scaled by SourceConstantAlpha, or the constant alpha
// alone (AlphaFormat 0). Works on the DIB sections' memory directly when both contexts hold 32-bit DIB sections,
// the sizes agree and both rectangles lie inside; otherwise through SoftAlphaBlendScaled.
bool SoftAlphaBlend(HDC destination, int destinationX, int destinationY, int destinationWidth, int destinationHeight,
                    HDC source, int sourceX, int sourceY, int sourceWidth, int sourceHeight, BLENDFUNCTION blend);

// The general path: copies the destination rectangle out, stretches the source to its size, blends and copies the
// result back, through two temporary 32-bit DIB sections.
bool SoftAlphaBlendScaled(HDC destination, int destinationX, int destinationY, int destinationWidth,
                          int destinationHeight, HDC source, int sourceX, int sourceY, int sourceWidth,
                          int sourceHeight, BLENDFUNCTION blend);

}  // namespace lx
