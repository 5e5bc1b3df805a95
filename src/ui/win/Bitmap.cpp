/*
 * Holds a picture as a GDI bitmap, either device dependent or a DIB section whose pixels can be
 * reached in memory. Resizing, converting, copying and loading build a complete new image before
 * Replace puts it in, so a failed allocation or a broken file leaves the old picture in place. A
 * bitmap can be selected into only one device context at a time, so FreeContext takes it from the
 * canvas before the handle is used elsewhere. Callers count rows from the top, while memory runs
 * bottom-up unless topDown is set; RowAddress converts between the two.
 */
#include "ui/win/Bitmap.h"

#include <algorithm>
#include <cstring>

#include "rtl/MemoryStream.h"
#include "rtl/Published.h"
#include "ui/BmpFormat.h"
#include "ui/GraphicErrors.h"
#include "ui/win/SystemColors.h"

namespace lx {

LX_PUBLISHED(TBitmapCanvas) {
}
LX_PUBLISHED(TBitmap) {
}

namespace {

// Colour tables of new indexed bitmaps; each ends in white, so that new pixels (all bits set) are white.
std::vector<std::uint32_t> DefaultPalette(TPixelFormat format) {
    static const std::uint32_t vga[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                          0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                          0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};  // 0x00RRGGBB
    switch (format) {
        case pf1bit:
            return {0x000000, 0xFFFFFF};
        case pf4bit:
            return {std::begin(vga), std::end(vga)};
        case pf8bit: {
            // The table has 256 entries: the 15 colours before white, 6 * 6 * 6 = 216 mixed ones
            // in steps of 51, 24 greys and a final white at index 255.
            std::vector<std::uint32_t> table(std::begin(vga), std::end(vga) - 1);
            for (int r = 0; r < 6; ++r)
                for (int g = 0; g < 6; ++g)
                    for (int b = 0; b < 6; ++b)
                        table.push_back(std::uint32_t(r * 51) << 16 | std::uint32_t(g * 51) << 8 |
                                        std::uint32_t(b * 51));
            // Multiplying by 0x010101 puts the same value into red, green and blue: i = 1 gives
            // 0x0A0A0A. From 231 entries the loop adds 24, up to a grey of 240.
            for (int i = 1; table.size() < 255; ++i) table.push_back(std::uint32_t(i * 10) * 0x010101u);
            table.push_back(0xFFFFFF);
            return table;
        }
        default:
            return {};
    }
}

// Laid out like BITMAPINFO, which declares room for just one colour, so that it can be cast to it.
// The colour part also takes the three masks of a 16-bit image.
struct TDibInfo {
    BITMAPINFOHEADER header;
    RGBQUAD colors[256];
};

TPixelFormat FormatOfBitCount(int bits, const DWORD* masks) {
    switch (bits) {
        case 1:
            return pf1bit;
        case 4:
            return pf4bit;
        case 8:
            return pf8bit;
        case 16:
            // 0x07E0 is a green mask of six bits, the 5-6-5 layout. Without masks, 16 bits per
            // pixel means 5-5-5 in a DIB.
            return masks && masks[1] == 0x07E0 ? pf16bit : pf15bit;
        case 24:
            return pf24bit;
        case 32:
            return pf32bit;
        default:
            return pfCustom;
    }
}

}  // namespace

TPixelFormat ScreenPixelFormat() {
    TWindowDC screen = TWindowDC::Screen();
    int bits = screen ? ::GetDeviceCaps(screen.Get(), BITSPIXEL) * ::GetDeviceCaps(screen.Get(), PLANES) : 32;
    TPixelFormat format = FormatOfBitCount(bits, nullptr);
    return format == pfCustom ? pf32bit : format;
}

// ---- TBitmapCanvas ----

TBitmapCanvas::~TBitmapCanvas() {
    FreeContext();
}

void TBitmapCanvas::CreateHandle() {
    if (memoryDC_) return;
    memoryDC_ = ::CreateCompatibleDC(nullptr);
    if (!memoryDC_) RaiseOutOfResources();
    // An empty bitmap has no handle; the context then keeps its default bitmap and oldBitmap_
    // stays null, so FreeContext has nothing to put back.
    if (HBITMAP bitmap = bitmap_.image_.handle.Get()) oldBitmap_ = ::SelectObject(memoryDC_, bitmap);
    SetHandle(memoryDC_);
}

void TBitmapCanvas::FreeContext() {
    if (!memoryDC_) return;
    TCanvasLock lock(*this);
    // The canvas gives up the context before it is deleted. CreateHandle makes a new one when it
    // is next called.
    SetHandle(nullptr);
    // The picture has to be out of the context before anyone deletes it or selects it into another
    // one.
    if (oldBitmap_) ::SelectObject(memoryDC_, oldBitmap_);
    ::DeleteDC(memoryDC_);
    memoryDC_ = nullptr;
    oldBitmap_ = nullptr;
}

// ---- TBitmap ----

TBitmap::TBitmap() = default;

TBitmap::~TBitmap() {
    // Members are destroyed after this body, so the bitmap is no longer selected when its handle
    // is deleted.
    FreeContext();
}

void TBitmap::FreeContext() const {
    if (canvas_) canvas_->FreeContext();
}

TCanvas& TBitmap::Canvas() {
    if (!canvas_) {
        canvas_ = std::make_unique<TBitmapCanvas>(*this);
        // Drawing on the canvas thereby counts as a change of the bitmap itself.
        canvas_->OnChange = TNotifyEvent::Of<&TBitmap::CanvasChanged>(this);
    }
    return *canvas_;
}

void TBitmap::CanvasChanged(TObject*) {
    Changed();
}

TBitmap::TImage TBitmap::MakeImage(int width, int height, TPixelFormat format,
                                   const std::vector<std::uint32_t>& palette) {
    TImage image;
    // A size of zero is no error: the image comes back without a handle, and Recreate and Assign
    // then skip the copying.
    if (width <= 0 || height <= 0) return image;
    if (format == pfDevice) {
        TWindowDC screen = TWindowDC::Screen();
        image.handle.Reset(::CreateCompatibleBitmap(screen.Get(), width, height));
        if (!image.handle) RaiseOutOfResources();
        TMemoryDC dc;
        // A new device bitmap has undefined pixels, so it is painted white to match the DIBs
        // below.
        TSelectObject select(dc.Get(), image.handle.Get());
        ::PatBlt(dc.Get(), 0, 0, width, height, WHITENESS);
        return image;
    }
    int bits = BitsPerPixel(format);
    if (bits == 0) throw EInvalidGraphic(SInvalidPixelFormat);
    TDibInfo info{};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = width;
    // A positive height stores the rows bottom-up. The copy loops in Recreate, Assign and LoadBmp
    // compute their target addresses on that basis.
    info.header.biHeight = height;
    info.header.biPlanes = 1;
    info.header.biBitCount = static_cast<WORD>(bits);
    info.header.biCompression = BI_RGB;
    if (format == pf16bit) {
        // Plain BI_RGB with 16 bits would mean 5-5-5, so the 5-6-5 layout has to be given by
        // masks.
        info.header.biCompression = BI_BITFIELDS;
        DWORD masks[3] = {0xF800, 0x07E0, 0x001F};
        std::memcpy(info.colors, masks, sizeof masks);
    } else if (bits <= 8) {
        const std::vector<std::uint32_t> table = palette.empty() ? DefaultPalette(format) : palette;
        // A table that is too long is cut to what the format can address, 16 entries for 4 bits. A
        // shorter one leaves the remaining entries black, as info starts zeroed.
        std::size_t count = std::min<std::size_t>(table.size(), std::size_t(1) << bits);
        info.header.biClrUsed = static_cast<DWORD>(std::size_t(1) << bits);
        for (std::size_t i = 0; i < count; ++i) std::memcpy(&info.colors[i], &table[i], 4);
    }
    void* memory = nullptr;
    image.handle.Reset(
        ::CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &memory, nullptr, 0));
    if (!image.handle || !memory) RaiseOutOfResources();
    // The memory belongs to the DIB section and is valid only as long as the handle, so the two
    // are kept and moved together.
    image.bits = static_cast<std::uint8_t*>(memory);
    // All bits set is white in the direct formats, and in the indexed ones it is the last entry of
    // the colour table.
    std::memset(image.bits, 0xFF, static_cast<std::size_t>(BytesPerScanLine(width, bits) * height));
    return image;
}

