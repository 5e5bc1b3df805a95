// The octree quantizer and the Stucki ditherer over plain pixel rows.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Exception.h"
#include "foundation/Text.h"
#include "imaging/Dither.h"
#include "imaging/Quantizer.h"

namespace lx {
namespace {

struct Image {
    int Width, Height;
    std::vector<TPixel> Pixels;
    std::vector<std::uint8_t> Indices;

    Image(int width, int height, std::vector<TPixel> pixels)
        : Width(width), Height(height), Pixels(std::move(pixels)), Indices(Pixels.size(), 0xEE) {}
    TPixelRows Rows() const {
        return {reinterpret_cast<const std::byte*>(Pixels.data()), Width, Height,
                static_cast<std::ptrdiff_t>(Width * 4)};
    }
    TIndexRows IndexRows() { return {reinterpret_cast<std::byte*>(Indices.data()), Width, Height, Width}; }
};

// Quantizes with a 256-entry palette that starts out filled with a marker, as a fresh bitmap's palette would be.
std::vector<TPixel> Quantize(Image& image, int maxColors = 255, int bits = 8) {
    TOctreeQuantizer quantizer(maxColors, bits);
    std::vector<TPixel> palette(256, 0x12345678u);
    quantizer.Quantize(image.Rows(), palette, image.IndexRows());
    return palette;
}

TEST(OctreeQuantizer, RejectsBadArgumentsWithItsMessages) {
    struct Case {
        int MaxColors, Bits;
        const char16_t* Message;
    };
    const Case cases[] = {
        {256, 8, u"The number of colors should be less than 256"},
        {300, 0, u"The number of colors should be less than 256"},
        {255, 0, u"This should be between 1 and 8"},
        {255, 9, u"This should be between 1 and 8"},
        {1, 8, u"The number of colors should be at least 2"},
        {-5, 8, u"The number of colors should be at least 2"},
    };
    for (const Case& c : cases) {
        try {
            TOctreeQuantizer quantizer(c.MaxColors, c.Bits);
            ADD_FAILURE() << c.MaxColors << "/" << c.Bits << " accepted";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.Message) << c.MaxColors << "/" << c.Bits;
        }
    }
    EXPECT_NO_THROW(TOctreeQuantizer(2, 1));
    EXPECT_NO_THROW(TOctreeQuantizer(255, 8));
}

// Six colours: kept exactly, in octree order (red bit, green bit, blue bit from the top), without dithering noise.
TEST(OctreeQuantizer, FewColoursAreKeptExactlyInOctreeOrder) {
    const TPixel white = 0xFFFFFFFFu, red = 0xFFFF0000u, green = 0xFF00FF00u, blue = 0xFF0000FFu, black = 0xFF000000u,
                 gray = 0xFF808080u;
    Image image(4, 3, {white, red, green, blue, black, gray, gray, white, red, red, blue, black});
    const std::vector<TPixel> palette = Quantize(image);
    const std::vector<TPixel> expected = {black, blue, green, red, gray, white};
    EXPECT_EQ(std::vector<TPixel>(palette.begin(), palette.begin() + 6), expected);
    for (std::size_t i = 0; i < image.Pixels.size(); ++i) {
        EXPECT_EQ(palette[image.Indices[i]], image.Pixels[i]) << "pixel " << i;
    }
    EXPECT_EQ(palette[6], 0x12345678u) << "entries past the colours keep their values";
    EXPECT_EQ(palette[255], 0xFF000000u);
}

TEST(OctreeQuantizer, OneColourGivesEntryZeroAndIndexZero) {
    Image image(5, 4, std::vector<TPixel>(20, 0xFF336699u));
    const std::vector<TPixel> palette = Quantize(image);
    EXPECT_EQ(palette[0], 0xFF336699u);
    EXPECT_EQ(image.Indices, std::vector<std::uint8_t>(20, 0));
}

// Alpha is ignored: the palette is opaque, made of the colour channels.
TEST(OctreeQuantizer, TransparentPixelsQuantizeByTheirColourChannels) {
    Image image(2, 1, {0x00FF0000u, 0x400000FFu});
    const std::vector<TPixel> palette = Quantize(image);
    EXPECT_EQ(palette[0], 0xFF0000FFu);
    EXPECT_EQ(palette[1], 0xFFFF0000u);
    EXPECT_EQ(image.Indices, (std::vector<std::uint8_t>{1, 0}));
    EXPECT_EQ(palette[255], 0xFF000000u);
}

// Three colours into two entries: the most recently created inner node of the deepest level is merged first,
// whatever its pixel count; averages truncate.
TEST(OctreeQuantizer, ReductionMergesTheNewestDeepestNodeFirst) {
    Image image(3, 1, {0xFF000000u, 0xFF000001u, 0xFFFFFFFFu});
    const std::vector<TPixel> palette = Quantize(image, 3, 8);
    EXPECT_EQ(palette[0], 0xFF000000u);  // (0 + 1) / 2 truncates to 0
    EXPECT_EQ(palette[1], 0xFFFFFFFFu);
    EXPECT_EQ(palette[2], 0x12345678u);
    EXPECT_EQ(palette[3], 0xFF000000u);
    EXPECT_EQ(image.Indices, (std::vector<std::uint8_t>{0, 0, 1}));
}

// A busy image: at most 254 colours of its own, every index names one of them, and the same input gives the same
// output twice.
TEST(OctreeQuantizer, ManyColoursReduceTo254DeterministicEntries) {
    std::vector<TPixel> pixels(64 * 48);
    std::uint32_t seed = 99;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        seed = seed * 1664525u + 1013904223u;
        const unsigned x = i % 64, y = static_cast<unsigned>(i / 64);
        pixels[i] = 0xFF000000u | (x * 4) << 16 | (y * 5) << 8 | (seed >> 24);
    }
    Image first(64, 48, pixels), second(64, 48, pixels);
    TOctreeQuantizer quantizer(255, 8);
    std::vector<TPixel> palette(256, 0x12345678u);
    quantizer.Quantize(first.Rows(), palette, first.IndexRows());
    EXPECT_LE(quantizer.Octree().LeafCount(), 254);
    EXPECT_GT(quantizer.Octree().LeafCount(), 200);
    for (const std::uint8_t index : first.Indices) ASSERT_LT(index, quantizer.Octree().LeafCount());
    EXPECT_EQ(palette[255], 0xFF000000u);
    EXPECT_EQ(Quantize(second), palette);
    EXPECT_EQ(second.Indices, first.Indices);
}

