#pragma once
// The largest image files the program reads. Skin folders can be edited by anyone, so an image that claims a
// size beyond these limits is refused before the codec allocates anything for it, and counts as no image.

#include <cstdint>

namespace lx {

// Each side of an image (or of any frame or page of it) in pixels.
inline constexpr std::int64_t kMaxImageSide = 16384;
// Pixels of an image or of any frame or page: 16 Mi pixels, 64 MiB as 32-bit pixels.
inline constexpr std::int64_t kMaxImagePixels = std::int64_t(16) << 20;
// Bytes of an image file; files are read into memory whole before they are decoded.
inline constexpr std::int64_t kMaxImageFileBytes = std::int64_t(128) << 20;

// Whether a width and height are positive and within the limits above.
constexpr bool ImageSizeAllowed(std::int64_t width, std::int64_t height) {
    return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide &&
           width * height <= kMaxImagePixels;
}

}  // namespace lx
