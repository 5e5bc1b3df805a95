// Skin states drawn on real pixels: the image's one-time checks, fill modes, animation frames, the grey disabled
// look, drawn shapes with their shadows, and regions from a state's image.

#include <gtest/gtest.h>

#include <string>

#include "SkinPaintTestSupport.h"
#include "SkinTestSupport.h"
#include "imaging/Grayscale.h"
#include "skin/win/SkinStateDrawing.h"

namespace lx {
namespace {

using skintest::AddImageState;
using skintest::BitmapFromRows;
using skintest::Letters;
using skintest::Runs;
using skintest::TSurface;
using skintest::TTestImages;
using skintest::TTestItem;

// The letter's colour as a TColor (0x00BBGGRR).
TColor ColorOf(char letter) {
    const std::uint32_t pixel = Letters()[letter];
    // Red and blue change places: 'X' is 0x123456 in the palette and becomes 0x563412.
    return static_cast<TColor>(((pixel & 0xFF) << 16) | (pixel & 0xFF00) | ((pixel >> 16) & 0xFF));
}

std::uint8_t AlphaAt(TBitmap& bitmap, int x, int y) {
    // The alpha is the last of a pixel's four bytes, so the bitmap must be 32-bit.
    return static_cast<const std::uint8_t*>(bitmap.ScanLine(y))[x * 4 + 3];
}

// The order is left, right, top, bottom, unlike that of a rectangle.
void SetMargins(TBorderMargins& margins, int left, int right, int top, int bottom) {
    margins.SetLeft(left);
    margins.SetRight(right);
    margins.SetTop(top);
    margins.SetBottom(bottom);
}

// Items are locals of the tests and point to the engine in images, which outlives them as a member
// of the fixture.
class SkinStateDrawing : public ::testing::Test {
protected:
    TTestImages images;
};

// The rectangle is checked against the image once. A state that fails loses its rectangle, so the
// second attempt finds nothing to draw without checking again, and a state that passes draws the
// same both times.
TEST_F(SkinStateDrawing, AStateOutsideItsImageDrawsNothingFromTheFirstDrawingOn) {
    images.Add(u"img", BitmapFromRows({"rrrr", "rrrr"}));
    struct Case {
        TRect rect;
        bool kept;
    };
    // Right and bottom are exclusive: in a 4 x 2 image, (2, 0, 4, 2) touches both edges and is
    // kept, while (2, 0, 5, 2) reaches one column too far.
    const Case cases[] = {
        {Rect(0, 0, 4, 2), true},  {Rect(2, 0, 4, 2), true},   {Rect(2, 0, 5, 2), false},
        {Rect(0, 1, 4, 3), false}, {Rect(-1, 0, 2, 2), false}, {Rect(0, -1, 2, 1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.rect));
        TTestItem item(images, u"img");
        TSkinItemState& state = AddImageState(item.Part, c.rect);
        TSurface surface(6, 4);
        for (int attempt = 0; attempt < 2; ++attempt) {
            EXPECT_EQ(DrawDC(&state, surface.DC(), Rect(0, 0, 6, 4)), c.kept);
            EXPECT_EQ(surface.Row(1), Runs(c.kept ? "6r" : "6."));
        }
        EXPECT_TRUE(state.RectChecked());
        // The refusal is stored in the state itself as an empty source rectangle; a kept one stays
        // as it was set.
        EXPECT_EQ(state.SourceRect(), c.kept ? c.rect : TRect{});
    }
}

// Modes without alpha set it to 255 in the shared image, over all frames of the state. With a
// rectangle 3 wide from column 1 and two frames, that is columns 1 to 3 and 4 to 6; columns 0 and
// 7 lie just outside and must keep 0.
TEST_F(SkinStateDrawing, OpaquePartsMakeEveryFrameOpaqueOnce) {
    for (TSkinTransparentMode mode : {tmNone, tmMask, tmAlpha}) {
        SCOPED_TRACE(static_cast<int>(mode));
        // Each mode gets an image of its own name, so that alpha written under one mode cannot
        // pass for the result of the next.
        TBitmap* image =
            images.Add(u"img" + std::u16string(1, char16_t('0' + mode)), BitmapFromRows({"rrrrrrrrrr", "rrrrrrrrrr"}));
        for (int x = 0; x < 10; ++x) static_cast<std::uint8_t*>(image->ScanLine(0))[x * 4 + 3] = 0;
        TTestItem item(images, u"img" + std::u16string(1, char16_t('0' + mode)));
        item.Part.SetTransparentMode(mode);
        TSkinItemState& state = AddImageState(item.Part, Rect(1, 0, 4, 2));
        state.Animation().SetFrameCount(2);
        // Asking for the bitmap is enough to prepare it, with no drawing. The result is the shared
        // bitmap, not a copy, which is why the checks below can read the change through image.
        ASSERT_EQ(GetBitmap(&state), image);
        // With tmAlpha the stored alpha is what decides the transparency, so it must stay
        // untouched.
        const std::uint8_t opaque = mode == tmAlpha ? 0 : 255;
        EXPECT_EQ(AlphaAt(*image, 0, 0), 0);
        EXPECT_EQ(AlphaAt(*image, 1, 0), opaque);
        EXPECT_EQ(AlphaAt(*image, 6, 0), opaque);  // the second frame too
        EXPECT_EQ(AlphaAt(*image, 7, 0), 0);
        EXPECT_EQ(state.AlphaPrepared(), mode != tmAlpha);
    }
    // No image: nothing to prepare.
    TTestItem item(images, u"missing");
    EXPECT_EQ(GetBitmap(&AddImageState(item.Part, Rect(0, 0, 2, 2))), nullptr);
    EXPECT_EQ(GetBitmap(nullptr), nullptr);
}

// A 16 x 16 image (first columns 'b', the rest 'a') placed by each fill mode into a rectangle of a larger surface.
TEST_F(SkinStateDrawing, CentredImagesSitInTheMiddleOrShrinkOrAreSkipped) {
    // Two columns of 'b', so that the first column of a halved image is 'b' whichever of a pair is picked.
    std::vector<std::string> rows(16, Runs("2b14a"));
    images.Add(u"img", BitmapFromRows(rows));
    struct Case {
        const char* name;
        TSkinFillMode fill;
        bool centerOnly, skip;
        TRect rect;
        bool drawn;
        int row;
        std::string expected;  // row `row` of the surface from x = 0
    };
    // The top offset is (20 - 16) / 2 = 2, so row 2 is the first with image pixels and row 1 is
    // still background. In the 10 x 10 rectangle, one pixel less all round leaves 8 x 8: the 16
    // columns are halved to one 'b' and seven 'a', starting at x = 1.
    const Case cases[] = {
        // 2.5 rounds to 2.
        {"fmCenter fits", fmCenter, false, false, Rect(0, 0, 21, 20), true, 2, Runs("2.2b14a3.")},
        {"fmCenter above", fmCenter, false, false, Rect(0, 0, 21, 20), true, 1, Runs("21.")},
        {"centerOnly", fmStretch, true, false, Rect(0, 0, 21, 20), true, 2, Runs("2.2b14a3.")},
        // Too small: stretched into the rectangle less a pixel all round.
        {"too small", fmCenter, false, false, Rect(0, 0, 10, 10), true, 1, Runs(".b7a12.")},
        {"too small, skipped", fmCenter, false, true, Rect(0, 0, 10, 10), false, 1, Runs("21.")},
        {"stretched", fmStretch, false, false, Rect(0, 0, 8, 8), true, 0, Runs("b7a13.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TTestItem item(images, u"img");
        item.Part.SetFillMode(c.fill);
        TSkinItemState& state = AddImageState(item.Part, Rect(0, 0, 16, 16));
        TSurface surface(21, 20);
        // A skipped image is reported as not drawn, so the result has to agree with the untouched
        // row checked next.
        EXPECT_EQ(DrawDC(&state, surface.DC(), c.rect, 0, dpAll, std::nullopt, c.centerOnly, c.skip), c.drawn);
        EXPECT_EQ(surface.Row(c.row), c.expected);
    }
}

TEST_F(SkinStateDrawing, TilesRepeatFromTheCornerAndStopAtTheRectangle) {
    // The single 'b' in the first column marks where each tile starts.
    images.Add(u"across", BitmapFromRows(std::vector<std::string>(4, Runs("b29a"))));
    // Left margin 'a', middle starting with 'b', right margin 'd'; margins of 5 at both ends.
    images.Add(u"centre", BitmapFromRows(std::vector<std::string>(4, Runs("5ab19c5d"))));
    std::vector<std::string> down;
    // The rows repeat the "centre" image turned: 5 of 'a', one 'b', 19 of 'c' and 5 of 'd'.
    for (int y = 0; y < 30; ++y) down.push_back(std::string(4, y < 5 ? 'a' : y == 5 ? 'b' : y < 25 ? 'c' : 'd'));
    images.Add(u"down", BitmapFromRows(down));

    {
        TTestItem item(images, u"across");
        item.Part.SetFillMode(fmTile);
        TSkinItemState& state = AddImageState(item.Part, Rect(0, 0, 30, 4));
        TSurface surface(120, 10);
        EXPECT_TRUE(DrawDC(&state, surface.DC(), Rect(0, 0, 100, 6)));
        // A width of 100 takes three tiles of 30 and the first 10 columns of a fourth, which is
        // "b9a"; the 20 columns right of the rectangle stay background.
        EXPECT_EQ(surface.Row(0), Runs("b29ab29ab29ab9a20."));
        EXPECT_EQ(surface.Row(5), surface.Row(1));  // the second row of tiles, cut at the rectangle's bottom
        EXPECT_EQ(surface.Row(6), Runs("120."));
    }
    // Centre tiling across, and downwards on the same picture turned by a quarter.
    for (const bool across : {true, false}) {
        SCOPED_TRACE(across ? "across" : "downwards");
        TTestItem item(images, across ? u"centre" : u"down");
        item.Part.SetFillMode(across ? fmHCenterTile : fmVCenterTile);
        TSkinItemState& state = AddImageState(item.Part, across ? Rect(0, 0, 30, 4) : Rect(0, 0, 4, 30));
        // Margins are set along the tiling direction and are 0 across it, so the other direction
        // has no borders.
        const int side = across ? 5 : 0, end = across ? 0 : 5;
        SetMargins(state.SourceMargins(), side, side, end, end);
        SetMargins(state.DestMargins(), side, side, end, end);
        TSurface surface(across ? 110 : 4, across ? 4 : 110);
        EXPECT_TRUE(DrawDC(&state, surface.DC(), across ? Rect(0, 0, 100, 4) : Rect(0, 0, 4, 100)));
        // The margins of 5 leave 90 of the 100 pixels. The middle of the source is 30 - 10 = 20
        // wide, so four whole tiles fill 80 and the last 10 show "b9c", cut off before the right
        // margin 'd'.
        EXPECT_EQ(across ? surface.Row(2) : surface.Column(1), Runs("5ab19cb19cb19cb19cb9c5d10."));
    }
}

// Frames lie side by side, each as wide as the state's rectangle: frame 1 starts at 1 * 2 = 2 and
// shows 'G'. An index below 0 or past the last frame, such as 5 of 3, falls back to the first.
TEST_F(SkinStateDrawing, AFrameIndexPicksAFrameOfTheStrip) {
    images.Add(u"strip", BitmapFromRows({"rrGGBB", "rrGGBB"}));
    TTestItem item(images, u"strip");
    TSkinItemState& state = AddImageState(item.Part, Rect(0, 0, 2, 2));
    state.Animation().SetFrameCount(3);
    const std::pair<int, char> cases[] = {{0, 'r'}, {1, 'G'}, {2, 'B'}, {5, 'r'}, {-1, 'r'}};
    for (const auto& [index, letter] : cases) {
        TSurface surface(2, 2);
        EXPECT_TRUE(DrawDC(&state, surface.DC(), Rect(0, 0, 2, 2), index));
        EXPECT_EQ(surface.Row(1), std::string(2, letter)) << "frame " << index;
    }
    // A strip that promises more frames than the image holds draws the first rather than pixels beyond it.
    state.Animation().SetFrameCount(4);
    TSurface surface(2, 2);
    // Frame 3 would cover columns 6 and 7 of an image 6 wide.
    EXPECT_TRUE(DrawDC(&state, surface.DC(), Rect(0, 0, 2, 2), 3));
    EXPECT_EQ(surface.Row(0), "rr");
}

// Asking the part for a state that was not added yields a derived one, drawn from a grey version
// of the image. The pixel that is clear in the original, by key or by alpha, must still be clear
// in it.
TEST_F(SkinStateDrawing, TheDisabledCopyIsGreyAndKeepsWhatIsTransparent) {
    // The multiplication puts the one grey byte into all three channels: 0x40 would give 0x404040.
    const std::uint32_t grey = 0x010101u * GrayOf(0xFF, 0, 0);
    images.Add(u"keyed", BitmapFromRows({"rK"}));
    TBitmap* alpha = images.Add(u"alpha", BitmapFromRows({"rr"}));
    // Byte 7 is the alpha of the second pixel, 1 * 4 + 3.
    static_cast<std::uint8_t*>(alpha->ScanLine(0))[7] = 0;
    struct Case {
        const char* image;
        TSkinTransparentMode mode;
    };
    for (const Case& c : {Case{"keyed", tmMask}, Case{"alpha", tmAlpha}}) {
        SCOPED_TRACE(c.image);
        // Copies char by char into UTF-16, which is right for ASCII names like these.
        TTestItem item(images, std::u16string(c.image, c.image + std::char_traits<char>::length(c.image)));
        item.Part.SetTransparentMode(c.mode);
        AddImageState(item.Part, Rect(0, 0, 2, 1));
        TSkinItemState* disabled = item.Part.GetState(false, false, false, false);
        ASSERT_TRUE(disabled && disabled->IsDerived());
        TSurface surface(2, 1);
        EXPECT_TRUE(DrawDC(disabled, surface.DC(), Rect(0, 0, 2, 1)));
        EXPECT_EQ(surface.Pixel(0, 0) & 0xFFFFFF, grey);
        EXPECT_EQ(surface.Row(0, 1), ".");
        // The normal state is not grey.
        EXPECT_TRUE(DrawDC(item.Part.States(0), surface.DC(), Rect(0, 0, 2, 1)));
        // The normal state is drawn over the grey pixel and gives red again, so making the grey
        // version left the shared image alone.
        EXPECT_EQ(surface.Row(0), "r.");
    }
}

// Boxes drawn into (5, 5, 15, 15) with a black pen and a white brush, shadows in 'X' (near) and 'r' (far).
TEST_F(SkinStateDrawing, BoxesAndTheirShadows) {
    struct Case {
        const char* name;
        TSkinShadowStyle style;
        int x, y, x2, y2;
        std::vector<std::pair<int, std::string>> rows;  // rows of the surface from x = 3 to 20
    };
    // GDI leaves out the right and bottom bounds of a Rectangle, so one from 5 to 15 covers 5 to
    // 14. In the offset (2, 2) case, row 10 has the box from x = 5 to 14 and the shadow showing at
    // 15 and 16; row 16 is below the box and shows the shadow alone, from 7 to 16.
    const Case cases[] = {
        // Rectangle(5, 5, 16, 16): the right and bottom edges are included.
        {"no shadow", sssNone, 0, 0, 0, 0, {{5, Runs("2.11k4.")}, {10, Runs("2.k9wk4.")}, {16, Runs("17.")}}},
        // Shadow Rectangle(7, 7, 17, 17), then Rectangle(5, 5, 15, 15).
        {"offset (2, 2)",
         sssOffset,
         2,
         2,
         0,
         0,
         {{5, Runs("2.10k5.")}, {10, Runs("2.k8wk2X3.")}, {16, Runs("4.10X3.")}}},
        // Shadow Rectangle(3, 7, 14, 17), then Rectangle(5, 5, 16, 15).
        {"offset (-2, 2)", sssOffset, -2, 2, 0, 0, {{5, Runs("2.11k4.")}, {10, Runs("2Xk9wk4.")}, {15, Runs("11X6.")}}},
        // Far Rectangle(9, 9, 19, 19), near Rectangle(7, 7, 17, 17), then Rectangle(5, 5, 15, 15).
        {"double", sssDouble, 2, 2, 4, 4, {{10, Runs("2.k8wk2X2r.")}, {16, Runs("4.10X2r.")}, {18, Runs("6.10r.")}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No image has this name and the state's rectangle is empty: a shape is drawn without
        // either.
        TTestItem item(images, u"none");
        TSkinItemState& state = AddImageState(item.Part, Rect(0, 0, 0, 0));
        state.SetShapeType(sstBox);
        state.Pen().SetColor(0x000000);
        state.Brush().SetColor(0xFFFFFF);
        state.Shadow().SetStyle(c.style);
        state.Shadow().SetX(c.x);
        state.Shadow().SetY(c.y);
        state.Shadow().SetX2(c.x2);
        state.Shadow().SetY2(c.y2);
        // Shadow colours are TColor values with red in the low byte, so the palette colour is
        // converted here and 0x0000FF below is the red of 'r'.
        state.Shadow().SetColor(ColorOf('X'));
        state.Shadow().SetColor2(0x0000FF);
        TSurface surface(25, 25);
        EXPECT_TRUE(DrawDC(&state, surface.DC(), Rect(5, 5, 15, 15)));
        for (const auto& [y, expected] : c.rows) EXPECT_EQ(surface.Row(y, 3, 20), expected) << "row " << y;
    }
}

// A box with some sides switched off is filled and outlined by separate steps within (5, 5, 15,
// 15), so row 15 stays background. The full box without a shadow goes one pixel further. The line
// shapes draw along the top or the left edge, with the other rows and columns left alone.
TEST_F(SkinStateDrawing, ShapesOtherThanFullBoxes) {
    struct Case {
        const char* name;
        TSkinShapeType shape;
        bool left, top, right, bottom;
        std::vector<std::pair<int, std::string>> rows;  // rows of the surface from x = 3 to 18
    };
    const Case cases[] = {
        // Filled over (5, 5, 15, 15), outlined on the left (upwards) and the bottom (leftwards).
        {"left and bottom sides",
         sstBox,
         true,
         false,
         false,
         true,
         {{5, Runs("2.k9w3.")}, {14, Runs("2.10k3.")}, {15, Runs("15.")}}},
        {"no sides", sstBox, false, false, false, false, {{5, Runs("2.10w3.")}}},
        {"horizontal line", sstHorzLine, true, true, true, true, {{5, Runs("2.10k3.")}, {6, Runs("15.")}}},
        {"vertical line", sstVertLine, true, true, true, true, {{14, Runs("2.k12.")}, {15, Runs("15.")}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TTestItem item(images, u"none");
        TSkinItemState& state = AddImageState(item.Part, Rect(0, 0, 0, 0));
        state.SetShapeType(c.shape);
        state.Pen().SetColor(0x000000);
        state.Brush().SetColor(0xFFFFFF);
        // Each flag stands for one side of the outline. The fill does not depend on them, as the
        // case without sides is still white.
        state.Frame().SetLeft(c.left);
        state.Frame().SetTop(c.top);
        state.Frame().SetRight(c.right);
        state.Frame().SetBottom(c.bottom);
        TSurface surface(20, 20);
        EXPECT_TRUE(DrawDC(&state, surface.DC(), Rect(5, 5, 15, 15)));
        for (const auto& [y, expected] : c.rows) EXPECT_EQ(surface.Row(y, 3, 18), expected) << "row " << y;
    }
    // Rounded rectangles (corners of the state's size) and ellipses over (5, 5, 16, 16) leave the corner out.
    for (TSkinShapeType shape : {sstRoundRect, sstEllipse}) {
        SCOPED_TRACE(static_cast<int>(shape));
        TTestItem item(images, u"none");
        // The 6 x 6 rectangle picks no pixels here; it gives the rounded rectangle its corner
        // size.
        TSkinItemState& state = AddImageState(item.Part, Rect(0, 0, 6, 6));
        state.SetShapeType(shape);
        state.Pen().SetColor(0x000000);
        state.Brush().SetColor(0xFFFFFF);
        TSurface surface(20, 20);
        EXPECT_TRUE(DrawDC(&state, surface.DC(), Rect(5, 5, 15, 15)));
        // Four probes: the corner pixel is background, the top centre is pen, the middle is brush,
        // and on row 10 the pen sits at x = 15 with background at 16, so the shape is 11 pixels
        // wide.
        EXPECT_EQ(surface.Row(5, 5, 6), ".");
        EXPECT_EQ(surface.Row(5, 10, 11), "k");
        EXPECT_EQ(surface.Row(10, 10, 11), "w");
        EXPECT_EQ(surface.Row(10, 15, 17), "k.");
    }
}

// The caller gives a corner and no size. The 3 x 2 state at (2, 1) must cover x = 2 to 4 and rows
// 1 and 2 unstretched, which the background in row 3 confirms.
TEST_F(SkinStateDrawing, DrawAtUsesTheStatesOwnSize) {
    images.Add(u"img", BitmapFromRows({"abc", "def"}));
    TTestItem item(images, u"img");
    TSkinItemState& state = AddImageState(item.Part, Rect(0, 0, 3, 2));
    TSurface surface(6, 4);
    EXPECT_TRUE(DrawAt(&state, surface.Bitmap().Canvas(), 2, 1));
    EXPECT_EQ(surface.Row(1), "..abc.");
    EXPECT_EQ(surface.Row(2), "..def.");
    EXPECT_EQ(surface.Row(3), "......");
}

// The same shape, a 4 x 4 square without its corner pixels, is described once by the key colour
// and once by alpha 0, and both must give equal regions.
TEST_F(SkinStateDrawing, RegionsLeaveOutTheTransparentPixels) {
    images.Add(u"keyed", BitmapFromRows({"KaaK", "aaaa", "aaaa", "KaaK"}));
    TBitmap* clear = images.Add(u"clear", BitmapFromRows({"aaaa", "aaaa", "aaaa", "aaaa"}));
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{3, 0}, std::pair{0, 3}, std::pair{3, 3}})
        static_cast<std::uint8_t*>(clear->ScanLine(y))[x * 4 + 3] = 0;
    for (const char* image : {"keyed", "clear"}) {
        SCOPED_TRACE(image);
        TTestItem item(images, std::u16string(image, image + std::char_traits<char>::length(image)));
        // The first letter of the name picks the mode, so a further image needs a name that fits
        // this test.
        item.Part.SetTransparentMode(image[0] == 'k' ? tmMask : tmAlpha);
        TSkinItemState& state = AddImageState(item.Part, Rect(0, 0, 4, 4));
        SetMargins(state.SourceMargins(), 1, 1, 1, 1);
        SetMargins(state.DestMargins(), 1, 1, 1, 1);

        // The region handle belongs to the returned object and is freed with it. The state keeps
        // its own region data, checked below, rather than this handle.
        const TGdiObject<HRGN> own = GetRegion(&state, 4, 4);
        ASSERT_TRUE(own);
        EXPECT_FALSE(state.RegionData().empty());
        EXPECT_FALSE(PtInRegion(own.Get(), 0, 0));
        EXPECT_TRUE(PtInRegion(own.Get(), 1, 0));
        EXPECT_FALSE(PtInRegion(own.Get(), 3, 3));
        EXPECT_TRUE(PtInRegion(own.Get(), 2, 2));

        // Stretched as a nine-grid: the cut corners stay one pixel, the middle grows.
        const TGdiObject<HRGN> wide = GetRegion(&state, 10, 6);
        ASSERT_TRUE(wide);
        // With margins of 1 the corners of the 10 x 6 region are (0, 0) and (9, 5), one pixel
        // each. Their neighbours (1, 0) and (8, 5) are inside; corners scaled with the width would
        // be 10 / 4 pixels wide and take those in as well.
        EXPECT_FALSE(PtInRegion(wide.Get(), 0, 0));
        EXPECT_FALSE(PtInRegion(wide.Get(), 9, 5));
        EXPECT_TRUE(PtInRegion(wide.Get(), 1, 0));
        EXPECT_TRUE(PtInRegion(wide.Get(), 8, 5));
        EXPECT_TRUE(PtInRegion(wide.Get(), 5, 3));
    }
    TTestItem item(images, u"keyed");
    // An empty source rectangle gives no region even though the image exists, and neither does a
    // null state.
    EXPECT_FALSE(GetRegion(&AddImageState(item.Part, Rect(0, 0, 0, 0)), 4, 4));
    EXPECT_FALSE(GetRegion(nullptr, 4, 4));
}

}  // namespace
}  // namespace lx