std::uint8_t* TBitmap::RowAddress(int row) const {
    std::int64_t stride = RowBytes();
    // With a height of 10 stored bottom-up, row 0 is memory row 9. Needs an image with bits, so
    // callers test for them first.
    std::int64_t memoryRow = image_.topDown ? row : height_ - 1 - row;
    return image_.bits + memoryRow * stride;
}

void TBitmap::Replace(TImage image, int width, int height, TPixelFormat format, std::vector<std::uint32_t> palette) {
    // Must come before the assignment, which gives up the old bitmap while the canvas may still
    // have it selected. Calling Changed is left to the callers.
    FreeContext();
    image_ = std::move(image);
    width_ = width;
    height_ = height;
    pixelFormat_ = format;
    palette_ = std::move(palette);
}

void TBitmap::Recreate(int width, int height, TPixelFormat format) {
    // The same indexed format keeps its colours, so resizing does not recolour the picture; a
    // change to another indexed format starts with the default table.
    std::vector<std::uint32_t> palette =
        BitsPerPixel(format) <= 8 && format != pfDevice
            ? (format == pixelFormat_ && !palette_.empty() ? palette_ : DefaultPalette(format))
            : std::vector<std::uint32_t>{};
    TImage image = MakeImage(width, height, format, palette);
    int commonWidth = std::min(width, width_);
    int commonHeight = std::min(height, height_);
    if (image.handle && image_.handle && commonWidth > 0 && commonHeight > 0) {
        // The old bitmap must leave the canvas's context before it can be selected into the source
        // context below.
        FreeContext();
        if (format == pixelFormat_ && image.bits && image_.bits) {
            ::GdiFlush();
            int bits = BitsPerPixel(format);
            // Rounded up to whole bytes: 10 pixels of 1 bit give (10 + 7) / 8 = 2. Rows are copied
            // one by one because the old and new widths may pad them to different lengths.
            std::size_t rowBytes = static_cast<std::size_t>((std::int64_t(commonWidth) * bits + 7) / 8);
            std::int64_t newStride = BytesPerScanLine(width, bits);
            for (int row = 0; row < commonHeight; ++row)
                std::memcpy(image.bits + (std::int64_t(height) - 1 - row) * newStride, RowAddress(row), rowBytes);
        } else {
            // Without the same format and reachable bits on both sides, GDI copies the pixels and
            // converts the colours.
            TMemoryDC source, dest;
            TSelectObject selectSource(source.Get(), image_.handle.Get());
            TSelectObject selectDest(dest.Get(), image.handle.Get());
            ::BitBlt(dest.Get(), 0, 0, commonWidth, commonHeight, source.Get(), 0, 0, SRCCOPY);
        }
    }
    Replace(std::move(image), width, height, format, std::move(palette));
}

