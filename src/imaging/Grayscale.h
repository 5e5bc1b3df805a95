#pragma once
// The grey look of disabled images: each pixel's red, green and blue become its luminance, with integer weights
// that sum to 256 and a rounding term.

#include <cstdint>
#include <optional>

namespace lx {

// (77 R + 150 G + 29 B + 128) >> 8.
constexpr std::uint8_t GrayOf(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
    return static_cast<std::uint8_t>((red * 77 + green * 150 + blue * 29 + 128) >> 8);
}

// Grays count pixels of 3 (blue, green, red) or 4 (blue, green, red, alpha) bytes; alpha bytes stay. Pixels whose
// red, green and blue equal the key colour (0x00BBGGRR, red in the low byte) stay as they are; without a key every
// pixel is grayed.
void GrayscalePixels(std::uint8_t* pixels, int count, int bytesPerPixel, std::optional<std::uint32_t> keyRgb);

}  // namespace lx