TEST(OctreeQuantizer, ShortPaletteIsLengthenedRatherThanOverrun) {
    Image image(2, 1, {0xFF102030u, 0xFF405060u});
    TOctreeQuantizer quantizer(255, 8);
    std::vector<TPixel> palette(4, 0x12345678u);
    quantizer.Quantize(image.Rows(), palette, image.IndexRows());
    ASSERT_EQ(palette.size(), 256u);
    EXPECT_EQ(palette[0], 0xFF102030u);
    EXPECT_EQ(palette[2], 0x12345678u);
    EXPECT_EQ(palette[4], 0xFF000000u);
}

TEST(OctreeQuantizer, EmptyImageGivesAnEmptyPalette) {
    Image image(0, 0, {});
    const std::vector<TPixel> palette = Quantize(image);
    EXPECT_EQ(palette[0], 0x12345678u);
    EXPECT_EQ(palette[255], 0xFF000000u);
}

// A lookup that answers one fixed colour offset from what it is asked, and records the questions.
class RecordingLookup : public TColorLookup {
public:
    explicit RecordingLookup(int offset) : offset_(offset) {}
    int FindColor(int red, int green, int blue, int& outRed, int& outGreen, int& outBlue) override {
        Asked.push_back(red);
        outRed = red + offset_;
        outGreen = green;
        outBlue = blue;
        return 0;
    }
    std::vector<int> Asked;

private:
    int offset_;
};

// Rows one pixel wide: an error e reaches the pixel below as 8e and, corrected by (8e + 21) / 42 truncated
// toward zero, gives -64 -> -1, -24 -> 0 and 64 -> 2 (floor division would give -2 and -1 for the first two).
TEST(StuckiDitherer, CorrectionTruncatesTowardZero) {
    for (const auto& [offset, correction] : {std::pair{8, -1}, std::pair{3, 0}, std::pair{-8, 2}}) {
        RecordingLookup lookup(offset);
        TStuckiDitherer ditherer(lookup, 1);
        int r = 0, g = 0, b = 0;
        ditherer.DitherPixel(100, 0, 0, r, g, b);
        ditherer.StartNextRow();
        ditherer.DitherPixel(100, 0, 0, r, g, b);
        EXPECT_EQ(lookup.Asked[1], 100 + correction) << "offset " << offset;
    }
}

// Errors go ahead in the direction of travel, and every other row runs right to left.
TEST(StuckiDitherer, SpreadsAheadAlongASerpentinePath) {
    RecordingLookup lookup(-10);  // the palette always answers 10 less: every error is +10
    TStuckiDitherer ditherer(lookup, 4);
    std::vector<int> columns;
    int r = 0, g = 0, b = 0;
    for (int row = 0; row < 3; ++row) {
        while (ditherer.InRow()) {
            columns.push_back(ditherer.Column());
            ditherer.DitherPixel(10, 0, 0, r, g, b);
        }
        ditherer.StartNextRow();
    }
    EXPECT_EQ(columns, (std::vector<int>{0, 1, 2, 3, 3, 2, 1, 0, 0, 1, 2, 3}));
    // Row 0: 10; then 10 + (80 + 21) / 42 = 12; 10 + (40 + 80 + 21) / 42 = 13; the same for the last.
    EXPECT_EQ(std::vector<int>(lookup.Asked.begin(), lookup.Asked.begin() + 4), (std::vector<int>{10, 12, 13, 13}));
    // Row 1 starts at column 3 with 2e + 4e + 8e = 140 from columns 1, 2 and 3 above: 10 + 161 / 42 = 13; its next
    // pixel, column 2, has 4e + 8e + 4e = 160 from above and 80 ahead of it: 10 + 261 / 42 = 16.
    EXPECT_EQ(lookup.Asked[4], 13);
    EXPECT_EQ(lookup.Asked[5], 16);
}

}  // namespace
}  // namespace lx
