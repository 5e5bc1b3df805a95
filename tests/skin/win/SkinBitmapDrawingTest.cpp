// Skin bitmaps drawn as nine-grids on real pixels: cells, shrunk margins, one-stretch images, the three kinds of
// transparency, clipping and refused input.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "SkinPaintTestSupport.h"
#include "skin/win/SkinBitmapDrawing.h"
#include "ui/win/GdiObjects.h"

namespace lx {
namespace {

using skintest::BitmapFromRows;
using skintest::Letters;
using skintest::NineGridBitmap;
using skintest::Runs;
using skintest::TSurface;
using skintest::TSurfaceKind;

constexpr TNineGridMargins kFour{4, 4, 4, 4};

void SetAlpha(TBitmap& bitmap, int x, int y, std::uint8_t alpha) {
    static_cast<std::uint8_t*>(bitmap.ScanLine(y))[x * 4 + 3] = alpha;
}

// The 20 x 20 state of margins 4 sits in the left half of its image; the right half is a foreign colour that must
// never show.
std::unique_ptr<TBitmap> StateBesideForeignPixels() {
    auto grid = NineGridBitmap(20, 20, 4, 16, 4, 16);
    std::vector<std::string> rows;
    for (int y = 0; y < 20; ++y) {
        std::string row;
        for (int x = 0; x < 20; ++x) row += Letters().LetterOf(static_cast<std::uint32_t*>(grid->ScanLine(y))[x]);
        rows.push_back(row.append(20, 'X'));
    }
    return BitmapFromRows(rows);
}

TEST(DrawSkinBitmap, CellsKeepTheirMarginsAndShrinkInNarrowTargets) {
    const auto image = StateBesideForeignPixels();
    struct Case {
        int width;
        std::string top, middle;  // the destination's top row and a middle row, with a pixel of background around
    };
    const Case cases[] = {
        {100, Runs(".4a92b4c."), Runs(".4d92e4f.")},
        // Margins 3 and 3: the left three source columns, then the right three.
        {6, ".aaaccc.", ".dddfff."},
        // Margins stay 4 and overlap by a pixel; the right corner is drawn last.
        {7, ".aaacccc.", ".dddffff."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("width " + std::to_string(c.width));
        TSurface surface(110, 40);
        const TRect dest = Rect(1, 1, 1 + c.width, 31);
        EXPECT_TRUE(
            DrawSkinBitmap(surface.DC(), dest, image.get(), Rect(0, 0, 20, 20), kFour, kFour, tmNone, 0, dpAll));
        EXPECT_EQ(surface.Row(1, 0, c.width + 2), c.top);
        EXPECT_EQ(surface.Row(16, 0, c.width + 2), c.middle);
        EXPECT_EQ(surface.Row(30, 0, 2), ".g");
        EXPECT_EQ(surface.Column(1, 0, 32), Runs(".4a22d4g."));
        EXPECT_EQ(surface.Row(0), Runs("110."));
    }
}

TEST(DrawSkinBitmap, WithoutSourceMarginsTheWholeRectangleIsStretched) {
    const auto image = BitmapFromRows({"ab", "cd"});
    TSurface surface(12, 12);
    // The destination margins change nothing.
    EXPECT_TRUE(
        DrawSkinBitmap(surface.DC(), Rect(1, 1, 11, 11), image.get(), Rect(0, 0, 2, 2), {}, kFour, tmNone, 0, dpAll));
    EXPECT_EQ(surface.Row(1), ".aaaaabbbbb.");
    EXPECT_EQ(surface.Row(10), ".cccccddddd.");
    EXPECT_EQ(surface.Row(11), Runs("12."));
}

// A 3 x 3 image with margins 1: its border pixels are opaque letters, its centre is what the case says. Each case
// is drawn into a 32-bit bitmap, a top-down 32-bit DIB section (alpha is blended in place into both), a 24-bit
// bitmap and a 32-bit bitmap clipped to two rectangles (alpha goes through a copy of the destination for both).
TEST(DrawSkinBitmap, TransparencyLeavesTheDestinationWhereTheSourceIsClear) {
    struct Case {
        const char* name;
        TSkinTransparentMode mode;
        char centre;
        std::uint8_t alpha;
        char expected;  // at the middle of the stretched centre
    };
    const Case cases[] = {
        {"opaque key colour", tmNone, 'K', 255, 'K'},
        {"key colour", tmMask, 'K', 255, '.'},
        {"other colour with a key", tmMask, 'r', 255, 'r'},
        {"alpha 0", tmAlpha, 'r', 0, '.'},
        {"alpha 255", tmAlpha, 'r', 255, 'r'},
        {"alpha ignored when opaque", tmNone, 'r', 0, 'r'},
    };
    struct Destination {
        const char* name;
        TSurfaceKind kind;
        bool clipped;
    };
    const Destination destinations[] = {{"32-bit", TSurfaceKind::Bitmap32, false},
                                        {"top-down", TSurfaceKind::TopDown32, false},
                                        {"24-bit", TSurfaceKind::Bitmap24, false},
                                        {"clipped to two rectangles", TSurfaceKind::Bitmap32, true}};
    for (const Destination& d : destinations) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(d.name) + ", " + c.name);
            const auto image = BitmapFromRows({"abc", {'d', c.centre, 'f'}, "ghi"});
            SetAlpha(*image, 1, 1, c.alpha);
            TSurface surface(11, 9, d.kind);
            if (d.clipped) {
                // All but the destination's last column, as two rectangles: a region that is not a rectangle.
                const TGdiObject<HRGN> top(CreateRectRgn(0, 0, 9, 4)), bottom(CreateRectRgn(0, 4, 9, 9));
                CombineRgn(top.Get(), top.Get(), bottom.Get(), RGN_OR);
                SelectClipRgn(surface.DC(), top.Get());
            }
            EXPECT_TRUE(DrawSkinBitmap(surface.DC(), Rect(1, 0, 10, 9), image.get(), Rect(0, 0, 3, 3), {1, 1, 1, 1},
                                       {1, 1, 1, 1}, c.mode, RGB(255, 0, 255), dpAll));
            const char* right = d.clipped ? ".." : "f.";
            EXPECT_EQ(surface.Row(4), Runs((std::string(".d7") + c.expected + right).c_str()));
            EXPECT_EQ(surface.Row(0), Runs(d.clipped ? ".a7b.." : ".a7bc."));
            EXPECT_EQ(surface.Row(8), Runs(d.clipped ? ".g7h.." : ".g7hi."));
            SelectClipRgn(surface.DC(), nullptr);
        }
    }
}

