#pragma once
// The seam between the portable skin reader and the platform's image decoders. The reader decides which file a
// skin's image name means and which loader reads it; an image source does the reading. The Win32 side
// (skin/win/SkinImageFiles.h) reads through the bitmap utilities; tests substitute their own.

#include <memory>
#include <string>

#include "ui/Graphic.h"

namespace lx {

enum class TSkinImageLoader {
    // A Windows bitmap file, read as a 24-bit bitmap.
    ilBmp,
    // Any other image file through the platform codec: a 32-bit bitmap when the image has an alpha channel, else a
    // 24-bit one.
    ilCodec,
    // Any image file as an image object of the image-file classes (kept in its own format).
    ilGraphic,
};

class ISkinImageSource {
public:
    virtual ~ISkinImageSource() = default;

    // The image file at `path` read by `loader`, owned by the caller; null when the file is missing, damaged, over
    // the image limits or not of the loader's kind. Never raises.
    virtual std::unique_ptr<TGraphic> LoadImage(const std::u16string& path, TSkinImageLoader loader) = 0;
};

}  // namespace lx
