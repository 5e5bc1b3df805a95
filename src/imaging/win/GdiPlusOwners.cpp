/*
 * Takes the pixel lock that TGpBitmapLock holds until its destructor, over the whole area given by
 * width and height.
 */
#include "imaging/win/GdiPlusOwners.h"

#include "imaging/win/GdiPlusError.h"

namespace lx {

using namespace Gdiplus::DllExports;

TGpBitmapLock::TGpBitmapLock(Gdiplus::GpBitmap* bitmap, UINT width, UINT height, UINT mode, Gdiplus::PixelFormat format)
    : bitmap_(bitmap) {
    const Gdiplus::GpRect all(0, 0, static_cast<INT>(width), static_cast<INT>(height));
    // A throw here leaves the object unconstructed, so its destructor does not run and nothing is
    // unlocked.
    CheckGdiPlus(GdipBitmapLockBits(bitmap, &all, mode, format, &data_));
}

}  // namespace lx
