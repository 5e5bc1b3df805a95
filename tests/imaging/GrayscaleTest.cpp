#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "imaging/Grayscale.h"

namespace lx {
namespace {

TEST(GrayscaleTest, WeightsWithRoundingTerm) {
    EXPECT_EQ(GrayOf(255, 0, 0), 77);  // (255 * 77 + 128) >> 8
    EXPECT_EQ(GrayOf(0, 255, 0), 149);
    EXPECT_EQ(GrayOf(0, 0, 255), 29);
    EXPECT_EQ(GrayOf(255, 255, 255), 255);
    EXPECT_EQ(GrayOf(0, 0, 0), 0);
    EXPECT_EQ(GrayOf(10, 20, 30), (10 * 77 + 20 * 150 + 30 * 29 + 128) >> 8);
}

TEST(GrayscaleTest, KeepsAlphaAndKeyPixels) {
    // Blue, green, red, alpha: red at alpha 7, the key colour (fuchsia), green at alpha 200.
    std::vector<std::uint8_t> pixels = {0, 0, 255, 7, 255, 0, 255, 255, 0, 255, 0, 200};
    GrayscalePixels(pixels.data(), 3, 4, 0xFF00FF);
    EXPECT_EQ(pixels, (std::vector<std::uint8_t>{77, 77, 77, 7, 255, 0, 255, 255, 149, 149, 149, 200}));
    // Without a key every pixel turns; 3-byte pixels.
    std::vector<std::uint8_t> rgb = {255, 0, 255, 0, 0, 255};
    GrayscalePixels(rgb.data(), 2, 3, std::nullopt);
    EXPECT_EQ(rgb, (std::vector<std::uint8_t>{106, 106, 106, 77, 77, 77}));
}

}  // namespace
}  // namespace lx