void TBitmap::SetSize(int width, int height) {
    // A negative size counts as zero, which leaves the bitmap without an image.
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == width_ && height == height_) return;
    Recreate(width, height, pixelFormat_);
    Changed();
}

void TBitmap::SetPixelFormat(TPixelFormat value) {
    if (value == pixelFormat_) return;
    if (value == pfCustom) throw EInvalidGraphic(SInvalidPixelFormat);
    Recreate(width_, height_, value);
    Changed();
}

void TBitmap::SetHandleType(TBitmapHandleType value) {
    if (value == HandleType()) return;
    SetPixelFormat(value == bmDDB ? pfDevice : ScreenPixelFormat());
}

HBITMAP TBitmap::Handle() {
    // The caller may want to select the bitmap into a context of its own, which works only once
    // the canvas has let go of it. The bitmap stays the owner of the handle.
    FreeContext();
    return image_.handle.Get();
}

void TBitmap::SetHandle(HBITMAP bitmap) {
    TImage image;
    // The bitmap takes ownership from here on, also when something below throws. The caller must
    // not have it selected into a context.
    image.handle.Reset(bitmap);
    int width = 0, height = 0;
    TPixelFormat format = pfDevice;
    std::vector<std::uint32_t> palette;
    DIBSECTION dib{};
    // GetObjectW fills the whole DIBSECTION only for a DIB section; for a device bitmap it returns
    // a smaller size, and the branch below reads just the dimensions.
    if (bitmap && ::GetObjectW(bitmap, sizeof dib, &dib) == sizeof dib && dib.dsBm.bmBits) {
        width = dib.dsBmih.biWidth;
        height = std::abs(dib.dsBmih.biHeight);
        // A negative height marks rows stored top-down. The sign is kept in this flag because
        // height itself is made positive.
        image.topDown = dib.dsBmih.biHeight < 0;
        image.bits = static_cast<std::uint8_t*>(dib.dsBm.bmBits);
        format = FormatOfBitCount(dib.dsBmih.biBitCount,
                                  dib.dsBmih.biCompression == BI_BITFIELDS ? dib.dsBitfields : nullptr);
        if (BitsPerPixel(format) <= 8 && format != pfCustom) {
            TMemoryDC dc;
            // The colour table can be read only through a context that has the bitmap selected.
            TSelectObject select(dc.Get(), bitmap);
            RGBQUAD colors[256];
            UINT count = ::GetDIBColorTable(dc.Get(), 0, 256, colors);
            for (UINT i = 0; i < count; ++i) {
                std::uint32_t entry;
                std::memcpy(&entry, &colors[i], 4);
                palette.push_back(entry & 0x00FFFFFFu);
            }
        }
    } else if (bitmap) {
        BITMAP bm{};
        if (::GetObjectW(bitmap, sizeof bm, &bm)) {
            width = bm.bmWidth;
            height = bm.bmHeight;
        }
    }
    Replace(std::move(image), width, height, format, std::move(palette));
    Changed();
}

