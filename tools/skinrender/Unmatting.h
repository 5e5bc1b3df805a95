#pragma once
// Straight-alpha pixels from two drawings of the same picture, one over black and one over white: whatever the
// drawing did (blits, key masks, blends, anti-aliased shapes), a pixel that shows the background by a fraction t
// differs between the two by t x 255, and over black it is its colour times its opacity.

#include <cstdint>
#include <span>

namespace lx::skinrender {

// 0xAARRGGBB pixels with straight alpha from the same pixels drawn over black and over white (their alpha bytes
// are ignored). The three spans have the same length.
void Unmatte(std::span<const std::uint32_t> overBlack, std::span<const std::uint32_t> overWhite,
             std::span<std::uint32_t> out);

}  // namespace lx::skinrender
