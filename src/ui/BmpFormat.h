#pragma once
// The headers of Windows bitmap files (.bmp): reading them with every field checked before it is trusted, and
// writing them. The pixel rows follow the headers; reading leaves the stream at the first row.
//
// Read: the file header "BM", then an information header of 12 (OS/2 core), 40, 52, 56, 108 or 124 bytes;
// 1, 4 and 8 bits per pixel with a colour table, 16 bits as 5-5-5 or 5-6-5, 24 bits, and 32 bits as blue,
// green, red and a fourth byte; uncompressed or with bit-field masks of those layouts. Run-length and embedded
// JPEG or PNG data are refused with a clear error, as are sizes beyond the limits below.

#include <cstdint>
#include <vector>

#include "rtl/Stream.h"
#include "ui/PixelFormat.h"

namespace lx {

// Largest accepted width or height, and pixel data size, of a bitmap file.
inline constexpr std::int32_t kMaxBmpDimension = 65535;
inline constexpr std::int64_t kMaxBmpPixelBytes = std::int64_t(512) << 20;

struct TBmpHeader {
    std::int32_t Width = 0;
    std::int32_t Height = 0;  // always positive
    bool TopDown = false;     // rows stored from the top (a negative height in the file)
    int BitCount = 0;
    TPixelFormat PixelFormat = pfCustom;
    // Colour table entries as stored (blue, green, red, 0 in memory: 0x00RRGGBB); 2^BitCount of them for the
    // indexed formats (missing ones are black), none for the others.
    std::vector<std::uint32_t> Palette;
    std::int64_t Stride = 0;      // bytes per row in the file
    std::int64_t PixelBytes = 0;  // Stride * Height
};

// Reads the headers of a bitmap file that takes at most `available` bytes from the stream's position, checks them,
// and moves to the first pixel row (honouring the file's offset to the pixels). Raises EInvalidGraphic "Bitmap
// image is not valid" for damaged or truncated data, "Bitmap format is not supported: ..." for layouts it does not
// read.
TBmpHeader ReadBmpHeader(TStream& stream, std::int64_t available);

// Writes the file header and a 40-byte information header for bottom-up rows of a device-independent format
// (bit-field masks for pf16bit; the colour table, 2^bits entries, for the indexed formats). The rows follow.
void WriteBmpHeader(TStream& stream, std::int32_t width, std::int32_t height, TPixelFormat format,
                    const std::vector<std::uint32_t>& palette);

// Size of the file that WriteBmpHeader starts, rows included.
std::int64_t BmpFileSize(std::int32_t width, std::int32_t height, TPixelFormat format);

}  // namespace lx
