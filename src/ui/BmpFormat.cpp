/*
 * Converts between the raw bytes of bitmap headers and TBmpHeader. ReadBmpHeader takes every byte
 * through a TBoundedReader, so the available length limits headers, palette and gap alike, and the
 * count still remaining shows whether the pixel rows can fit. The order of its steps follows the
 * file: file header, information header, masks, colour table, gap, pixels. WriteBmpHeader emits
 * the same order and shares its size arithmetic with BmpFileSize.
 */
#include "ui/BmpFormat.h"

#include <array>
#include <cstring>

#include "foundation/Format.h"
#include "rtl/Errors.h"
#include "ui/GraphicErrors.h"

namespace lx {

namespace {

constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiRle8 = 1;
constexpr std::uint32_t kBiRle4 = 2;
constexpr std::uint32_t kBiBitFields = 3;
constexpr std::uint32_t kBiJpeg = 4;
constexpr std::uint32_t kBiPng = 5;
constexpr std::int64_t kFileHeaderSize = 14;
constexpr std::int64_t kInfoHeaderSize = 40;

[[noreturn]] void Invalid() {
    throw EInvalidGraphic(SInvalidBitmap);
}
[[noreturn]] void Unsupported(const char16_t* what) {
    throw EInvalidGraphic(Format(SUnsupportedBitmap, {std::u16string(what)}));
}

std::uint16_t U16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
// Built byte by byte, so neither the alignment of p nor the host's byte order matters. The casts
// come before the shifts to keep a high top byte out of the sign bit of an int.
std::uint32_t U32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}
void Put16(std::uint8_t* p, std::uint16_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}
void Put32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Reads within the bytes the bitmap may take; running short is damaged data, not a stream error.
class TBoundedReader {
public:
    TBoundedReader(TStream& stream, std::int64_t available) : stream_(stream), remaining_(available) {}

    void Read(void* buffer, std::int64_t count) {
        // Checked before the stream is touched, so remaining_ never goes negative.
        if (count < 0 || count > remaining_) Invalid();
        try {
            stream_.ReadBuffer(buffer, static_cast<std::size_t>(count));
        } catch (const EReadError&) {
            // The stream may end before the promised length; callers then see the same error as
            // for damaged data.
            Invalid();
        }
        remaining_ -= count;
    }
    // Reads the bytes away instead of seeking, so the same limit applies and no seekable stream is
    // needed. 600 bytes go as 256, 256 and 88; a count of zero or less does nothing.
    void Skip(std::int64_t count) {
        std::array<std::uint8_t, 256> scratch;
        while (count > 0) {
            std::int64_t n = count < std::int64_t(scratch.size()) ? count : std::int64_t(scratch.size());
            Read(scratch.data(), n);
            count -= n;
        }
    }
    std::int64_t Remaining() const { return remaining_; }

private:
    TStream& stream_;
    std::int64_t remaining_;
};

// Accepts just the mask sets that match a pixel format exactly. Any other set is refused, since
// its channels would be read from the wrong bits.
TPixelFormat FormatOfMasks(int bitCount, std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
    if (bitCount == 16) {
        if (red == 0x7C00 && green == 0x03E0 && blue == 0x001F) return pf15bit;
        if (red == 0xF800 && green == 0x07E0 && blue == 0x001F) return pf16bit;
    } else if (bitCount == 32) {
        if (red == 0x00FF0000 && green == 0x0000FF00 && blue == 0x000000FF) return pf32bit;
    }
    Unsupported(u"bit-field masks");
}

}  // namespace

