/*
 * Reduces an image to 256 colours or fewer in two passes over one 32-bit copy of it. The image is
 * drawn into a work bitmap, which gives the quantizer a single pixel layout whatever the source
 * format. ScanPixels must see all pixels before BuildPalette picks the colours, and MapPixels
 * comes last because it writes indices into that palette.
 */
#include "imaging/win/QuantizeImage.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "imaging/win/GdiPlusError.h"

namespace lx {

using namespace Gdiplus::DllExports;

namespace {

// With no pixel buffer passed in and a stride of 0, GDI+ allocates the pixels itself and frees
// them with the bitmap.
TGpBitmapOwner NewBitmap(UINT width, UINT height, Gdiplus::PixelFormat format) {
    Gdiplus::GpBitmap* bitmap = nullptr;
    CheckGdiPlus(
        GdipCreateBitmapFromScan0(static_cast<INT>(width), static_cast<INT>(height), 0, format, nullptr, &bitmap));
    return TGpBitmapOwner(bitmap);
}

// The bitmap's palette entries, as many as it has.
std::vector<TPixel> ReadPalette(Gdiplus::GpBitmap* bitmap) {
    INT size = 0;
    CheckGdiPlus(GdipGetImagePaletteSize(bitmap, &size));
    // GDI+ gives the size in bytes, header included: 256 entries take 8 + 256 * 4 = 1032. The
    // lower bound keeps Count readable even when a smaller size is reported.
    std::vector<std::byte> buffer(std::max<std::size_t>(static_cast<std::size_t>(size), sizeof(Gdiplus::ColorPalette)));
    auto* palette = reinterpret_cast<Gdiplus::ColorPalette*>(buffer.data());
    CheckGdiPlus(GdipGetImagePalette(bitmap, palette, size));
    const std::size_t room = (buffer.size() - offsetof(Gdiplus::ColorPalette, Entries)) / sizeof(Gdiplus::ARGB);
    // Count is capped by what the buffer can hold, so the copy below stays inside it.
    const std::size_t count = std::min<std::size_t>(palette->Count, room);
    return std::vector<TPixel>(palette->Entries, palette->Entries + count);
}

void WritePalette(Gdiplus::GpBitmap* bitmap, const std::vector<TPixel>& entries) {
    std::vector<std::byte> buffer(offsetof(Gdiplus::ColorPalette, Entries) + entries.size() * sizeof(Gdiplus::ARGB));
    auto* palette = reinterpret_cast<Gdiplus::ColorPalette*>(buffer.data());
    palette->Flags = 0;
    palette->Count = static_cast<UINT>(entries.size());
    std::memcpy(palette->Entries, entries.data(), entries.size() * sizeof(Gdiplus::ARGB));
    CheckGdiPlus(GdipSetImagePalette(bitmap, palette));
}

}  // namespace

TGpBitmapOwner QuantizeImage(TQuantizer& quantizer, Gdiplus::GpImage* image) {
    UINT width = 0, height = 0;
    CheckGdiPlus(GdipGetImageWidth(image, &width));
    CheckGdiPlus(GdipGetImageHeight(image, &height));
    TGpBitmapOwner work = NewBitmap(width, height, PixelFormat32bppARGB);
    TGpBitmapOwner result = NewBitmap(width, height, PixelFormat8bppIndexed);
    {
        Gdiplus::GpGraphics* graphics = nullptr;
        CheckGdiPlus(GdipGetImageGraphicsContext(work.get(), &graphics));
        TGpGraphicsOwner owner(graphics);
        // Makes the integer rectangle below count in pixels, matching the work bitmap's size. The
        // graphics is released at the end of this block, before the pixels are locked.
        CheckGdiPlus(GdipSetPageUnit(graphics, Gdiplus::UnitPixel));
        CheckGdiPlus(GdipDrawImageRectI(graphics, image, 0, 0, static_cast<INT>(width), static_cast<INT>(height)));
    }

    // Stays locked until the function returns, since pixels points into it and both ScanPixels and
    // MapPixels read from there.
    const TGpBitmapLock source(work.get(), width, height, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB);
    const TPixelRows pixels{static_cast<const std::byte*>(source.Data().Scan0), static_cast<int>(width),
                            static_cast<int>(height), source.Data().Stride};
    quantizer.ScanPixels(pixels);

    // Starting from the new bitmap's own palette gives BuildPalette a list with as many entries as
    // the bitmap has.
    std::vector<TPixel> palette = ReadPalette(result.get());
    quantizer.BuildPalette(palette);
    WritePalette(result.get(), palette);

    {
        // The block ends the write lock before the bitmap is handed out; unlocking is what commits
        // the written indices to it.
        const TGpBitmapLock target(result.get(), width, height, Gdiplus::ImageLockModeWrite, PixelFormat8bppIndexed);
        const TIndexRows indices{static_cast<std::byte*>(target.Data().Scan0), static_cast<int>(width),
                                 static_cast<int>(height), target.Data().Stride};
        quantizer.MapPixels(pixels, indices);
    }
    return result;
}

}  // namespace lx
