#include <gtest/gtest.h>

#include <cstdint>

#include <vector>

#include "imaging/NineGridRegion.h"

namespace lx {

void PrintTo(const TRect& r, std::ostream* os);

namespace {

void ExpectAxis(const TNineGridAxis& axis, std::vector<std::int32_t> sizes, std::vector<double> scales) {
    EXPECT_EQ((std::vector<std::int32_t>{axis.SrcFirst, axis.SrcMiddle, axis.SrcLast, axis.DstFirst, axis.DstMiddle,
                                         axis.DstLast}),
              sizes);
    EXPECT_DOUBLE_EQ(axis.ScaleFirst, scales[0]);
    EXPECT_DOUBLE_EQ(axis.ScaleMiddle, scales[1]);
    EXPECT_DOUBLE_EQ(axis.ScaleLast, scales[2]);
}

TEST(NineGridRegionTest, RoundsHalvesToEven) {
    EXPECT_EQ(RoundHalfEven(0.5), 0);
    EXPECT_EQ(RoundHalfEven(1.5), 2);
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(-0.5), 0);
    EXPECT_EQ(RoundHalfEven(-1.5), -2);
    EXPECT_EQ(RoundHalfEven(2.4999), 2);
    EXPECT_EQ(RoundHalfEven(2.5001), 3);
}

TEST(NineGridRegionTest, SameSizeAndMarginsLeaveEveryCoordinate) {
    const TNineGridAxis axis = MakeNineGridAxis(20, 4, 4, 20, 4, 4);
    for (int x = -2; x <= 22; ++x) EXPECT_EQ(MapNineGridValue(axis, x), x) << x;
}

TEST(NineGridRegionTest, WiderTargetStretchesOnlyTheMiddle) {
    const TNineGridAxis axis = MakeNineGridAxis(20, 4, 4, 100, 4, 4);
    ExpectAxis(axis, {4, 12, 4, 4, 92, 4}, {1, 92.0 / 12, 1});
    const std::vector<std::pair<int, int>> cases = {{0, 0},   {3, 3},   {4, 4},    {10, 50},
                                                    {15, 88}, {16, 96}, {20, 100}, {21, 101}};
    for (auto [from, to] : cases) EXPECT_EQ(MapNineGridValue(axis, from), to) << from;
}

TEST(NineGridRegionTest, NarrowTargetShrinksTheMarginsInProportion) {
    // 6 wide with margins 4 + 4: f = 0.25, each margin loses Round(1); 6 - 3 - 3 is 0, so nothing is added.
    ExpectAxis(MakeNineGridAxis(20, 4, 4, 6, 4, 4), {3, 14, 3, 3, 0, 3}, {1, 0, 1});
    // 7 wide: f = 0.125 and Round(0.5) is 0, so the margins stay.
    ExpectAxis(MakeNineGridAxis(20, 4, 4, 7, 4, 4), {4, 13, 4, 4, 0, 4}, {1, 0, 1});
    // Source margins small enough that the target keeps a pixel between them: one pixel moves to the first margin.
    // f = 2 / 12; the source margins lose Round(1/3) = 0; the target margins Round(1) = 1.
    ExpectAxis(MakeNineGridAxis(20, 2, 2, 10, 6, 6), {3, 18, 2, 6, 0, 5}, {2, 0, 2.5});
}

TEST(NineGridRegionTest, DegenerateSizesNeverDivideByZero) {
    ExpectAxis(MakeNineGridAxis(20, 0, 0, 0, 0, 0), {0, 20, 0, 0, 0, 0}, {1, 0, 1});
    ExpectAxis(MakeNineGridAxis(0, 0, 0, -5, 0, 0), {0, 0, 0, 0, 0, 0}, {1, 1, 1});
    // Margins larger than the source leave no middle; a negative target counts as 0.
    ExpectAxis(MakeNineGridAxis(6, 4, 4, -3, 2, 2), {0, 4, 0, 0, 0, 0}, {1, 0, 1});
    // Huge scales clamp instead of overflowing.
    const TNineGridAxis wide = MakeNineGridAxis(2, 1, 0, 2147483647, 2147483647, 0);
    EXPECT_EQ(MapNineGridValue(wide, 3), 2147483647);
}

TEST(NineGridRegionTest, ScalesEveryRectangleOnBothAxes) {
    // A 20 x 10 image with margins 4 (left, right) and 2 (top, bottom), to 100 x 30 with the same margins.
    std::vector<TRect> rects = {Rect(0, 0, 21, 1), Rect(2, 1, 18, 9), Rect(0, 10, 21, 11)};
    ScaleRegionRects(rects, Rect(5, 5, 25, 15), {4, 4, 2, 2}, 30, 100, {4, 4, 2, 2});
    EXPECT_EQ(rects, (std::vector<TRect>{Rect(0, 0, 101, 1), Rect(2, 1, 98, 29), Rect(0, 30, 101, 31)}));

    // A source rectangle whose extent does not fit 32 bits is taken as the widest there is.
    std::vector<TRect> extreme = {Rect(0, 0, 3, 3)};
    ScaleRegionRects(extreme, Rect(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX), {1, 1, 1, 1}, 10, 10, {1, 1, 1, 1});
    EXPECT_EQ(extreme, (std::vector<TRect>{Rect(0, 0, 1, 1)}));
}

}  // namespace
}  // namespace lx