TBmpHeader ReadBmpHeader(TStream& stream, std::int64_t available) {
    TBoundedReader in(stream, available);
    std::uint8_t fileHeader[kFileHeaderSize];
    in.Read(fileHeader, kFileHeaderSize);
    if (fileHeader[0] != 'B' || fileHeader[1] != 'M') Invalid();
    std::uint32_t offBits = U32(fileHeader + 10);

    // Sized for the largest header accepted below. The size field is read first and the rest is
    // placed behind it, so the offsets into info are those of the header itself.
    std::uint8_t info[124] = {};
    in.Read(info, 4);
    std::uint32_t infoSize = U32(info);
    TBmpHeader header;
    std::uint32_t compression = kBiRgb;
    std::uint32_t colorsUsed = 0;
    int paletteEntrySize = 4;
    std::uint32_t masks[3] = {};
    bool masksRead = false;
    std::int64_t height = 0;

    // This short header has unsigned 16-bit dimensions and no compression or colour count, so
    // those keep their defaults, the rows are bottom-up, and palette entries take three bytes.
    if (infoSize == 12) {
        in.Read(info + 4, 8);
        header.Width = U16(info + 4);
        height = U16(info + 6);
        if (U16(info + 8) != 1) Invalid();
        header.BitCount = U16(info + 10);
        paletteEntrySize = 3;
    } else if (infoSize == 40 || infoSize == 52 || infoSize == 56 || infoSize == 108 || infoSize == 124) {
        in.Read(info + 4, infoSize - 4);
        header.Width = static_cast<std::int32_t>(U32(info + 4));
        height = static_cast<std::int32_t>(U32(info + 8));
        if (U16(info + 12) != 1) Invalid();
        header.BitCount = U16(info + 14);
        compression = U32(info + 16);
        colorsUsed = U32(info + 32);
        // From 52 bytes on the masks are part of the header, so they must not be read a second
        // time after it.
        if (infoSize >= 52) {
            masks[0] = U32(info + 40);
            masks[1] = U32(info + 44);
            masks[2] = U32(info + 48);
            masksRead = true;
        }
    } else {
        Unsupported(u"header size");
    }

    if (header.Width < 1 || height == 0 || header.Width > kMaxBmpDimension) Invalid();
    header.TopDown = height < 0;
    // Negated in 64 bits: the lowest 32-bit height, -2147483648, becomes 2147483648 and is refused
    // by the limit instead of overflowing.
    if (height < 0) height = -height;
    if (height > kMaxBmpDimension) Invalid();
    header.Height = static_cast<std::int32_t>(height);

    switch (compression) {
        case kBiRgb:
            break;
        case kBiBitFields:
            if (header.BitCount != 16 && header.BitCount != 32) Invalid();
            break;
        case kBiRle8:
        case kBiRle4:
            Unsupported(u"run-length compression");
        case kBiJpeg:
        case kBiPng:
            Unsupported(u"embedded JPEG or PNG");
        default:
            Invalid();
    }

    switch (header.BitCount) {
        case 1:
            header.PixelFormat = pf1bit;
            break;
        case 4:
            header.PixelFormat = pf4bit;
            break;
        case 8:
            header.PixelFormat = pf8bit;
            break;
        case 16:
            // Without masks 16 bits means 5-5-5; bit-field files replace this value below.
            header.PixelFormat = pf15bit;
            break;
        case 24:
            header.PixelFormat = pf24bit;
            break;
        case 32:
            header.PixelFormat = pf32bit;
            break;
        default:
            Invalid();
    }

    if (compression == kBiBitFields) {
        if (!masksRead) {
            // A 40-byte header keeps its three masks right after it.
            std::uint8_t maskBytes[12];
            in.Read(maskBytes, 12);
            masks[0] = U32(maskBytes);
            masks[1] = U32(maskBytes + 4);
            masks[2] = U32(maskBytes + 8);
        }
        header.PixelFormat = FormatOfMasks(header.BitCount, masks[0], masks[1], masks[2]);
    }

    std::int64_t paletteCount = 0;
    if (header.BitCount <= 8) {
        // A count of 0 stands for a full table. At 4 bits per pixel with 10 colours used, 10
        // entries are read and the other 6 of the 16 stay black, so any 4-bit index has an entry.
        std::int64_t full = std::int64_t(1) << header.BitCount;
        if (colorsUsed > full) Invalid();
        paletteCount = colorsUsed == 0 ? full : colorsUsed;
        header.Palette.assign(static_cast<std::size_t>(full), 0u);
    } else {
        // An optional table for palette devices; not needed to read the pixels.
        paletteCount = colorsUsed;
    }
    // The count may be any 32-bit value above 8 bits per pixel; testing the 64-bit product first
    // refuses an absurd one before the loop starts.
    if (paletteCount * paletteEntrySize > in.Remaining()) Invalid();
    for (std::int64_t i = 0; i < paletteCount; ++i) {
        std::uint8_t entry[4] = {};
        in.Read(entry, paletteEntrySize);
        // A three-byte entry leaves the fourth byte zero; the mask clears it for four-byte ones.
        if (header.BitCount <= 8) header.Palette[static_cast<std::size_t>(i)] = U32(entry) & 0x00FFFFFFu;
    }

    // An offset of 0 means the rows follow at once. Otherwise it may not point back into what was
    // read: after 14 + 40 bytes, an offset of 70 skips 16 and one of 50 is refused.
    std::int64_t consumed = available - in.Remaining();
    if (offBits != 0) {
        if (offBits < consumed) Invalid();
        in.Skip(offBits - consumed);
    }

    header.Stride = BytesPerScanLine(header.Width, header.BitCount);
    // Needs 64 bits: 65535 by 65535 at 32 bits per pixel is about 17 thousand million bytes. Both
    // tests come before the caller gets the header, so PixelBytes is within the limit and within
    // the available length.
    header.PixelBytes = header.Stride * header.Height;
    if (header.PixelBytes > kMaxBmpPixelBytes) Unsupported(u"image size");
    if (header.PixelBytes > in.Remaining()) Invalid();
    return header;
}

