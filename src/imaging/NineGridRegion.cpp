/*
 * Carries region rectangles from a source image's pixel coordinates to a target stretched as a
 * nine-grid. ScaleRegionRects builds one axis map per direction, then sends each edge through
 * MapNineGridValue. Whether margins must shrink is decided once, while the axis is built; mapping
 * only picks a segment and applies its scale. Sums run in 64 bits and are clamped when stored.
 */
#include "imaging/NineGridRegion.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lx {

namespace {

// The bounds are tested before the cast because converting a double outside the 32-bit range is
// undefined behaviour.
std::int32_t Rnd(double value) {
    const double rounded = RoundHalfEven(value);
    constexpr double kLow = std::numeric_limits<std::int32_t>::min();
    constexpr double kHigh = std::numeric_limits<std::int32_t>::max();
    if (!(rounded >= kLow)) return std::numeric_limits<std::int32_t>::min();  // also NaN
    if (rounded > kHigh) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(rounded);
}

std::int32_t Clamp32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// An empty source segment gets scale 1, so with no last margin a coordinate past the source end
// keeps its distance to that end.
double Ratio(std::int32_t numerator, std::int32_t denominator) {
    return denominator == 0 ? 1.0 : static_cast<double>(numerator) / denominator;
}

}  // namespace

// Halves are settled by the parity of the floor: 2.5 gives 2, 3.5 gives 4, and -2.5 has the odd
// floor -3, so it gives -2.
double RoundHalfEven(double value) {
    const double floor = std::floor(value);
    const double fraction = value - floor;
    if (fraction > 0.5) return floor + 1;
    if (fraction < 0.5) return floor;
    return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

TNineGridAxis MakeNineGridAxis(std::int32_t sourceSize, std::int32_t sourceFirst, std::int32_t sourceLast,
                               std::int32_t targetSize, std::int32_t targetFirst, std::int32_t targetLast) {
    const std::int64_t size = std::max<std::int32_t>(targetSize, 0);
    std::int64_t first = sourceFirst, last = sourceLast;
    std::int64_t middle = std::max<std::int64_t>(std::int64_t(sourceSize) - first - last, 0);
    std::int64_t targetFirst64 = targetFirst, targetLast64 = targetLast;
    std::int64_t targetMiddle = size - targetFirst64 - targetLast64;
    if (targetMiddle < 0) {
        // The target is narrower than its margins, so their sum is above the target's size (at least 0): the
        // division is safe.
        const double f = static_cast<double>(-targetMiddle) / static_cast<double>(targetFirst64 + targetLast64);
        // The target's shortfall shrinks the source margins too. Margins of 5 and 5 on a target of
        // 7 fall short by 3, so f is 0.3 and each 5 loses Rnd(1.5) = 2.
        first -= Rnd(first * f);
        last -= Rnd(f * last);
        // targetMiddle is negative here, so this adds the shortfall to the source middle, which
        // takes up the pixels cut from the margins.
        middle -= targetMiddle;
        targetMiddle = 0;
        if (size - first - last < 1) {
            targetFirst64 -= Rnd(f * targetFirst64);
            targetLast64 -= Rnd(f * targetLast64);
        } else {
            // Rounding left a pixel over, and the first margin takes it in source and target. In
            // the example 7 - 3 - 3 is 1, so the target margins become 4 and 3, filling 7.
            targetFirst64 = targetFirst64 + 1 - Rnd(f * targetFirst64);
            targetLast64 -= Rnd(f * targetLast64);
            first += 1;
        }
    }
    TNineGridAxis axis;
    axis.SrcFirst = Clamp32(first);
    axis.SrcMiddle = Clamp32(middle);
    axis.SrcLast = Clamp32(last);
    axis.DstFirst = Clamp32(targetFirst64);
    axis.DstMiddle = Clamp32(targetMiddle);
    axis.DstLast = Clamp32(targetLast64);
    axis.ScaleFirst = Ratio(axis.DstFirst, axis.SrcFirst);
    axis.ScaleMiddle = Ratio(axis.DstMiddle, axis.SrcMiddle);
    axis.ScaleLast = Ratio(axis.DstLast, axis.SrcLast);
    return axis;
}

std::int32_t MapNineGridValue(const TNineGridAxis& axis, std::int32_t value) {
    const std::int64_t x = value;
    if (x < axis.SrcFirst) return Rnd(x * axis.ScaleFirst);
    // After shrinking, the target middle and its scale are 0, so the whole source middle lands on
    // DstFirst.
    if (x < std::int64_t(axis.SrcFirst) + axis.SrcMiddle)
        return Clamp32(std::int64_t(Rnd(static_cast<double>(x - axis.SrcFirst) * axis.ScaleMiddle)) + axis.DstFirst);
    // Measuring from the far edge puts the source end exactly on the target end. From a source of
    // 30 to a target of 50, all margins 10, 25 lies 5 before the end and becomes 45.
    const std::int64_t sourceEnd = std::int64_t(axis.SrcFirst) + axis.SrcMiddle + axis.SrcLast;
    const std::int64_t targetEnd = std::int64_t(axis.DstFirst) + axis.DstMiddle + axis.DstLast;
    return Clamp32(targetEnd - Rnd(static_cast<double>(sourceEnd - x) * axis.ScaleLast));
}

void ScaleRegionRects(std::span<TRect> rects, const TRect& sourceRect, const TNineGridMargins& sourceMargins,
                      std::int32_t targetHeight, std::int32_t targetWidth, const TNineGridMargins& targetMargins) {
    // A hostile rectangle's extent need not fit 32 bits.
    const std::int32_t sourceWidth = Clamp32(std::int64_t(sourceRect.Right) - sourceRect.Left);
    const std::int32_t sourceHeight = Clamp32(std::int64_t(sourceRect.Bottom) - sourceRect.Top);
    const TNineGridAxis horizontal = MakeNineGridAxis(sourceWidth, sourceMargins.Left, sourceMargins.Right, targetWidth,
                                                      targetMargins.Left, targetMargins.Right);
    const TNineGridAxis vertical = MakeNineGridAxis(sourceHeight, sourceMargins.Top, sourceMargins.Bottom, targetHeight,
                                                    targetMargins.Top, targetMargins.Bottom);
    // Equal coordinates map to equal results, so rectangles that share an edge still share it. One
    // that collapses to nothing stays in the span.
    for (TRect& r : rects) {
        r.Left = MapNineGridValue(horizontal, r.Left);
        r.Right = MapNineGridValue(horizontal, r.Right);
        r.Top = MapNineGridValue(vertical, r.Top);
        r.Bottom = MapNineGridValue(vertical, r.Bottom);
    }
}

}  // namespace lx
