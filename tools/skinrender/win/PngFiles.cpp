/*
 * Carries pictures between TArgbImage and PNG files by copying pixel rows to or from a locked GDI+
 * bitmap. Both directions lock it as 32-bit ARGB, whose layout in memory matches the 0xAARRGGBB
 * values, and turn exceptions into a plain failure result.
 */
#include "tools/skinrender/win/PngFiles.h"

#include <cstring>
#include <exception>

#include "foundation/FileModes.h"
#include "imaging/win/GPImage.h"
#include "imaging/win/GdiPlusOwners.h"
#include "rtl/HandleStream.h"

namespace lx::skinrender {

namespace {

// The cast is not checked: it holds only for an image whose handle is a bitmap.
Gdiplus::GpBitmap* BitmapOf(const TGPImage& image) {
    return static_cast<Gdiplus::GpBitmap*>(image.Handle());
}

}  // namespace

bool SavePng(const TArgbImage& image, const std::u16string& path) {
    try {
        const auto bitmap = TGPImage::CreateBitmap(image.Width, image.Height, PixelFormat32bppARGB);
        {
            // The inner block ends the lock before the bitmap is encoded, as GDI+ has to get the
            // pixels back first.
            const TGpBitmapLock lock(BitmapOf(*bitmap), image.Width, image.Height, Gdiplus::ImageLockModeWrite,
                                     PixelFormat32bppARGB);
            // Row by row, because the stride is in bytes, may differ from the width times 4 and
            // can be negative.
            for (int y = 0; y < image.Height; ++y)
                std::memcpy(static_cast<std::uint8_t*>(lock.Data().Scan0) + std::ptrdiff_t(y) * lock.Data().Stride,
                            &image.Pixels[std::size_t(y) * std::size_t(image.Width)], std::size_t(image.Width) * 4);
        }
        const std::vector<std::uint8_t> bytes = EncodeImage(bitmap->Handle(), Gdiplus::ImageFormatPNG);
        // Tested before the file is created, so a failed encoding does not touch an existing file.
        if (bytes.empty()) return false;
        TWideFileStream file(path, fmCreate);
        file.WriteBuffer(bytes.data(), bytes.size());
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

std::optional<TArgbImage> LoadPng(const std::u16string& path) {
    try {
        TWideFileStream file(path, fmOpenRead | fmShareDenyWrite);
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(file.Size()));
        file.ReadBuffer(bytes.data(), bytes.size());
        const auto bitmap = TGPImage::Load(std::move(bytes), true);
        TArgbImage image(static_cast<int>(bitmap->Width()), static_cast<int>(bitmap->Height()));
        // GDI+ converts to the format asked for here, whatever the file's own pixel format is.
        const TGpBitmapLock lock(BitmapOf(*bitmap), bitmap->Width(), bitmap->Height(), Gdiplus::ImageLockModeRead,
                                 PixelFormat32bppARGB);
        for (int y = 0; y < image.Height; ++y)
            std::memcpy(&image.Pixels[std::size_t(y) * std::size_t(image.Width)],
                        static_cast<const std::uint8_t*>(lock.Data().Scan0) + std::ptrdiff_t(y) * lock.Data().Stride,
                        std::size_t(image.Width) * 4);
        return image;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace lx::skinrender
