#pragma once
// A picture as skinrender writes it: rows of 0xAARRGGBB pixels with straight alpha, row 0 on top.

#include <cstdint>
#include <vector>

namespace lx::skinrender {

struct TArgbImage {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Pixels;

    TArgbImage() = default;
    TArgbImage(int width, int height, std::uint32_t fill = 0)
        : Width(width), Height(height), Pixels(std::size_t(width) * std::size_t(height), fill) {}
    std::uint32_t& At(int x, int y) { return Pixels[std::size_t(y) * std::size_t(Width) + std::size_t(x)]; }
    std::uint32_t At(int x, int y) const { return Pixels[std::size_t(y) * std::size_t(Width) + std::size_t(x)]; }
};

}  // namespace lx::skinrender
