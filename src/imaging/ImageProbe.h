#pragma once
// Reads the sizes an image file declares, from its headers alone, so that a file can be checked against the image
// limits before a codec decodes it. Knows the raster formats the platform codec reads (BMP, PNG, GIF, JPEG, TIFF,
// icons and cursors) and recognises metafiles, whose frame is measured after loading instead.

#include <cstddef>
#include <cstdint>

namespace lx {

enum class TImageKind { ikUnknown, ikBmp, ikPng, ikGif, ikJpeg, ikTiff, ikIcon, ikMetafile };

struct TImageProbe {
    TImageKind Kind = TImageKind::ikUnknown;
    // The size of the first frame or page (for GIF the logical screen); 0 when not read.
    std::int64_t Width = 0;
    std::int64_t Height = 0;
    // The headers that hold the size were read. Metafiles are always readable here.
    bool Readable = false;
    // Every frame, page or icon entry that could be read lies within ImageSizeAllowed.
    bool WithinLimits = true;
};

// Looks at the bytes of a whole image file. Never reads outside them; a truncated or damaged header gives
// Readable false, and frames after a damaged block are not looked at.
TImageProbe ProbeImage(const std::uint8_t* data, std::size_t size);

}  // namespace lx
