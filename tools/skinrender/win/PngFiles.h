#pragma once
// PNG files of straight-alpha pictures, through GDI+ (which must have been started).

#include <optional>
#include <string>

#include "tools/skinrender/ArgbImage.h"

namespace lx::skinrender {

// Writes the picture as a 32-bit PNG with alpha; false when it cannot be encoded or written.
bool SavePng(const TArgbImage& image, const std::u16string& path);
// The picture of an image file (any format the codec reads), or none when it cannot be read.
std::optional<TArgbImage> LoadPng(const std::u16string& path);

}  // namespace lx::skinrender
