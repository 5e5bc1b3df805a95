#pragma once
// Integer geometry of the user interface: points, sizes and rectangles in pixels, with the rectangle operations of
// the platform (half-open rectangles: Right and Bottom lie just outside), and MulDiv for scaling by ratios such as
// dots per inch.

#include <cstdint>

namespace lx {

struct TPoint {
    std::int32_t X = 0;
    std::int32_t Y = 0;

    bool operator==(const TPoint&) const = default;
};

struct TSize {
    std::int32_t cx = 0;
    std::int32_t cy = 0;

    bool operator==(const TSize&) const = default;
};

// A rectangle from (Left, Top) up to, but excluding, (Right, Bottom); the member order is that of the platform's
// RECT.
struct TRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;

    std::int32_t Width() const { return Right - Left; }
    std::int32_t Height() const { return Bottom - Top; }
    TPoint TopLeft() const { return {Left, Top}; }
    TPoint BottomRight() const { return {Right, Bottom}; }

    bool operator==(const TRect&) const = default;
};

constexpr TPoint Point(std::int32_t x, std::int32_t y) {
    return {x, y};
}
constexpr TRect Rect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
    return {left, top, right, bottom};
}
// The rectangle of that size with its top-left corner at (left, top).
constexpr TRect Bounds(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) {
    return {left, top, left + width, top + height};
}

// True when the rectangle holds no pixel (Right <= Left or Bottom <= Top).
bool IsRectEmpty(const TRect& r);
// True when the point lies inside: Left <= X < Right and Top <= Y < Bottom.
bool PtInRect(const TRect& r, TPoint p);
// Moves the rectangle by (dx, dy).
void OffsetRect(TRect& r, std::int32_t dx, std::int32_t dy);
// Grows the rectangle by dx on the left and right and dy on the top and bottom (shrinks for negative values).
void InflateRect(TRect& r, std::int32_t dx, std::int32_t dy);
// The common part of a and b; when they do not overlap, dest becomes (0, 0, 0, 0) and the result is false.
bool IntersectRect(TRect& dest, const TRect& a, const TRect& b);
// The smallest rectangle holding both; an empty rectangle adds nothing. False when the result is empty.
bool UnionRect(TRect& dest, const TRect& a, const TRect& b);
TPoint CenterPoint(const TRect& r);

// number * numerator / denominator, rounded to the nearest integer with halves away from zero, computed without
// intermediate overflow; -1 when the denominator is 0 or the result does not fit (the platform's MulDiv).
std::int32_t MulDiv(std::int32_t number, std::int32_t numerator, std::int32_t denominator);

}  // namespace lx
