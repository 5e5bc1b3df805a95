/*
 * Holds an icon handle together with the file bytes it came from. Loading, assigning and handing
 * over all end in Replace, which keeps handle, bytes and size in step and reports the change.
 * LoadFromStream checks the whole directory, picks the image nearest to the desired size and keeps
 * the complete file, so that SaveToStream can write it back unchanged. An icon without file bytes
 * is written as a new file with one 32-bit image, built from its bitmaps.
 */
#include "ui/win/Icon.h"

#include <cstring>
#include <limits>

#include "foundation/Format.h"
#include "foundation/Text.h"
#include "rtl/Errors.h"
#include "rtl/Published.h"
#include "ui/GraphicErrors.h"
#include "ui/PixelFormat.h"
#include "ui/win/Canvas.h"

namespace lx {

LX_PUBLISHED(TIcon) {
}

namespace {

[[noreturn]] void InvalidIcon() {
    throw EInvalidGraphic(SInvalidIcon);
}

// Low byte first, as icon files store numbers, and byte by byte, so p need not be aligned. The
// caller makes sure the bytes exist: 0x10 0x01 gives 0x0110.
std::uint16_t U16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
std::uint32_t U32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}
void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Checks that an icon image of the directory (a PNG, or a DIB with its colour and mask rows) fits its bytes.
bool ImageFits(const std::uint8_t* image, std::uint32_t size) {
    static const std::uint8_t png[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // A PNG is recognised by its signature alone; decoding it is left to CreateIconFromResourceEx.
    if (size >= 8 && std::memcmp(image, png, 8) == 0) return true;
    // The size is tested before the first read; from here on, all fields of the 40-byte header can
    // be read.
    if (size < 40 || U32(image) != 40) return false;
    auto width = static_cast<std::int32_t>(U32(image + 4));
    auto height = static_cast<std::int32_t>(U32(image + 8));  // colour and mask rows together
    int bits = U16(image + 14);
    std::uint32_t compression = U32(image + 16);
    std::uint32_t colorsUsed = U32(image + 32);
    // The height counts two rows for each image row, hence 2 to 2048. Negative heights (top-down
    // rows) are refused, and the limits keep the sums below small.
    if (width < 1 || width > 1024 || height < 2 || height > 2048 || compression != 0) return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
    // A colour count of 0 means the full palette: 256 entries at 8 bits.
    std::int64_t colors = bits <= 8 ? (colorsUsed ? colorsUsed : (std::int64_t(1) << bits)) : 0;
    if (bits <= 8 && colors > (std::int64_t(1) << bits)) return false;
    std::int64_t rows = height / 2;
    // For 32 by 32 at 4 bits: 40 for the header, 64 for 16 colours, 512 for the colour rows and
    // 128 for the mask, 744 bytes together.
    std::int64_t needed = 40 + colors * 4 + BytesPerScanLine(width, bits) * rows + BytesPerScanLine(width, 1) * rows;
    return needed <= size;
}

TSize IconSize(HICON icon) {
    const TIconInfo info(icon);
    if (!info) return {};
    BITMAP bm{};
    if (info.Color() && ::GetObjectW(info.Color(), sizeof bm, &bm)) return {bm.bmWidth, bm.bmHeight};
    // A monochrome icon has no colour bitmap: its mask holds both halves one above the other, so a
    // height of 64 means an icon of 32.
    if (info.Mask() && ::GetObjectW(info.Mask(), sizeof bm, &bm)) return {bm.bmWidth, bm.bmHeight / 2};
    return {};
}

}  // namespace

TSize TIcon::DesiredSize() const {
    return {requestedWidth_ > 0 ? requestedWidth_ : ::GetSystemMetrics(SM_CXICON),
            requestedHeight_ > 0 ? requestedHeight_ : ::GetSystemMetrics(SM_CYICON)};
}

// The only place where handle, file bytes and size change. The size is read after the new handle
// is stored, and Changed comes last, so listeners see a consistent icon.
void TIcon::Replace(TIconHandle icon, std::vector<std::uint8_t> data) {
    icon_ = std::move(icon);
    data_ = std::move(data);
    TSize size = IconSize(icon_.Get());
    width_ = size.cx;
    height_ = size.cy;
    Changed();
}

void TIcon::SetWidth(int value) {
    if (!Empty()) throw EInvalidGraphicOperation(SChangeIconSize);
    requestedWidth_ = value;
}

void TIcon::SetHeight(int value) {
    if (!Empty()) throw EInvalidGraphicOperation(SChangeIconSize);
    requestedHeight_ = value;
}

void TIcon::SetHandle(HICON icon) {
    // The bytes are dropped, since they would describe another icon and SaveToStream prefers them
    // to the handle.
    Replace(TIconHandle(icon), {});
}

HICON TIcon::ReleaseHandle() {
    // Released before Replace, which would otherwise destroy the icon the caller is about to own.
    HICON icon = icon_.Release();
    Replace(TIconHandle(), {});
    return icon;
}

void TIcon::Assign(const TPersistent* source) {
    if (!source) {
        Replace(TIconHandle(), {});
        return;
    }
    const auto* icon = dynamic_cast<const TIcon*>(source);
    if (!icon) {
        inherited::Assign(source);
        return;
    }
    if (icon == this) return;
    TIconHandle copy(icon->icon_ ? ::CopyIcon(icon->icon_.Get()) : nullptr);
    // Checked before Replace, so a failed copy leaves this icon as it was.
    if (icon->icon_ && !copy) RaiseOutOfResources();
    Replace(std::move(copy), icon->data_);
}

void TIcon::LoadFromResourceName(HINSTANCE instance, const std::u16string& name) {
    TSize size = DesiredSize();
    // Loaded without LR_SHARED, so the icon belongs to the caller and may be handed to an owner
    // that destroys it.
    HICON icon = static_cast<HICON>(::LoadImageW(instance, W(name), IMAGE_ICON, size.cx, size.cy, LR_DEFAULTCOLOR));
    if (!icon) throw EResNotFound(Format(SResNotFound, {name}));
    Replace(TIconHandle(icon), {});
}

void TIcon::LoadFromResourceID(HINSTANCE instance, int id) {
    TSize size = DesiredSize();
    HICON icon =
        static_cast<HICON>(::LoadImageW(instance, MAKEINTRESOURCEW(id), IMAGE_ICON, size.cx, size.cy, LR_DEFAULTCOLOR));
    if (!icon) throw EResNotFound(Format(SResNotFound, {IntToStr(id)}));
    Replace(TIconHandle(icon), {});
}

void TIcon::LoadFromStream(TStream& stream) {
    std::int64_t available = stream.Size() - stream.Position();
    // Takes everything from the position to the stream's end as the file. It needs at least 22
    // bytes: the 6-byte directory header and one 16-byte entry.
    if (available < 6 + 16 || available > kMaxIconFileBytes) InvalidIcon();
    std::vector<std::uint8_t> data(static_cast<std::size_t>(available));
    try {
        stream.ReadBuffer(data.data(), data.size());
    } catch (const EReadError&) {
        InvalidIcon();
    }
    int count = U16(data.data() + 4);
    // The header is a reserved 0, the type (1 for icons, 2 would be cursors) and the number of
    // images.
    if (U16(data.data()) != 0 || U16(data.data() + 2) != 1 || count < 1) InvalidIcon();
    if (6 + std::size_t(count) * 16 > data.size()) InvalidIcon();

    TSize want = DesiredSize();
    int best = -1;
    long long bestScore = std::numeric_limits<long long>::max();
    for (int i = 0; i < count; ++i) {
        const std::uint8_t* entry = data.data() + 6 + i * 16;
        // The directory has one byte for each side, and 0 stands for 256.
        int w = entry[0] ? entry[0] : 256;
        int h = entry[1] ? entry[1] : 256;
        int bits = U16(entry + 6);
        std::uint32_t bytes = U32(entry + 8);
        std::uint32_t offset = U32(entry + 12);
        // The offset is tested first so that the subtraction cannot wrap; adding offset and size
        // could overflow 32 bits. One bad entry refuses the whole file, even if another image
        // would be chosen.
        if (offset > data.size() || bytes > data.size() - offset) InvalidIcon();
        if (!ImageFits(data.data() + offset, bytes)) InvalidIcon();
        // Closest size first; among equal sizes the deeper colours.
        long long score = (std::llabs(w - want.cx) + std::llabs(h - want.cy)) * 64 - bits;
        if (score < bestScore) {
            bestScore = score;
            best = i;
        }
    }
    const std::uint8_t* entry = data.data() + 6 + best * 16;
    int w = entry[0] ? entry[0] : 256;
    int h = entry[1] ? entry[1] : 256;
    HICON icon = ::CreateIconFromResourceEx(data.data() + U32(entry + 12), U32(entry + 8), TRUE, 0x00030000, w, h,
                                            LR_DEFAULTCOLOR);
    // Until Replace nothing of this object has changed, so a refused file leaves the previous icon
    // in place.
    if (!icon) InvalidIcon();
    Replace(TIconHandle(icon), std::move(data));
}

void TIcon::SaveToStream(TStream& stream) const {
    if (!data_.empty()) {
        stream.WriteBuffer(data_.data(), data_.size());
        return;
    }
    if (!icon_) return;
    const TIconInfo info(icon_.Get());
    if (!info) RaiseOutOfResources();
    if (!info.Color()) InvalidIcon();  // monochrome icons are not written
    int w = width_, h = height_;
    std::int64_t colorBytes = BytesPerScanLine(w, 32) * h;
    std::int64_t maskBytes = BytesPerScanLine(w, 1) * h;
    std::vector<std::uint8_t> colorRows(static_cast<std::size_t>(colorBytes));
    std::vector<std::uint8_t> maskRows(static_cast<std::size_t>(maskBytes));
    // GetDIBits writes a colour table of two entries behind the header for the 1-bit mask, so a
    // bare header would be overrun.
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colors[2];
    } bi{};
    // A positive height asks for bottom-up rows, the order in which the file stores them.
    bi.header = {sizeof(BITMAPINFOHEADER), w, h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    TWindowDC screen = TWindowDC::Screen();
    ::GetDIBits(screen.Get(), info.Color(), 0, h, colorRows.data(), reinterpret_cast<BITMAPINFO*>(&bi), DIB_RGB_COLORS);
    bi.header = {sizeof(BITMAPINFOHEADER), w, h, 1, 1, BI_RGB, 0, 0, 0, 0, 0};
    ::GetDIBits(screen.Get(), info.Mask(), 0, h, maskRows.data(), reinterpret_cast<BITMAPINFO*>(&bi), DIB_RGB_COLORS);

    // For 32 by 32: 40 + 4096 + 128 = 4264 bytes, which start at offset 22, right after the
    // directory header and its single entry.
    std::uint32_t imageBytes = static_cast<std::uint32_t>(40 + colorBytes + maskBytes);
    std::vector<std::uint8_t> out;
    Put16(out, 0);
    Put16(out, 1);
    Put16(out, 1);
    out.push_back(static_cast<std::uint8_t>(w >= 256 ? 0 : w));
    out.push_back(static_cast<std::uint8_t>(h >= 256 ? 0 : h));
    out.push_back(0);
    out.push_back(0);
    Put16(out, 1);
    Put16(out, 32);
    Put32(out, imageBytes);
    Put32(out, 22);
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(w));
    // Doubled because the header counts colour and mask rows together; ImageFits halves it again
    // on loading.
    Put32(out, static_cast<std::uint32_t>(h * 2));
    Put16(out, 1);
    Put16(out, 32);
    // Completes the 40-byte header: 16 bytes are written, and these 24 set the compression to none
    // and leave sizes and colour counts at 0.
    for (int i = 0; i < 6; ++i) Put32(out, 0);
    out.insert(out.end(), colorRows.begin(), colorRows.end());
    out.insert(out.end(), maskRows.begin(), maskRows.end());
    stream.WriteBuffer(out.data(), out.size());
}

void TIcon::Draw(TCanvas& canvas, const TRect& rect) {
    if (!icon_) return;
    ::DrawIconEx(canvas.Handle(), rect.Left, rect.Top, icon_.Get(), rect.Width(), rect.Height(), 0, nullptr, DI_NORMAL);
}

}  // namespace lx