HBITMAP TBitmap::ReleaseHandle() {
    FreeContext();
    HBITMAP bitmap = image_.handle.Release();
    // The caller now owns the handle and has to delete it; this object is left empty.
    Replace(TImage{}, 0, 0, pfDevice, {});
    return bitmap;
}

void* TBitmap::ScanLine(int row) {
    if (row < 0 || row >= height_ || Empty()) throw EInvalidGraphicOperation(SScanLine);
    // A device bitmap has no pixels in memory, so it is first converted to a DIB, which replaces
    // the handle and calls Changed. The returned pointer is valid until the image is replaced
    // again.
    if (!image_.bits) SetPixelFormat(ScreenPixelFormat());
    ::GdiFlush();
    // GDI collects drawing calls, so the flush has to come before the caller touches the pixels.
    return RowAddress(row);
}

const void* TBitmap::ScanLine(int row) const {
    // A const bitmap cannot be converted, so one without pixels in memory is refused here.
    if (row < 0 || row >= height_ || Empty() || !image_.bits) throw EInvalidGraphicOperation(SScanLine);
    ::GdiFlush();
    return RowAddress(row);
}

TColor TBitmap::TransparentColor() {
    if (transparentMode_ == tmFixed) return transparentColor_;
    if (Empty()) return clDefault;
    // In automatic mode the bottom-left pixel decides, so drawing over that pixel changes the
    // transparent colour.
    return Canvas().Pixel(0, height_ - 1);
}

