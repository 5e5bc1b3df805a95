/*
 * Pins down the rectangle arithmetic and the rounding that layout and font sizes build on.
 * Rectangles include their left and top edges but not the right and bottom ones, and the
 * emptiness, intersection and union results follow from that. Tables of cases feed the same few
 * checks, with the inputs printed on failure.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "ui/Geometry.h"

namespace lx {

// Found by argument-dependent lookup, so that failures print rectangles.
std::ostream& operator<<(std::ostream& os, const TRect& r) {
    return os << "(" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << ")";
}

namespace {

TEST(Geometry, RectanglesAreHalfOpen) {
    // Bounds takes a width and height where Rect takes edges, so the right edge is 10 + 30 = 40
    // and the last column inside is 39.
    TRect r = Bounds(10, 20, 30, 40);
    EXPECT_EQ(r, Rect(10, 20, 40, 60));
    EXPECT_EQ(r.Width(), 30);
    EXPECT_EQ(r.Height(), 40);
    EXPECT_TRUE(PtInRect(r, Point(10, 20)));
    EXPECT_TRUE(PtInRect(r, Point(39, 59)));
    EXPECT_FALSE(PtInRect(r, Point(40, 59)));
    EXPECT_FALSE(PtInRect(r, Point(39, 60)));
    EXPECT_FALSE(PtInRect(r, Point(9, 20)));
    EXPECT_EQ(CenterPoint(r), Point(25, 40));

    EXPECT_FALSE(IsRectEmpty(r));
    EXPECT_TRUE(IsRectEmpty(Rect(5, 5, 5, 10)));
    // A bottom above the top counts as empty, not as a rectangle to be turned round.
    EXPECT_TRUE(IsRectEmpty(Rect(5, 5, 10, 4)));
}

TEST(Geometry, OffsetAndInflate) {
    TRect r = Rect(0, 0, 10, 10);
    OffsetRect(r, 5, -3);
    EXPECT_EQ(r, Rect(5, -3, 15, 7));
    InflateRect(r, 2, 1);
    EXPECT_EQ(r, Rect(3, -4, 17, 8));
    // Shrinking by 7 a side takes a width of 14 to nothing: 3 + 7 and 17 - 7 both give 10.
    InflateRect(r, -7, -6);
    EXPECT_EQ(r, Rect(10, 2, 10, 2));
    EXPECT_TRUE(IsRectEmpty(r));
}

TEST(Geometry, IntersectAndUnion) {
    struct Case {
        TRect a, b, intersection;
        bool overlap;
        TRect unionRect;
    };
    const Case cases[] = {
        {Rect(0, 0, 10, 10), Rect(5, 5, 20, 20), Rect(5, 5, 10, 10), true, Rect(0, 0, 20, 20)},
        {Rect(0, 0, 10, 10), Rect(10, 0, 20, 10), Rect(0, 0, 0, 0), false, Rect(0, 0, 20, 10)},  // touching edges
        {Rect(0, 0, 10, 10), Rect(2, 2, 4, 4), Rect(2, 2, 4, 4), true, Rect(0, 0, 10, 10)},
        {Rect(0, 0, 0, 0), Rect(2, 2, 4, 4), Rect(0, 0, 0, 0), false, Rect(2, 2, 4, 4)},  // empty adds nothing
        {Rect(-5, -5, 0, 0), Rect(30, 30, 30, 40), Rect(0, 0, 0, 0), false, Rect(-5, -5, 0, 0)},
    };
    for (const Case& c : cases) {
        // Starts with a value no case expects, so a miss that left the output unwritten would show
        // up.
        TRect dest = Rect(99, 99, 99, 99);
        EXPECT_EQ(IntersectRect(dest, c.a, c.b), c.overlap) << c.a << " " << c.b;
        EXPECT_EQ(dest, c.intersection) << c.a << " " << c.b;
        TRect u;
        EXPECT_TRUE(UnionRect(u, c.a, c.b));
        EXPECT_EQ(u, c.unionRect) << c.a << " " << c.b;
    }
    TRect u = Rect(1, 1, 2, 2);
    // With both inputs empty the result is false and the old contents of u are cleared.
    EXPECT_FALSE(UnionRect(u, TRect{}, Rect(3, 3, 3, 3)));
    EXPECT_EQ(u, TRect{});
}

TEST(Geometry, MulDivRoundsHalvesAwayFromZero) {
    struct Case {
        std::int32_t number, numerator, denominator, result;
    };
    // A zero denominator and a result too large for 32 bits both give -1, which a caller can't
    // tell from a true -1. The last case multiplies to 2^60 on the way but fits after the
    // division, so the product needs 64 bits.
    const Case cases[] = {
        {8, 96, 72, 11},
        {8, 144, 72, 16},
        {-11, 72, 96, -8},
        {-16, 72, 144, -8},
        {3, 1, 2, 2},
        {-3, 1, 2, -2},
        {5, 1, -2, -3},
        {1, 1, 3, 0},
        {2, 1, 3, 1},
        {7, 0, 5, 0},
        {1, 1, 0, -1},
        {0x7FFFFFFF, 2, 1, -1},
        {0x40000000, 0x40000000, 0x40000000, 0x40000000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.result)
            << c.number << " * " << c.numerator << " / " << c.denominator;
}

}  // namespace
}  // namespace lx