// Skins of Windows bitmap files are 24-bit; other formats are read through the platform.
TEST(DrawSkinBitmap, SourcesOfOtherFormatsDrawTheSame) {
    for (const TPixelFormat format : {pf24bit, pfDevice}) {
        for (const TSkinTransparentMode mode : {tmNone, tmMask}) {
            SCOPED_TRACE(std::to_string(format) + ", mode " + std::to_string(mode));
            auto image = BitmapFromRows({"aKc", "dKf", "ghi"});
            image->SetPixelFormat(format);
            TSurface surface(11, 9);
            EXPECT_TRUE(DrawSkinBitmap(surface.DC(), Rect(1, 0, 10, 9), image.get(), Rect(0, 0, 3, 3), {1, 1, 1, 1},
                                       {1, 1, 1, 1}, mode, RGB(255, 0, 255), dpAll));
            EXPECT_EQ(surface.Row(0), Runs(mode == tmMask ? ".a7.c." : ".a7Kc."));
            EXPECT_EQ(surface.Row(8), Runs(".g7hi."));
        }
    }
}

TEST(DrawSkinBitmap, HalfClearPixelsBlendWithTheDestination) {
    const auto image = BitmapFromRows({"w"});
    SetAlpha(*image, 0, 0, 128);
    TSurface surface(4, 4);
    // Stretched (the simple case) and at its own size (a corner of a nine-grid).
    EXPECT_TRUE(
        DrawSkinBitmap(surface.DC(), Rect(0, 0, 3, 3), image.get(), Rect(0, 0, 1, 1), {}, {}, tmAlpha, 0, dpAll));
    const auto corner = BitmapFromRows({"ww", "ww"});
    SetAlpha(*corner, 0, 0, 128);
    EXPECT_TRUE(DrawSkinBitmap(surface.DC(), Rect(3, 3, 4, 4), corner.get(), Rect(0, 0, 2, 2), {1, 1, 1, 1},
                               {1, 0, 1, 0}, tmAlpha, 0, dpAll));
    // White at half strength over grey 0x80: 0x80 + 0x7F / 2.
    for (const auto& [x, y] : {std::pair{1, 1}, std::pair{3, 3}}) {
        const int blue = static_cast<int>(surface.Pixel(x, y) & 0xFF);
        EXPECT_LE(std::abs(blue - 0xC0), 1) << x << ", " << y;
    }
}

TEST(DrawSkinBitmap, ClipCutsTheCellsAndIsUndoneAfterwards) {
    const auto image = NineGridBitmap(20, 20, 4, 16, 4, 16);
    TSurface surface(30, 10);
    EXPECT_TRUE(DrawSkinBitmap(surface.DC(), Rect(0, 0, 30, 10), image.get(), Rect(0, 0, 20, 20), kFour, kFour, tmNone,
                               0, dpAll, Rect(2, 0, 28, 10)));
    EXPECT_EQ(surface.Row(0), Runs("2.2a22b2c2."));
    // The context draws everywhere again.
    const RECT all{0, 0, 30, 10};
    FillRect(surface.DC(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(surface.Row(0), Runs("30k"));
}

TEST(DrawSkinBitmap, RefusesWhatItCannotDraw) {
    const auto image = NineGridBitmap(20, 20, 4, 16, 4, 16);
    TSurface surface(30, 30);
    struct Case {
        const char* name;
        TBitmap* bitmap;
        TRect dest, source;
        TNineGridMargins margins;
        TSkinDrawPart part;
    };
    const Case cases[] = {
        {"no bitmap", nullptr, Rect(0, 0, 10, 10), Rect(0, 0, 20, 20), kFour, dpAll},
        {"empty destination", image.get(), Rect(5, 5, 5, 10), Rect(0, 0, 20, 20), kFour, dpAll},
        {"upside-down destination", image.get(), Rect(5, 10, 10, 5), Rect(0, 0, 20, 20), {}, dpAll},
        {"empty source", image.get(), Rect(0, 0, 10, 10), Rect(3, 3, 3, 3), {}, dpAll},
        {"no border to draw", image.get(), Rect(0, 0, 10, 10), Rect(0, 0, 20, 20), {}, dpBorder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (TSkinTransparentMode mode : {tmNone, tmMask, tmAlpha})
            EXPECT_FALSE(
                DrawSkinBitmap(surface.DC(), c.dest, c.bitmap, c.source, c.margins, c.margins, mode, 0, c.part));
        EXPECT_EQ(surface.Row(7), Runs("30."));
    }
}

}  // namespace
}  // namespace lx
