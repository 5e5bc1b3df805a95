#include "imaging/ImageProbe.h"

#include <cstring>
#include <unordered_set>

#include "imaging/ImageLimits.h"

namespace lx {

namespace {

// Bounded reads of little- and big-endian integers; a read outside the bytes answers false.
class TBytes {
public:
    TBytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::size_t Size() const { return size_; }
    bool Has(std::size_t offset, std::size_t count) const { return offset <= size_ && count <= size_ - offset; }
    bool Matches(std::size_t offset, const char* text, std::size_t count) const {
        return Has(offset, count) && std::memcmp(data_ + offset, text, count) == 0;
    }
    bool U8(std::size_t offset, std::uint32_t& value) const {
        if (!Has(offset, 1)) return false;
        value = data_[offset];
        return true;
    }
    bool U16(std::size_t offset, bool bigEndian, std::uint32_t& value) const {
        if (!Has(offset, 2)) return false;
        const std::uint8_t* p = data_ + offset;
        value = bigEndian ? (p[0] << 8 | p[1]) : (p[1] << 8 | p[0]);
        return true;
    }
    bool U32(std::size_t offset, bool bigEndian, std::uint32_t& value) const {
        if (!Has(offset, 4)) return false;
        const std::uint8_t* p = data_ + offset;
        value = bigEndian ? (std::uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3])
                          : (std::uint32_t(p[3]) << 24 | p[2] << 16 | p[1] << 8 | p[0]);
        return true;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
};

// Records one frame's size: the first one read becomes the probe's size.
void AddFrame(TImageProbe& probe, std::int64_t width, std::int64_t height) {
    if (!probe.Readable) {
        probe.Width = width;
        probe.Height = height;
        probe.Readable = true;
    }
    if (!ImageSizeAllowed(width, height)) probe.WithinLimits = false;
}

constexpr char kPngSignature[] = "\x89PNG\r\n\x1a\n";

// The IHDR chunk that follows the signature.
bool ProbePngAt(const TBytes& bytes, std::size_t offset, TImageProbe& probe) {
    std::uint32_t width = 0, height = 0;
    if (!bytes.Matches(offset, kPngSignature, 8) || !bytes.Matches(offset + 12, "IHDR", 4) ||
        !bytes.U32(offset + 16, true, width) || !bytes.U32(offset + 20, true, height))
        return false;
    AddFrame(probe, width, height);
    return true;
}

// Whether a bitmap's pixel data lies inside the file: codecs read it where the header's offset says. Uncompressed
// rows must all be there; compressed data must at least start inside.
bool BmpPixelsInside(const TBytes& bytes, std::int64_t width, std::int64_t rows, std::uint32_t bitCount,
                     std::uint32_t compression) {
    std::uint32_t dataOffset = 0;
    if (!bytes.U32(10, false, dataOffset) || dataOffset >= bytes.Size()) return false;
    constexpr std::uint32_t kRgb = 0, kBitfields = 3;
    if (compression != kRgb && compression != kBitfields) return true;
    if (bitCount == 0 || bitCount > 32 || width <= 0) return false;
    const std::int64_t stride = (width * bitCount + 31) / 32 * 4;
    return stride * rows <= static_cast<std::int64_t>(bytes.Size() - dataOffset);
}

void ProbeBmp(const TBytes& bytes, TImageProbe& probe) {
    std::uint32_t headerSize = 0, width = 0, height = 0, bitCount = 0, compression = 0;
    if (!bytes.U32(14, false, headerSize)) return;
    if (headerSize == 12) {
        if (!bytes.U16(18, false, width) || !bytes.U16(20, false, height) || !bytes.U16(24, false, bitCount)) return;
        if (ImageSizeAllowed(width, height) && !BmpPixelsInside(bytes, width, height, bitCount, 0)) return;
        AddFrame(probe, width, height);
        return;
    }
    if (!bytes.U32(18, false, width) || !bytes.U32(22, false, height) || !bytes.U16(28, false, bitCount) ||
        !bytes.U32(30, false, compression))
        return;
    // A negative height marks rows stored from the top.
    const std::int64_t rows = static_cast<std::int32_t>(height);
    const std::int64_t columns = static_cast<std::int32_t>(width);
    const std::int64_t absoluteRows = rows < 0 ? -rows : rows;
    // A size beyond the limits is reported as such; otherwise pixels outside the file make the header damaged.
    if (ImageSizeAllowed(columns, absoluteRows) &&
        !BmpPixelsInside(bytes, columns, absoluteRows, bitCount, compression))
        return;
    AddFrame(probe, columns, absoluteRows);
}

// Steps over GIF data sub-blocks (a length byte, then that many bytes, up to a zero length).
bool SkipGifSubBlocks(const TBytes& bytes, std::size_t& offset) {
    for (;;) {
        std::uint32_t length = 0;
        if (!bytes.U8(offset, length)) return false;
        ++offset;
        if (length == 0) return true;
        if (!bytes.Has(offset, length)) return false;
        offset += length;
    }
}

void ProbeGif(const TBytes& bytes, TImageProbe& probe) {
    std::uint32_t width = 0, height = 0, flags = 0;
    if (!bytes.U16(6, false, width) || !bytes.U16(8, false, height) || !bytes.U8(10, flags)) return;
    AddFrame(probe, width, height);
    std::size_t offset = 13;
    if (flags & 0x80) offset += std::size_t(3) << ((flags & 7) + 1);
    for (;;) {
        std::uint32_t block = 0;
        if (!bytes.U8(offset, block)) return;
        if (block == 0x3B) return;  // trailer
        if (block == 0x21) {        // extension: label, sub-blocks
            offset += 2;
            if (!SkipGifSubBlocks(bytes, offset)) return;
        } else if (block == 0x2C) {  // image: position, size, flags, local colours, code size, sub-blocks
            std::uint32_t left = 0, top = 0, frameWidth = 0, frameHeight = 0, frameFlags = 0;
            if (!bytes.U16(offset + 1, false, left) || !bytes.U16(offset + 3, false, top) ||
                !bytes.U16(offset + 5, false, frameWidth) || !bytes.U16(offset + 7, false, frameHeight) ||
                !bytes.U8(offset + 9, frameFlags))
                return;
            // Decoders compose frames on a canvas that holds every frame.
            AddFrame(probe, std::int64_t(left) + frameWidth, std::int64_t(top) + frameHeight);
            offset += 10;
            if (frameFlags & 0x80) offset += std::size_t(3) << ((frameFlags & 7) + 1);
            offset += 1;
            if (!SkipGifSubBlocks(bytes, offset)) return;
        } else {
            return;
        }
    }
}

bool IsJpegFrameMarker(std::uint32_t marker) {
    // SOF0..SOF15 without DHT (C4), JPG (C8) and DAC (CC).
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

void ProbeJpeg(const TBytes& bytes, TImageProbe& probe) {
    std::size_t offset = 2;
    for (;;) {
        std::uint32_t value = 0;
        if (!bytes.U8(offset, value) || value != 0xFF) return;
        std::uint32_t marker = 0xFF;
        while (marker == 0xFF) {  // fill bytes
            if (!bytes.U8(++offset, marker)) return;
        }
        ++offset;
        if (marker == 0xD9 || marker == 0xDA) return;  // end of image, or scan data before any frame header
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // markers without a length
        std::uint32_t length = 0;
        if (!bytes.U16(offset, true, length) || length < 2) return;
        if (IsJpegFrameMarker(marker)) {
            std::uint32_t height = 0, width = 0;
            if (!bytes.U16(offset + 3, true, height) || !bytes.U16(offset + 5, true, width)) return;
            // A height of 0 is defined later in the scan (DNL): the size is not known before decoding.
            if (height == 0) return;
            AddFrame(probe, width, height);
            return;
        }
        if (!bytes.Has(offset, length)) return;
        offset += length;
    }
}

// One value of a TIFF field of shorts (type 3) or longs (type 4), from the entry itself when the values fit in its
// four bytes, else from the offset it holds.
bool TiffValue(const TBytes& bytes, std::size_t entry, bool bigEndian, std::uint32_t index, std::uint32_t& value) {
    std::uint32_t type = 0, count = 0;
    if (!bytes.U16(entry + 2, bigEndian, type) || !bytes.U32(entry + 4, bigEndian, count) || index >= count)
        return false;
    if (type != 3 && type != 4) return false;
    const std::size_t size = type == 3 ? 2 : 4;
    std::size_t at = entry + 8;
    if (std::uint64_t(count) * size > 4) {
        std::uint32_t offset = 0;
        if (!bytes.U32(entry + 8, bigEndian, offset) || !bytes.Has(offset, std::size_t(count) * size)) return false;
        at = offset;
    }
    at += std::size_t(index) * size;
    return type == 3 ? bytes.U16(at, bigEndian, value) : bytes.U32(at, bigEndian, value);
}

// Whether every strip or tile of a page lies inside the file: codecs read them where the offsets say.
bool TiffDataInside(const TBytes& bytes, bool bigEndian, std::size_t offsetsEntry, std::size_t countsEntry) {
    std::uint32_t count = 0;
    if (!bytes.U32(offsetsEntry + 4, bigEndian, count)) return false;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t offset = 0, length = 0;
        if (!TiffValue(bytes, offsetsEntry, bigEndian, i, offset)) return false;
        if (countsEntry != 0 && !TiffValue(bytes, countsEntry, bigEndian, i, length)) return false;
        if (!bytes.Has(offset, length) || (length == 0 && offset >= bytes.Size())) return false;
    }
    return true;
}

void ProbeTiff(const TBytes& bytes, TImageProbe& probe) {
    const bool bigEndian = bytes.Matches(0, "MM", 2);
    std::uint32_t next = 0;
    if (!bytes.U32(4, bigEndian, next)) return;
    // Pages are chained by offsets that a damaged file may loop or scatter; a few thousand pages are plenty.
    constexpr int kMaxPages = 4096;
    std::unordered_set<std::uint32_t> seen;
    for (int page = 0; page < kMaxPages && next != 0 && seen.insert(next).second; ++page) {
        std::uint32_t count = 0;
        if (!bytes.U16(next, bigEndian, count)) return;
        std::int64_t width = -1, height = -1;
        // Entries of the strip or tile offsets and byte counts; 0 when absent.
        std::size_t dataOffsets = 0, dataCounts = 0;
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::size_t entry = std::size_t(next) + 2 + std::size_t(i) * 12;
            std::uint32_t tag = 0, type = 0, value = 0;
            if (!bytes.U16(entry, bigEndian, tag) || !bytes.U16(entry + 2, bigEndian, type)) return;
            if (tag == 273 || tag == 324) dataOffsets = entry;
            if (tag == 279 || tag == 325) dataCounts = entry;
            if (tag != 256 && tag != 257) continue;
            if (type == 3) {
                if (!bytes.U16(entry + 8, bigEndian, value)) return;
            } else if (type == 4) {
                if (!bytes.U32(entry + 8, bigEndian, value)) return;
            } else {
                return;
            }
            (tag == 256 ? width : height) = value;
        }
        if (width < 0 || height < 0) return;
        if (dataOffsets == 0 || !TiffDataInside(bytes, bigEndian, dataOffsets, dataCounts)) {
            // A page without its pixel data: damaged, whatever pages were read before.
            probe.Readable = false;
            return;
        }
        AddFrame(probe, width, height);
        if (!bytes.U32(std::size_t(next) + 2 + std::size_t(count) * 12, bigEndian, next)) return;
    }
}

void ProbeIcon(const TBytes& bytes, TImageProbe& probe) {
    std::uint32_t count = 0;
    if (!bytes.U16(4, false, count) || count == 0) return;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t entry = 6 + std::size_t(i) * 16;
        std::uint32_t offset = 0;
        if (!bytes.U32(entry + 12, false, offset)) return;
        if (bytes.Matches(offset, kPngSignature, 4)) {
            if (!ProbePngAt(bytes, offset, probe)) return;
            continue;
        }
        // A device-independent bitmap whose height counts the colour rows and the mask rows.
        std::uint32_t width = 0, height = 0;
        if (!bytes.U32(std::size_t(offset) + 4, false, width) || !bytes.U32(std::size_t(offset) + 8, false, height))
            return;
        const std::int64_t rows = static_cast<std::int32_t>(height);
        AddFrame(probe, static_cast<std::int32_t>(width), (rows < 0 ? -rows : rows) / 2);
    }
}

