/*
 * Allocates a 32-bit pixel surface through GDI and fills in its pixel pointer and size only after
 * the allocation has succeeded, so a caller gets either a complete surface or an empty one.
 */
#include "imaging/win/DibSection32.h"

namespace lx {

TDibSection32 CreateDibSection32(int width, int height) {
    TDibSection32 dib;
    if (width <= 0 || height <= 0) return dib;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    dib.Bitmap.Reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!dib.Bitmap || !bits) return {};
    dib.Bits = static_cast<TPixel*>(bits);
    dib.Width = width;
    dib.Height = height;
    return dib;
}

}  // namespace lx
