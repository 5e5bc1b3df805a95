#pragma once
// Owners for the GDI+ objects of the flat API that the imaging code makes: images, graphics and image attributes,
// and the lock on a bitmap's pixels.

#include <memory>

#include "foundation/win/GdiPlus.h"

namespace lx {

struct TGpImageDeleter {
    void operator()(Gdiplus::GpImage* image) const noexcept { Gdiplus::DllExports::GdipDisposeImage(image); }
};
struct TGpGraphicsDeleter {
    void operator()(Gdiplus::GpGraphics* graphics) const noexcept { Gdiplus::DllExports::GdipDeleteGraphics(graphics); }
};
struct TGpImageAttributesDeleter {
    void operator()(Gdiplus::GpImageAttributes* attributes) const noexcept {
        Gdiplus::DllExports::GdipDisposeImageAttributes(attributes);
    }
};

using TGpBitmapOwner = std::unique_ptr<Gdiplus::GpBitmap, TGpImageDeleter>;
using TGpImageOwner = std::unique_ptr<Gdiplus::GpImage, TGpImageDeleter>;
using TGpGraphicsOwner = std::unique_ptr<Gdiplus::GpGraphics, TGpGraphicsDeleter>;
using TGpImageAttributesOwner = std::unique_ptr<Gdiplus::GpImageAttributes, TGpImageAttributesDeleter>;

// Locks a bitmap's pixels in a pixel format for the owner's lifetime. Raises the GDI+ exception of a failed lock.
class TGpBitmapLock {
public:
    TGpBitmapLock(Gdiplus::GpBitmap* bitmap, UINT width, UINT height, UINT mode, Gdiplus::PixelFormat format);
    ~TGpBitmapLock() { Gdiplus::DllExports::GdipBitmapUnlockBits(bitmap_, &data_); }
    TGpBitmapLock(const TGpBitmapLock&) = delete;
    TGpBitmapLock& operator=(const TGpBitmapLock&) = delete;

    const Gdiplus::BitmapData& Data() const { return data_; }

private:
    Gdiplus::GpBitmap* bitmap_;
    Gdiplus::BitmapData data_{};
};

}  // namespace lx
