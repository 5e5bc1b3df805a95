// Where skin painting puts things: nine-grid cells with shrunk margins, centred images, tiles, centre tiling,
// shadows and box outlines.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SkinTestSupport.h"
#include "skin/SkinPaintLayout.h"
#include "skin/SkinValues.h"

namespace lx {
namespace {

constexpr TNineGridMargins kFour{4, 4, 4, 4};
constexpr TNineGridMargins kNone{};

// A cell as (dest, source), for comparing whole layouts in one expression.
std::vector<std::pair<TRect, TRect>> CellsOf(const TNineGridLayout& layout) {
    std::vector<std::pair<TRect, TRect>> cells;
    for (const TNineGridCell& cell : layout.Drawn()) cells.emplace_back(cell.Dest, cell.Source);
    return cells;
}

TEST(NineGridLayout, TwentySquareWithMarginsFourIntoHundredByThirty) {
    const TNineGridLayout layout = LayoutNineGrid({100, 30}, {20, 20}, kFour, kFour, dpAll);
    EXPECT_FALSE(layout.Simple);
    // Corners unscaled, then centre, top, left, right and bottom edges.
    const std::vector<std::pair<TRect, TRect>> expected = {
        {Rect(0, 0, 4, 4), Rect(0, 0, 4, 4)},       {Rect(96, 0, 100, 4), Rect(16, 0, 20, 4)},
        {Rect(0, 26, 4, 30), Rect(0, 16, 4, 20)},   {Rect(96, 26, 100, 30), Rect(16, 16, 20, 20)},
        {Rect(4, 4, 96, 26), Rect(4, 4, 16, 16)},   {Rect(4, 0, 96, 4), Rect(4, 0, 16, 4)},
        {Rect(0, 4, 4, 26), Rect(0, 4, 4, 16)},     {Rect(96, 4, 100, 26), Rect(16, 4, 20, 16)},
        {Rect(4, 26, 96, 30), Rect(4, 16, 16, 20)},
    };
    EXPECT_EQ(CellsOf(layout), expected);
}

// Narrower than the destination margins: each pair shrinks by its share of the shortfall, rounded half to even;
// the middle takes no room, and a pixel goes back to the left margins when the source margins leave room.
TEST(NineGridLayout, NarrowTargetsShrinkTheMargins) {
    struct Case {
        int width;
        TRect topLeftDest, topLeftSource, topRightDest, topRightSource;
    };
    const Case cases[] = {
        // Shortfall 2 of 8: a quarter, 4 becomes 3 on both sides; 6 - 3 - 3 leaves nothing to give back.
        {6, Rect(0, 0, 3, 4), Rect(0, 0, 3, 4), Rect(3, 0, 6, 4), Rect(17, 0, 20, 4)},
        // Shortfall 1: an eighth of 4 is a half, which rounds to 0: the margins stay 4 and overlap by one pixel.
        // The right corner still takes the source's last four columns, not one beyond them.
        {7, Rect(0, 0, 4, 4), Rect(0, 0, 4, 4), Rect(3, 0, 7, 4), Rect(16, 0, 20, 4)},
        // Shortfall 3: 1.5 rounds to 2 on both sides, and 5 - 2 - 2 > 0 gives the left margins a pixel back.
        {5, Rect(0, 0, 3, 4), Rect(0, 0, 3, 4), Rect(3, 0, 5, 4), Rect(18, 0, 20, 4)},
        // Shortfall 6: 0.75 of 4 rounds to 3, leaving 1 and 1, then 2 - 1 - 1 is 0.
        {2, Rect(0, 0, 1, 4), Rect(0, 0, 1, 4), Rect(1, 0, 2, 4), Rect(19, 0, 20, 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("width " + std::to_string(c.width));
        const TNineGridLayout layout = LayoutNineGrid({c.width, 30}, {20, 20}, kFour, kFour, dpAll);
        ASSERT_GE(layout.Count, 4);
        EXPECT_EQ(layout.Cells[0].Dest, c.topLeftDest);
        EXPECT_EQ(layout.Cells[0].Source, c.topLeftSource);
        EXPECT_EQ(layout.Cells[1].Dest, c.topRightDest);
        EXPECT_EQ(layout.Cells[1].Source, c.topRightSource);
        for (const TNineGridCell& cell : layout.Drawn()) {
            EXPECT_GT(cell.Dest.Width(), 0);  // the middle column, 0 wide, is left out
            EXPECT_LE(cell.Source.Right, 20);
        }
        // Corners and the left and right edges.
        EXPECT_EQ(layout.Count, 6);
    }
}

TEST(NineGridLayout, AShrinkFollowsTheDirectionsThePartSpans) {
    // A left column spans the height only: too low, it shrinks downwards; too narrow, its corners keep their width.
    const TNineGridLayout low = LayoutNineGrid({40, 6}, {20, 20}, kFour, kFour, dpLeftColumn);
    EXPECT_EQ(CellsOf(low), (std::vector<std::pair<TRect, TRect>>{
                                {Rect(0, 0, 4, 3), Rect(0, 0, 4, 3)},
                                {Rect(0, 3, 4, 6), Rect(0, 17, 4, 20)},
                            }));
    const TNineGridLayout narrow = LayoutNineGrid({3, 30}, {20, 20}, kFour, kFour, dpLeftColumn);
    ASSERT_GE(narrow.Count, 1);
    EXPECT_EQ(narrow.Cells[0].Dest, Rect(0, 0, 4, 4));
}

TEST(NineGridLayout, EachPartDrawsItsCellsAtItsEdge) {
    struct Case {
        TSkinDrawPart part;
        std::vector<TRect> dests;
    };
    const Case cases[] = {
        {dpBorder,
         {Rect(0, 0, 4, 4), Rect(96, 0, 100, 4), Rect(0, 26, 4, 30), Rect(96, 26, 100, 30), Rect(4, 0, 96, 4),
          Rect(0, 4, 4, 26), Rect(96, 4, 100, 26), Rect(4, 26, 96, 30)}},
        {dpCenter, {Rect(0, 0, 100, 30)}},
        {dpLeftColumn, {Rect(0, 0, 4, 4), Rect(0, 26, 4, 30), Rect(0, 4, 4, 26)}},
        {dpMiddleColumn, {Rect(0, 4, 100, 26), Rect(0, 0, 100, 4), Rect(0, 26, 100, 30)}},
        {dpRightColumn, {Rect(96, 0, 100, 4), Rect(96, 26, 100, 30), Rect(96, 4, 100, 26)}},
        {dpTopRow, {Rect(0, 0, 4, 4), Rect(96, 0, 100, 4), Rect(4, 0, 96, 4)}},
        {dpMiddleRow, {Rect(4, 0, 96, 30), Rect(0, 0, 4, 30), Rect(96, 0, 100, 30)}},
        {dpBottomRow, {Rect(0, 26, 4, 30), Rect(96, 26, 100, 30), Rect(4, 26, 96, 30)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("part " + std::to_string(c.part));
        const TNineGridLayout layout = LayoutNineGrid({100, 30}, {20, 20}, kFour, kFour, c.part);
        std::vector<TRect> dests;
        for (const TNineGridCell& cell : layout.Drawn()) dests.push_back(cell.Dest);
        EXPECT_EQ(dests, c.dests);
    }
    // The centre alone takes the source's middle.
    EXPECT_EQ(LayoutNineGrid({100, 30}, {20, 20}, kFour, kFour, dpCenter).Cells[0].Source, Rect(4, 4, 16, 16));
}

TEST(NineGridLayout, WithoutSourceMarginsAllCellsAreOneStretch) {
    for (const TNineGridMargins& dest : {kNone, kFour}) {
        const TNineGridLayout layout = LayoutNineGrid({100, 30}, {20, 16}, kNone, dest, dpAll);
        EXPECT_TRUE(layout.Simple);
        EXPECT_EQ(CellsOf(layout), (std::vector<std::pair<TRect, TRect>>{{Rect(0, 0, 100, 30), Rect(0, 0, 20, 16)}}));
    }
    // Any other part goes through the cells even without margins: the border of a margin-less image is nothing.
    EXPECT_FALSE(LayoutNineGrid({100, 30}, {20, 16}, kNone, kNone, dpCenter).Simple);
    EXPECT_EQ(LayoutNineGrid({100, 30}, {20, 16}, kNone, kNone, dpBorder).Count, 0);
}

TEST(NineGridLayout, BadSizesAndMarginsDrawNothingOrStayInsideTheSource) {
    EXPECT_EQ(LayoutNineGrid({0, 30}, {20, 20}, kFour, kFour, dpAll).Count, 0);
    EXPECT_EQ(LayoutNineGrid({100, -1}, {20, 20}, kFour, kFour, dpAll).Count, 0);
    EXPECT_EQ(LayoutNineGrid({100, 30}, {0, 20}, kNone, kNone, dpAll).Count, 0);
    EXPECT_EQ(LayoutNineGrid({100, 30}, {20, 20}, kFour, kFour, static_cast<TSkinDrawPart>(200)).Count, 0);

    // Source margins wider than the source and huge or negative ones: every cell reads inside the source.
    const TNineGridMargins odd[] = {{15, 15, 4, 4}, {-3, 4, -9, 4}, {2147483647, 2147483647, 1, 1}};
    for (const TNineGridMargins& margins : odd) {
        for (const TNineGridMargins& dest : {kFour, odd[2]}) {
            const TNineGridLayout layout = LayoutNineGrid({100, 30}, {20, 20}, margins, dest, dpAll);
            for (const TNineGridCell& cell : layout.Drawn()) {
                EXPECT_GE(cell.Source.Left, 0);
                EXPECT_GE(cell.Source.Top, 0);
                EXPECT_LE(cell.Source.Right, 20);
                EXPECT_LE(cell.Source.Bottom, 20);
                EXPECT_FALSE(IsRectEmpty(cell.Source));
                EXPECT_FALSE(IsRectEmpty(cell.Dest));
            }
        }
    }
    // A negative margin counts as none.
    EXPECT_EQ(CellsOf(LayoutNineGrid({100, 30}, {20, 20}, {-4, 4, 4, 4}, {4, -4, 4, 4}, dpAll)),
              CellsOf(LayoutNineGrid({100, 30}, {20, 20}, {0, 4, 4, 4}, {4, 0, 4, 4}, dpAll)));
}

TEST(NearestSourcePixel, TakesThePixelUnderEachCentre) {
    const auto map = [](int destSize, int sourceSize) {
        std::vector<int> pixels;
        for (int i = 0; i < destSize; ++i) pixels.push_back(NearestSourcePixel(i, destSize, sourceSize));
        return pixels;
    };
    EXPECT_EQ(map(4, 4), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(map(6, 2), (std::vector<int>{0, 0, 0, 1, 1, 1}));
    EXPECT_EQ(map(4, 8), (std::vector<int>{1, 3, 5, 7}));
    EXPECT_EQ(map(3, 1), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(map(5, 3), (std::vector<int>{0, 0, 1, 2, 2}));
}

TEST(CenteredImage, FitsInTheMiddleOrShrinksOrSkips) {
    struct Case {
        TRect r;
        bool skip;
        std::optional<TRect> expected;
    };
    const Case cases[] = {
        {Rect(0, 0, 21, 20), false, Rect(2, 2, 18, 18)},    // 2.5 rounds to 2
        {Rect(10, 5, 33, 28), false, Rect(14, 9, 30, 25)},  // 3.5 rounds to 4
        {Rect(0, 0, 16, 16), true, Rect(0, 0, 16, 16)},     // exactly fits
        {Rect(0, 0, 10, 10), false, Rect(1, 1, 9, 9)},      // too small: the rectangle less a pixel all round
        {Rect(0, 0, 10, 10), true, std::nullopt},           // or nothing
        {Rect(0, 0, 40, 15), true, std::nullopt},           // too low is too large as well
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.r));
        EXPECT_EQ(CenteredImageRect(c.r, 16, 16, c.skip), c.expected);
    }
}

TEST(TileLayout, TilesStartAtTheCornerAndReachPastTheEnd) {
    const TTileGrid grid = LayoutTiles(Rect(0, 0, 100, 20), 30, 20);
    EXPECT_EQ(grid.Columns, 4);
    EXPECT_EQ(grid.Rows, 2);
    std::vector<int> lefts;
    for (int column = 0; column < grid.Columns; ++column) lefts.push_back(grid.Tile(column, 0).Left);
    EXPECT_EQ(lefts, (std::vector<int>{0, 30, 60, 90}));
    EXPECT_EQ(grid.Tile(3, 1), Rect(90, 20, 120, 40));

    EXPECT_EQ(LayoutTiles(Rect(0, 0, 0, 20), 30, 20).Columns, 0);
    EXPECT_EQ(LayoutTiles(Rect(0, 0, 100, 20), 0, 20).Columns, 0);

    // Only the tiles that meet the visible area are drawn.
    const TTileGrid wide = LayoutTiles(Rect(-5, 0, 995, 100), 10, 10);
    const TTileGrid::TRange range = wide.VisibleRange(Rect(20, 35, 41, 45));
    EXPECT_EQ(range.FirstColumn, 2);  // (15..25) is the first tile that meets x = 20
    EXPECT_EQ(range.EndColumn, 5);    // (35..45) the last
    EXPECT_EQ(range.FirstRow, 3);
    EXPECT_EQ(range.EndRow, 5);
    const TTileGrid::TRange none = wide.VisibleRange(Rect(2000, 0, 2100, 10));
    EXPECT_EQ(none.FirstColumn, none.EndColumn);
}

TEST(CenterTileLayout, MiddleTilesRepeatBetweenTheSideColumns) {
    const TNineGridMargins five{5, 5, 5, 5};
    const TCenterTiles across = LayoutHCenterTiles(Rect(0, 0, 100, 30), 30, five, five);
    EXPECT_EQ(across.First.Rect, Rect(0, 0, 100, 30));
    EXPECT_EQ(across.First.Part, dpLeftColumn);
    EXPECT_EQ(across.Last.Part, dpRightColumn);
    std::vector<TRect> tiles;
    for (int i = 0; i < across.Count; ++i) {
        EXPECT_EQ(across.Tile(i).Part, dpMiddleColumn);
        tiles.push_back(across.Tile(i).Rect);
    }
    EXPECT_EQ(tiles, (std::vector<TRect>{Rect(5, 0, 25, 30), Rect(25, 0, 45, 30), Rect(45, 0, 65, 30),
                                         Rect(65, 0, 85, 30), Rect(85, 0, 105, 30)}));

    const TCenterTiles down = LayoutVCenterTiles(Rect(10, 10, 40, 60), 20, {0, 0, 4, 6}, {0, 0, 2, 3});
    EXPECT_EQ(down.First.Part, dpTopRow);
    EXPECT_EQ(down.Last.Part, dpBottomRow);
    ASSERT_EQ(down.Count, 5);  // (50 - 2 - 3) div 10 = 4, plus one
    EXPECT_EQ(down.Tile(0).Rect, Rect(10, 12, 40, 22));
    EXPECT_EQ(down.Tile(4).Rect, Rect(10, 52, 40, 62));
    EXPECT_EQ(down.Tile(4).Part, dpMiddleRow);

    // An image no wider than its margins has no middle to repeat.
    EXPECT_EQ(LayoutHCenterTiles(Rect(0, 0, 100, 30), 10, five, five).Count, 0);
    // Narrower than the destination margins by less than a tile, one tile is still laid (the sides cover it).
    EXPECT_EQ(LayoutHCenterTiles(Rect(0, 0, 8, 30), 30, five, five).Count, 1);
    // Short by a whole tile or more, none.
    EXPECT_EQ(LayoutHCenterTiles(Rect(0, 0, 4, 30), 10, {2, 2, 0, 0}, five).Count, 0);
}

// A box drawn into (0, 0, 10, 10) after its shadows: the bounds of each shadow, then of the state.
TEST(ShadowPlan, ShadowsComeFarFirstAndDecideHowTheBoxGrows) {
    struct Case {
        const char* name;
        TSkinShadowStyle style;
        int x, y, x2, y2;
        std::vector<TRect> bounds;
    };
    const Case cases[] = {
        {"no shadow", sssNone, 2, 2, 0, 0, {Rect(0, 0, 11, 11)}},
        {"offset (2, 2)", sssOffset, 2, 2, 0, 0, {Rect(2, 2, 12, 12), Rect(0, 0, 10, 10)}},
        {"offset (-2, 2)", sssOffset, -2, 2, 0, 0, {Rect(-2, 2, 9, 12), Rect(0, 0, 11, 10)}},
        {"double", sssDouble, 1, 1, -3, 3, {Rect(-3, 3, 8, 13), Rect(1, 1, 11, 11), Rect(0, 0, 10, 10)}},
        {"double without far offset", sssDouble, 0, -1, 0, 0, {Rect(0, -1, 11, 10), Rect(0, 0, 11, 11)}},
        {"double without near offset", sssDouble, 0, 0, 3, 3, {Rect(0, 0, 11, 11)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSkinShadow shadow;
        shadow.SetStyle(c.style);
        shadow.SetX(c.x);
        shadow.SetY(c.y);
        shadow.SetX2(c.x2);
        shadow.SetY2(c.y2);
        shadow.SetColor(0x111111);
        shadow.SetColor2(0x222222);
        const TShadowPlan plan = PlanShadows(shadow);
        std::vector<TRect> bounds;
        for (const TShadowPass& pass : plan.Drawn()) {
            TRect r = Rect(0, 0, 10, 10);
            OffsetRect(r, pass.DX, pass.DY);
            bounds.push_back(ShapeBounds(r, pass.GrowX, pass.GrowY));
        }
        bounds.push_back(ShapeBounds(Rect(0, 0, 10, 10), plan.GrowX, plan.GrowY));
        EXPECT_EQ(bounds, c.bounds);
        if (plan.Count == 2) {
            EXPECT_EQ(plan.Passes[0].Color, 0x222222);  // the far shadow in its own colour
            EXPECT_EQ(plan.Passes[1].Color, 0x111111);
        }
    }
}

TEST(FrameSideLines, EachSetSideAlongTheInsideEdge) {
    TSkinFrames frames;
    frames.SetTop(false);
    std::array<TLineSegment, 4> lines{};
    ASSERT_EQ(FrameSideLines(Rect(0, 0, 10, 8), frames, lines), 3);
    const auto same = [](const TLineSegment& line, TPoint from, TPoint to) {
        return line.From == from && line.To == to;
    };
    EXPECT_TRUE(same(lines[0], {0, 7}, {0, -1}));  // left, upwards through the top row
    EXPECT_TRUE(same(lines[1], {9, 0}, {9, 8}));   // right
    EXPECT_TRUE(same(lines[2], {9, 7}, {-1, 7}));  // bottom, leftwards through the left column
}

}  // namespace
}  // namespace lx
