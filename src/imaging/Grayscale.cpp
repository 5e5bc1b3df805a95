/*
 * Grays a pixel buffer in place, stepping bytesPerPixel at a time and writing only the first three
 * bytes of each pixel.
 */
#include "imaging/Grayscale.h"

namespace lx {

void GrayscalePixels(std::uint8_t* pixels, int count, int bytesPerPixel, std::optional<std::uint32_t> keyRgb) {
    for (int i = 0; i < count; ++i, pixels += bytesPerPixel) {
        const std::uint32_t rgb = pixels[2] | std::uint32_t(pixels[1]) << 8 | std::uint32_t(pixels[0]) << 16;
        if (keyRgb && rgb == *keyRgb) continue;
        // Pure red gives (255 * 77 + 128) >> 8 = 77.
        const std::uint8_t gray = GrayOf(pixels[2], pixels[1], pixels[0]);
        pixels[0] = pixels[1] = pixels[2] = gray;
    }
}

}  // namespace lx