bool IsMetafile(const TBytes& bytes) {
    std::uint32_t type = 0, headerWords = 0, emfType = 0;
    if (bytes.Matches(0, "\xD7\xCD\xC6\x9A", 4)) return true;  // placeable metafile
    if (bytes.U32(0, false, emfType) && emfType == 1 && bytes.Matches(40, " EMF", 4)) return true;
    return bytes.U16(0, false, type) && (type == 1 || type == 2) && bytes.U16(2, false, headerWords) &&
           headerWords == 9;
}

}  // namespace

TImageProbe ProbeImage(const std::uint8_t* data, std::size_t size) {
    const TBytes bytes(data, size);
    TImageProbe probe;
    if (bytes.Matches(0, "BM", 2)) {
        probe.Kind = TImageKind::ikBmp;
        ProbeBmp(bytes, probe);
    } else if (bytes.Matches(0, kPngSignature, 8)) {
        probe.Kind = TImageKind::ikPng;
        ProbePngAt(bytes, 0, probe);
    } else if (bytes.Matches(0, "GIF87a", 6) || bytes.Matches(0, "GIF89a", 6)) {
        probe.Kind = TImageKind::ikGif;
        ProbeGif(bytes, probe);
    } else if (bytes.Matches(0, "\xFF\xD8", 2)) {
        probe.Kind = TImageKind::ikJpeg;
        ProbeJpeg(bytes, probe);
    } else if (bytes.Matches(0, "II*\0", 4) || bytes.Matches(0, "MM\0*", 4)) {
        probe.Kind = TImageKind::ikTiff;
        ProbeTiff(bytes, probe);
    } else if (bytes.Matches(0, "\0\0\1\0", 4) || bytes.Matches(0, "\0\0\2\0", 4)) {
        probe.Kind = TImageKind::ikIcon;
        ProbeIcon(bytes, probe);
    } else if (IsMetafile(bytes)) {
        probe.Kind = TImageKind::ikMetafile;
        probe.Readable = true;
    }
    return probe;
}

}  // namespace lx
