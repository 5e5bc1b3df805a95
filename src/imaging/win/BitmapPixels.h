#pragma once
// Pixel routines over device-independent bitmaps (rows reached through ScanLine, row 0 on top): alpha, copies of
// pixels and rectangles, grey copies. Bitmaps of a format a routine does not handle are left alone.

#include <cstdint>
#include <memory>

#include "foundation/win/Win32.h"
#include "rtl/IntegerIdents.h"
#include "ui/win/Bitmap.h"

namespace lx {

// Sets the alpha byte of every pixel of a pf32bit bitmap.
void SetBitmapAlpha(TBitmap* bitmap, std::uint8_t alpha);
// The same for the pixels inside the rectangle (right and bottom edges excluded; clipped to the bitmap).
void SetRectAlpha(TBitmap* bitmap, const TRect& rect, std::uint8_t alpha);
// Copies count 32-bit pixels; the areas may overlap. Nothing when source and destination are the same.
void CopyPixels(const std::uint32_t* source, std::uint32_t* destination, int count);
// Copies the rectangle's pixels to (destinationColumn, destinationRow) of the destination, row by row; both
// bitmaps pf32bit, else nothing. Parts outside either bitmap are left out.
void CopyPixelRect(TBitmap* source, TBitmap* destination, const TRect& sourceRect, int destinationRow,
                   int destinationColumn);
// Copies every pixel when both bitmaps have the same size and are both pf24bit or both pf32bit; otherwise
// nothing. Returns 0.
int CopyBitmapPixels(TBitmap* destination, TBitmap* source);
// Makes the destination a copy of the rectangle of the source (clipped to it), in the source's pixel format and
// colour table. False for pfDevice and pfCustom sources or a missing bitmap.
bool CopyRectToBitmap(TBitmap* source, const TRect& rect, TBitmap* destination);
// Grays every pixel whose colour differs from the key (every pixel for clNone), keeping alpha; a bitmap of
// another format is first converted to pf24bit.
void GrayscaleBitmap(TBitmap* bitmap, TColor key);
// A grey copy of the rectangle: with mode 2 a pf32bit copy of the pixels (the source must be pf32bit) with every
// pixel grayed; otherwise a pf24bit copy through the canvas, grayed except the pixels of its own transparent
// colour (its bottom-left pixel's). None for a missing bitmap.
std::unique_ptr<TBitmap> GrayCopyOfRect(TBitmap* bitmap, const TRect& rect, int mode);
// Draws the bitmap stretched into the rectangle of a device context.
void StretchDrawToDC(TBitmap* bitmap, HDC dc, const TRect& rect);

}  // namespace lx