void TBitmap::SetTransparentColor(TColor value) {
    TTransparentMode mode = value == clDefault ? tmAuto : tmFixed;
    if (value == transparentColor_ && mode == transparentMode_) return;
    transparentColor_ = value;
    transparentMode_ = mode;
    Changed();
}

void TBitmap::SetTransparentMode(TTransparentMode value) {
    if (value == transparentMode_) return;
    // Going to tmFixed freezes the colour that the automatic mode gives now. For an empty bitmap
    // this is clDefault, which SetTransparentColor turns back into tmAuto, so the mode does not
    // change.
    SetTransparentColor(value == tmAuto ? clDefault : TransparentColor());
}

void TBitmap::Assign(const TPersistent* source) {
    if (!source) {
        Replace(TImage{}, 0, 0, pfDevice, {});
        Changed();
        return;
    }
    const auto* bitmap = dynamic_cast<const TBitmap*>(source);
    if (!bitmap) {
        inherited::Assign(source);
        return;
    }
    if (bitmap == this) return;
    // The pixels are copied, not shared, so later drawing on one bitmap does not show in the
    // other.
    TImage image = MakeImage(bitmap->width_, bitmap->height_, bitmap->pixelFormat_, bitmap->palette_);
    if (image.handle) {
        bitmap->FreeContext();
        if (image.bits && bitmap->image_.bits) {
            ::GdiFlush();
            // Both images have the same width and format and so the same row length. The new one
            // is bottom-up, while RowAddress allows for a source stored top-down.
            std::int64_t stride = bitmap->RowBytes();
            for (int row = 0; row < bitmap->height_; ++row)
                std::memcpy(image.bits + (std::int64_t(bitmap->height_) - 1 - row) * stride, bitmap->RowAddress(row),
                            static_cast<std::size_t>(stride));
        } else {
            TMemoryDC source, dest;
            TSelectObject selectSource(source.Get(), bitmap->image_.handle.Get());
            TSelectObject selectDest(dest.Get(), image.handle.Get());
            ::BitBlt(dest.Get(), 0, 0, bitmap->width_, bitmap->height_, source.Get(), 0, 0, SRCCOPY);
        }
    }
    Replace(std::move(image), bitmap->width_, bitmap->height_, bitmap->pixelFormat_, bitmap->palette_);
    transparentColor_ = bitmap->transparentColor_;
    transparentMode_ = bitmap->transparentMode_;
    SetTransparent(bitmap->Transparent());
    Changed();
}

void TBitmap::Draw(TCanvas& canvas, const TRect& rect) {
    if (Empty()) return;
    HDC dest = canvas.Handle();
    TCanvas& own = Canvas();
    TCanvasLock lock(own);
    // Asking for the handle selects the picture into the canvas's memory context, which serves as
    // the source.
    HDC source = own.Handle();
    // COLORONCOLOR drops surplus rows and columns when shrinking; the default mode would combine
    // their colours and darken the picture.
    if (rect.Width() != width_ || rect.Height() != height_) ::SetStretchBltMode(dest, COLORONCOLOR);
    // A transparent picture is drawn without regard to CopyMode, which only the other branch
    // passes on.
    if (Transparent()) {
        ::TransparentBlt(dest, rect.Left, rect.Top, rect.Width(), rect.Height(), source, 0, 0, width_, height_,
                         ColorToColorRef(TransparentColor()));
    } else {
        ::StretchBlt(dest, rect.Left, rect.Top, rect.Width(), rect.Height(), source, 0, 0, width_, height_,
                     canvas.CopyMode());
    }
}

void TBitmap::LoadFromStream(TStream& stream) {
    std::int64_t start = stream.Position();
    LoadBmp(stream, stream.Size() - start);
}

