/*
 * Works on plain values with no shared state. IsRectEmpty decides for both IntersectRect and
 * UnionRect what counts as empty, so inverted rectangles are treated like zero-sized ones. Results
 * that could overflow halfway, in CenterPoint and MulDiv, are computed in 64 bits and narrowed at
 * the end.
 */
#include "ui/Geometry.h"

#include <limits>

namespace lx {

bool IsRectEmpty(const TRect& r) {
    return r.Right <= r.Left || r.Bottom <= r.Top;
}

bool PtInRect(const TRect& r, TPoint p) {
    return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom;
}

void OffsetRect(TRect& r, std::int32_t dx, std::int32_t dy) {
    r.Left += dx;
    r.Right += dx;
    r.Top += dy;
    r.Bottom += dy;
}

void InflateRect(TRect& r, std::int32_t dx, std::int32_t dy) {
    r.Left -= dx;
    r.Right += dx;
    r.Top -= dy;
    r.Bottom += dy;
}

bool IntersectRect(TRect& dest, const TRect& a, const TRect& b) {
    // Built in a local, so dest may be the same object as a or b. (0, 0, 10, 10) and (5, 5, 20,
    // 20) give (5, 5, 10, 10); rectangles that only touch give zero width or height and count as
    // empty.
    TRect r{a.Left > b.Left ? a.Left : b.Left, a.Top > b.Top ? a.Top : b.Top, a.Right < b.Right ? a.Right : b.Right,
            a.Bottom < b.Bottom ? a.Bottom : b.Bottom};
    if (IsRectEmpty(r)) {
        dest = TRect{};
        return false;
    }
    dest = r;
    return true;
}

bool UnionRect(TRect& dest, const TRect& a, const TRect& b) {
    if (IsRectEmpty(a)) {
        dest = IsRectEmpty(b) ? TRect{} : b;
    } else if (IsRectEmpty(b)) {
        dest = a;
    } else {
        dest = TRect{a.Left < b.Left ? a.Left : b.Left, a.Top < b.Top ? a.Top : b.Top,
                     a.Right > b.Right ? a.Right : b.Right, a.Bottom > b.Bottom ? a.Bottom : b.Bottom};
    }
    return !IsRectEmpty(dest);
}

TPoint CenterPoint(const TRect& r) {
    // Division truncates toward zero, so edges -3 and 0 have their centre at -1.
    return {static_cast<std::int32_t>((std::int64_t(r.Left) + r.Right) / 2),
            static_cast<std::int32_t>((std::int64_t(r.Top) + r.Bottom) / 2)};
}

std::int32_t MulDiv(std::int32_t number, std::int32_t numerator, std::int32_t denominator) {
    if (denominator == 0) return -1;
    std::int64_t product = std::int64_t(number) * numerator;
    std::int64_t d = denominator;
    // Round half away from zero: add half the divisor in the direction of the result's sign.
    bool negative = (product < 0) != (d < 0);
    std::int64_t absProduct = product < 0 ? -product : product;
    std::int64_t absD = d < 0 ? -d : d;
    // Works on magnitudes, as integer division truncates: 7 * 1 / 2 becomes (7 + 1) / 2 = 4, and
    // -7 * 1 / 2 becomes -4 once the sign is put back.
    std::int64_t quotient = (absProduct + absD / 2) / absD;
    // The magnitude is tested before the sign returns, so a result of exactly -2147483648 also
    // gives -1.
    if (quotient > std::numeric_limits<std::int32_t>::max()) return -1;
    return static_cast<std::int32_t>(negative ? -quotient : quotient);
}

}  // namespace lx
