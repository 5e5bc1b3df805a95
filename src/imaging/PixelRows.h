#pragma once
// Views of pixel memory laid out in rows: 32-bit pixels 0xAARRGGBB, or 8-bit palette indices. The stride is the
// distance in bytes from one row to the next (negative for rows stored bottom-up). Views own nothing.

#include <cstddef>
#include <cstdint>

#include "imaging/ColorBlend.h"

namespace lx {

struct TPixelRows {
    const std::byte* Scan0 = nullptr;
    int Width = 0;
    int Height = 0;
    std::ptrdiff_t Stride = 0;

    const TPixel* Row(int y) const { return reinterpret_cast<const TPixel*>(Scan0 + y * Stride); }
};

struct TIndexRows {
    std::byte* Scan0 = nullptr;
    int Width = 0;
    int Height = 0;
    std::ptrdiff_t Stride = 0;

    std::uint8_t* Row(int y) const { return reinterpret_cast<std::uint8_t*>(Scan0 + y * Stride); }
};

}  // namespace lx
