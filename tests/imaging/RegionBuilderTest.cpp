#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "imaging/RegionBuilder.h"

namespace lx {

void PrintTo(const TRect& r, std::ostream* os) {
    *os << "(" << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom << ")";
}

namespace {

// Pixels drawn as text, one string per row: '#' opaque grey, '.' alpha 0 (colour red), 'g' opaque green,
// 'r' opaque red.
struct TTestImage {
    std::vector<std::uint8_t> bytes;
    TPixelRowsView rows;
};

TTestImage MakeImage(const std::vector<std::string>& picture, int bytesPerPixel) {
    TTestImage image;
    const int width = static_cast<int>(picture[0].size());
    const int height = static_cast<int>(picture.size());
    const std::ptrdiff_t stride = (std::ptrdiff_t(width) * bytesPerPixel + 3) / 4 * 4;
    image.bytes.assign(stride * height, 0xEE);  // row padding that must never be read as a pixel
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = image.bytes.data() + y * stride + x * bytesPerPixel;
            std::uint8_t b = 128, g = 128, r = 128, a = 255;
            switch (picture[y][x]) {
                case '.':
                    b = 0, g = 0, r = 255, a = 0;
                    break;
                case 'g':
                    b = 0, g = 255, r = 0;
                    break;
                case 'r':
                    b = 0, g = 0, r = 255;
                    break;
            }
            p[0] = b, p[1] = g, p[2] = r;
            if (bytesPerPixel == 4) p[3] = a;
        }
    }
    image.rows = {image.bytes.data(), width, height, stride, bytesPerPixel};
    return image;
}

constexpr TRegionKey kAlpha{true, 0};
constexpr TRegionKey KeyOf(std::uint32_t rgb) {
    return {false, rgb};
}
constexpr std::uint32_t kRed = 0x0000FF, kGreen = 0x00FF00;

TEST(RegionBuilderTest, AlphaKeyRemovesExactlyTheTransparentRuns) {
    const TTestImage image = MakeImage({"####", "#..#", "##..", "...."}, 4);
    const std::vector<TRect> expected = {
        Rect(0, 0, 5, 1),                    // whole row, plus the column outside
        Rect(0, 1, 1, 2), Rect(3, 1, 5, 2),  // a run in the middle loses exactly that run
        Rect(0, 2, 2, 3), Rect(4, 2, 5, 3),  // a run at the end loses it through the last pixel
        Rect(4, 3, 5, 4),                    // a wholly transparent row keeps only the column outside
        Rect(0, 4, 5, 5),                    // the row outside stays whole
    };
    EXPECT_EQ(RegionRectsFromPixels(image.rows, Rect(0, 0, 4, 4), kAlpha), expected);
}

TEST(RegionBuilderTest, KeyColourIgnoresAlpha) {
    // Alpha-0 pixels are red; with a key colour only the colour counts.
    const TTestImage image = MakeImage({"#g.#", "gg##"}, 4);
    EXPECT_EQ(RegionRectsFromPixels(image.rows, Rect(0, 0, 4, 2), KeyOf(kGreen)),
              (std::vector<TRect>{Rect(0, 0, 1, 1), Rect(2, 0, 5, 1), Rect(2, 1, 5, 2), Rect(0, 2, 5, 3)}));
    EXPECT_EQ(RegionRectsFromPixels(image.rows, Rect(0, 0, 4, 2), KeyOf(kRed)),
              (std::vector<TRect>{Rect(0, 0, 2, 1), Rect(3, 0, 5, 1), Rect(0, 1, 5, 3)}));
}

TEST(RegionBuilderTest, TwentyFourBitRowsWithPaddingAndEqualRowsMerged) {
    // Width 3: 9 bytes of pixels and 3 bytes of padding per row.
    const TTestImage image = MakeImage({"#r#", "#r#", "rrr", "###"}, 3);
    EXPECT_EQ(RegionRectsFromPixels(image.rows, Rect(0, 0, 3, 4), KeyOf(kRed)),
              (std::vector<TRect>{Rect(0, 0, 1, 2), Rect(2, 0, 4, 2), Rect(3, 2, 4, 3), Rect(0, 3, 4, 5)}));
    // Alpha keying needs an alpha byte: 24-bit rows have no transparent pixel.
    EXPECT_EQ(RegionRectsFromPixels(image.rows, Rect(0, 0, 3, 4), kAlpha), (std::vector<TRect>{Rect(0, 0, 4, 5)}));
}

TEST(RegionBuilderTest, AreaInsideTheImageUsesItsOwnCoordinates) {
    const TTestImage image = MakeImage({"....", ".#..", ".#.#", "...."}, 4);
    EXPECT_EQ(RegionRectsFromPixels(image.rows, Rect(1, 1, 3, 3), kAlpha),
              (std::vector<TRect>{Rect(0, 0, 1, 2), Rect(2, 0, 3, 2), Rect(0, 2, 3, 3)}));
}

// An area reaching outside the image is clipped to it first, whatever its edges (a skin file may give any); an
// area that misses the image, or is empty, gives nothing.
TEST(RegionBuilderTest, AreasAreClippedToTheImage) {
    const TTestImage image = MakeImage({".#", ".."}, 4);
    const std::vector<TRect> whole = {Rect(1, 0, 3, 1), Rect(2, 1, 3, 2), Rect(0, 2, 3, 3)};
    constexpr std::int32_t kMin = INT32_MIN, kMax = INT32_MAX;
    const struct {
        TRect area;
        std::vector<TRect> expected;
    } cases[] = {
        {Rect(0, 0, 2, 2), whole},
        {Rect(-1, 0, 2, 3), whole},  // one column left of and one row below the image
        {Rect(kMin, kMin, kMax, kMax), whole},
        {Rect(kMax, 0, kMin, 2), {}},
        {Rect(1, kMin, kMax, 1), {Rect(0, 0, 2, 2)}},  // one opaque pixel: its row and the row outside merge
        {Rect(kMax - 1, 0, kMax, 2), {}},
        {Rect(kMin, kMin, kMin + 1, kMin + 1), {}},
        {Rect(0, 0, 0, 2), {}},
        {Rect(1, 1, 1, 0), {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RegionRectsFromPixels(image.rows, c.area, kAlpha), c.expected)
            << c.area.Left << "," << c.area.Top << "," << c.area.Right << "," << c.area.Bottom;
    }
    EXPECT_EQ(ClipToRows(image.rows, Rect(kMin, -5, kMax, 1)), Rect(0, 0, 2, 1));
}

}  // namespace
}  // namespace lx