void TBitmap::LoadBmp(TStream& stream, std::int64_t available) {
    TBmpHeader header = ReadBmpHeader(stream, available);
    TImage image = MakeImage(header.Width, header.Height, header.PixelFormat, header.Palette);
    try {
        if (!header.TopDown) {
            // A bottom-up file has its rows in the same order as the new image, so one read fills
            // it.
            stream.ReadBuffer(image.bits, static_cast<std::size_t>(header.PixelBytes));
        } else {
            // The first row of a top-down file goes to the end of the memory: with a height of 4,
            // row 0 lands at 3 * Stride.
            for (std::int64_t row = 0; row < header.Height; ++row)
                stream.ReadBuffer(image.bits + (header.Height - 1 - row) * header.Stride,
                                  static_cast<std::size_t>(header.Stride));
        }
    } catch (const EReadError&) {
        // A file that ends too early is reported as an invalid bitmap. Replace has not run yet, so
        // the old picture remains.
        throw EInvalidGraphic(SInvalidBitmap);
    }
    Replace(std::move(image), header.Width, header.Height, header.PixelFormat, std::move(header.Palette));
    Changed();
}

void TBitmap::SaveToStream(TStream& stream) const {
    if (Empty()) return;
    if (!image_.bits) {
        // Without pixels in memory a 24-bit copy is written and this object keeps its format. The
        // copy has bits, so the call does not repeat itself again.
        TBitmap copy;
        copy.Assign(this);
        copy.SetPixelFormat(pf24bit);
        copy.SaveToStream(stream);
        return;
    }
    WriteBmpHeader(stream, width_, height_, pixelFormat_, palette_);
    ::GdiFlush();
    std::int64_t stride = RowBytes();
    if (!image_.topDown) {
        stream.WriteBuffer(image_.bits, static_cast<std::size_t>(stride * height_));
    } else {
        // The file is written bottom-up, so a top-down image goes out from its last row to its
        // first.
        for (int row = height_ - 1; row >= 0; --row)
            stream.WriteBuffer(RowAddress(row), static_cast<std::size_t>(stride));
    }
}

void TBitmap::ReadData(TStream& stream) {
    std::uint8_t sizeBytes[4];
    try {
        stream.ReadBuffer(sizeBytes, 4);
    } catch (const EReadError&) {
        throw EInvalidGraphic(SInvalidBitmap);
    }
    // The length has its lowest byte first: 10 02 00 00 in hexadecimal is 0x210 = 528. The 64-bit
    // type keeps a top byte of 0x80 or more from making it negative.
    std::int64_t size = std::int64_t(sizeBytes[0]) | (std::int64_t(sizeBytes[1]) << 8) |
                        (std::int64_t(sizeBytes[2]) << 16) | (std::int64_t(sizeBytes[3]) << 24);
    std::int64_t start = stream.Position();
    // A length beyond the end of the stream is refused before anything is read or replaced.
    if (size > stream.Size() - start) throw EInvalidGraphic(SInvalidBitmap);
    // WriteData stores an empty bitmap as length 0 with no data after it.
    if (size == 0) {
        Assign(nullptr);
        return;
    }
    LoadBmp(stream, size);
    // Continues right after the stored length, even if the picture did not use all of it, so that
    // the next reader starts at its own data.
    stream.SetPosition(start + size);
}

void TBitmap::WriteData(TStream& stream) const {
    // The length goes before the data but is known only after saving, so the file is first built
    // in memory.
    TMemoryStream file;
    SaveToStream(file);
    auto size = static_cast<std::uint32_t>(file.Size());
    std::uint8_t sizeBytes[4] = {static_cast<std::uint8_t>(size), static_cast<std::uint8_t>(size >> 8),
                                 static_cast<std::uint8_t>(size >> 16), static_cast<std::uint8_t>(size >> 24)};
    stream.WriteBuffer(sizeBytes, 4);
    if (size) stream.WriteBuffer(file.Memory(), size);
}

}  // namespace lx
