/*
 * Turns an image file into a graphic the UI can draw, either kept as a GDI+ graphic or copied into
 * a TBitmap. LoadImageBitmap decodes through TGPGraphic, keeps an animated image as it is and
 * sends the rest through BitmapOfImage, which gets a lockable GDI+ bitmap from AsBitmap and copies
 * its rows. LoadBitmapFile reads the file into memory first, so that size limits are checked
 * before TBitmap decodes it.
 */
#include "imaging/win/ImageLoading.h"

#include <cstring>
#include <vector>

#include "foundation/FileModes.h"
#include "foundation/Format.h"
#include "imaging/ImageLimits.h"
#include "imaging/ImageProbe.h"
#include "imaging/win/GdiPlusError.h"
#include "imaging/win/GdiPlusOwners.h"
#include "rtl/HandleStream.h"
#include "rtl/MemoryStream.h"
#include "ui/GraphicErrors.h"

namespace lx {

using namespace Gdiplus::DllExports;

namespace {

constexpr UINT kFlagsHasAlpha = 0x0002;

// A GDI+ bitmap of the image: the image itself when it is one, else (a metafile) a 32-bit drawing of it.
Gdiplus::GpBitmap* AsBitmap(TGPImage& image, UINT width, UINT height, TGpImageOwner& drawn) {
    // The image keeps owning this handle and drawn stays empty, so the result is valid only while
    // the image lives.
    if (image.Type() == TGPImageType::Bitmap) return static_cast<Gdiplus::GpBitmap*>(image.Handle());
    Gdiplus::GpBitmap* bitmap = nullptr;
    CheckGdiPlus(GdipCreateBitmapFromScan0(static_cast<INT>(width), static_cast<INT>(height), 0, PixelFormat32bppARGB,
                                           nullptr, &bitmap));
    // Ownership passes to drawn before the next call can throw. The caller must keep drawn alive
    // as long as it uses the returned pointer.
    drawn.reset(bitmap);
    Gdiplus::GpGraphics* made = nullptr;
    CheckGdiPlus(GdipGetImageGraphicsContext(bitmap, &made));
    TGpGraphicsOwner graphics(made);
    CheckGdiPlus(
        GdipDrawImageRectI(graphics.get(), image.Handle(), 0, 0, static_cast<INT>(width), static_cast<INT>(height)));
    return bitmap;
}

// A pf32bit bitmap with the image's pixels (straight alpha, as GDI+ gives 32-bit ARGB).
std::unique_ptr<TBitmap> BitmapOfImage(TGPImage& image) {
    const UINT width = image.Width(), height = image.Height();
    TGpImageOwner drawn;
    Gdiplus::GpBitmap* source = AsBitmap(image, width, height, drawn);
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetPixelFormat(pf32bit);
    bitmap->SetSize(static_cast<int>(width), static_cast<int>(height));
    // Declared after drawn, so the pixels are unlocked before a bitmap held there is freed.
    const TGpBitmapLock lock(source, width, height, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB);
    const auto* scan0 = static_cast<const std::uint8_t*>(lock.Data().Scan0);
    // Rows are copied one at a time because the two bitmaps may lay them out differently. At width
    // 3 each copy takes 12 bytes; with a stride of 16, row 2 starts 32 bytes after scan0. The
    // signed offset also allows a negative stride.
    for (UINT y = 0; y < height; ++y)
        std::memcpy(bitmap->ScanLine(static_cast<int>(y)), scan0 + std::ptrdiff_t(y) * lock.Data().Stride,
                    std::size_t(width) * 4);
    return bitmap;
}

}  // namespace

std::unique_ptr<TGPGraphic> LoadImageGraphic(const std::u16string& fileName) {
    try {
        TWideFileStream stream(fileName, fmOpenRead | fmShareDenyWrite);
        auto graphic = std::make_unique<TGPGraphic>();
        graphic->SetBitmapBacked(true);
        graphic->LoadFromStream(stream);
        if (graphic->Empty()) return nullptr;
        return graphic;
    } catch (const std::exception&) {
        return nullptr;
    }
}

std::unique_ptr<TGraphic> LoadImageBitmap(const std::u16string& fileName) {
    try {
        auto graphic = std::make_unique<TGPGraphic>();
        graphic->LoadFromFile(fileName);
        TGPImage* image = graphic->Image();
        if (!image) return nullptr;
        // A TBitmap would hold a single picture, so the frames survive only in the TGPGraphic.
        if (IsAnimatedImage(*image)) return graphic;
        // Asked of the decoded image, because BitmapOfImage gives pf32bit whether or not there was
        // alpha.
        const bool alpha = (image->Flags() & kFlagsHasAlpha) != 0;
        std::unique_ptr<TBitmap> bitmap = BitmapOfImage(*image);
        if (!alpha) bitmap->SetPixelFormat(pf24bit);
        return bitmap;
    } catch (const std::exception&) {
        return nullptr;
    }
}

std::unique_ptr<TBitmap> LoadBitmapFile(const std::u16string& fileName) {
    TWideFileStream file(fileName, fmOpenRead | fmShareDenyWrite);
    const std::int64_t size = file.Size();
    // Checked before the copy, so an oversized file is never read into memory. A file of exactly
    // the limit passes.
    if (size > kMaxImageFileBytes) throw EInvalidGraphic(Format(SImageFileTooLarge, {size}));
    TMemoryStream memory;
    memory.CopyFrom(file, size);
    const TImageProbe probe = ProbeImage(memory.Memory(), static_cast<std::size_t>(memory.Size()));
    // The dimensions come from the file's header and are tested before LoadFromStream makes a
    // bitmap of that size.
    if (probe.Kind == TImageKind::ikBmp && !probe.WithinLimits)
        throw EInvalidGraphic(Format(SImageTooLarge, {probe.Width, probe.Height}));
    // The copy left the position at the end; decoding has to start at the first byte.
    memory.SetPosition(0);
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->LoadFromStream(memory);
    bitmap->SetPixelFormat(pf24bit);
    return bitmap;
}

}  // namespace lx
