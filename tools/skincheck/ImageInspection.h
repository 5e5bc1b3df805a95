#pragma once
// What the checker finds out about a skin image file: whether it is there, what its headers say, whether they
// fit the image limits and the loader the skin chose, and (on Windows) whether it decodes.

#include <cstdint>
#include <string>

#include "imaging/ImageProbe.h"
#include "skin/SkinImageSource.h"

namespace lx::skincheck {

enum class TImageStatus {
    isFine,
    isMissing,
    // Not an image format the platform codec reads.
    isUnknownFormat,
    // Headers cut short or inconsistent.
    isDamaged,
    // Larger than the image limits: the loaders refuse it.
    isTooLarge,
    // A Windows bitmap loader chosen for a file of another format (a name without extension or of type "bmp").
    isNotABitmap,
    // The headers look fine, but the platform's decoder gives no image.
    isUndecodable,
};

struct TImageInspection {
    TImageStatus Status = TImageStatus::isMissing;
    TImageKind Kind = TImageKind::ikUnknown;
    // From the headers; 0 when unknown (metafiles).
    std::int64_t Width = 0;
    std::int64_t Height = 0;
};

// Inspects the file at `path` (as the platform names it) for reading by `loader`.
TImageInspection InspectImage(const std::u16string& path, TSkinImageLoader loader);

// Whether the platform's decoder reads the file with that loader: on Windows the program's own image source
// decodes it; natively there is no decoder, and the headers have to do.
bool ImageDecodes(const std::u16string& path, TSkinImageLoader loader);

}  // namespace lx::skincheck
