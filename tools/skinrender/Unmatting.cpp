/*
 * Recovers the opacity and colour of each pixel by comparing its two drawings, independently of
 * its neighbours.
 */
#include "tools/skinrender/Unmatting.h"

#include <algorithm>

namespace lx::skinrender {

void Unmatte(std::span<const std::uint32_t> overBlack, std::span<const std::uint32_t> overWhite,
             std::span<std::uint32_t> out) {
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::uint32_t black = overBlack[i], white = overWhite[i];
        // How much of the background shows, from the three channels together.
        int shown = 0;
        for (int shift = 0; shift < 24; shift += 8)
            shown += std::max(0, int((white >> shift) & 0xFF) - int((black >> shift) & 0xFF));
        // Over black (128, 0, 0) and over white (255, 127, 127) shown is 381, so alpha is 255 -
        // 127 = 128 and red becomes 255.
        const int alpha = std::clamp(255 - (shown + 1) / 3, 0, 255);
        // Also keeps the division below from dividing by zero.
        if (alpha == 0) {
            out[i] = 0;
            continue;
        }
        std::uint32_t pixel = std::uint32_t(alpha) << 24;
        for (int shift = 0; shift < 24; shift += 8) {
            const int channel = int((black >> shift) & 0xFF);
            // A channel above alpha would exceed 255 and spill into the next one.
            pixel |= std::uint32_t(std::min(255, (channel * 255 + alpha / 2) / alpha)) << shift;
        }
        out[i] = pixel;
    }
}

}  // namespace lx::skinrender