std::int64_t BmpFileSize(std::int32_t width, std::int32_t height, TPixelFormat format) {
    int bits = BitsPerPixel(format);
    // Masks take 12 bytes and a colour table 4 bytes per entry. A 4 by 2 image at 8 bits gives 14
    // + 40 + 1024 + 8 = 1086. The table size in WriteBmpHeader must stay equal to this.
    std::int64_t extra = format == pf16bit ? 12 : bits <= 8 ? (std::int64_t(4) << bits) : 0;
    return kFileHeaderSize + kInfoHeaderSize + extra + BytesPerScanLine(width, bits) * height;
}

void WriteBmpHeader(TStream& stream, std::int32_t width, std::int32_t height, TPixelFormat format,
                    const std::vector<std::uint32_t>& palette) {
    int bits = BitsPerPixel(format);
    // Raised before anything is written, so the stream is left untouched.
    if (bits == 0) throw EInvalidGraphic(SInvalidPixelFormat);
    std::int64_t tableSize = format == pf16bit ? 12 : bits <= 8 ? (std::int64_t(4) << bits) : 0;
    std::int64_t imageSize = BytesPerScanLine(width, bits) * height;
    std::uint8_t header[kFileHeaderSize + kInfoHeaderSize] = {};
    header[0] = 'B';
    header[1] = 'M';
    Put32(header + 2, static_cast<std::uint32_t>(BmpFileSize(width, height, format)));
    // The pixel offset counts the masks or table too: 54 for 24 bits, 66 for pf16bit.
    Put32(header + 10, static_cast<std::uint32_t>(kFileHeaderSize + kInfoHeaderSize + tableSize));
    std::uint8_t* info = header + kFileHeaderSize;
    Put32(info, kInfoHeaderSize);
    Put32(info + 4, static_cast<std::uint32_t>(width));
    Put32(info + 8, static_cast<std::uint32_t>(height));
    Put16(info + 12, 1);
    Put16(info + 14, static_cast<std::uint16_t>(bits));
    // pf15bit needs no masks, as ReadBmpHeader takes plain 16-bit data for 5-5-5.
    Put32(info + 16, format == pf16bit ? kBiBitFields : kBiRgb);
    Put32(info + 20, static_cast<std::uint32_t>(imageSize));
    Put32(info + 24, 3780);  // 96 dots per inch, in pixels per metre
    Put32(info + 28, 3780);
    if (bits <= 8) Put32(info + 32, std::uint32_t(1) << bits);
    stream.WriteBuffer(header, sizeof header);
    if (format == pf16bit) {
        std::uint8_t masks[12];
        Put32(masks, 0xF800);
        Put32(masks + 4, 0x07E0);
        Put32(masks + 8, 0x001F);
        stream.WriteBuffer(masks, sizeof masks);
    } else if (bits <= 8) {
        std::size_t count = std::size_t(1) << bits;
        // Always the full table, matching the offset and count already written: a short palette is
        // filled up with black, surplus entries are dropped.
        std::vector<std::uint8_t> table(count * 4, 0);
        for (std::size_t i = 0; i < count && i < palette.size(); ++i) Put32(&table[i * 4], palette[i] & 0x00FFFFFFu);
        stream.WriteBuffer(table.data(), table.size());
    }
}

}  // namespace lx
