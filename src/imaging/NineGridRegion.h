#pragma once
// Stretching a region made from a skin image for a nine-grid: coordinates in the first margin keep their scale
// (the margin's own), those in the middle stretch with the middle, those in the last margin keep their distance
// to the far edge. A target narrower than its margins shrinks the margins in proportion, as skin painting does.

#include <cstdint>
#include <span>

#include "ui/Geometry.h"

namespace lx {

// Margins in the skin engine's order: left, right, top, bottom.
struct TNineGridMargins {
    std::int32_t Left = 0;
    std::int32_t Right = 0;
    std::int32_t Top = 0;
    std::int32_t Bottom = 0;
};

// One axis of a nine-grid: the source and destination sizes of the first margin, the middle and the last margin,
// and the scale of each.
struct TNineGridAxis {
    std::int32_t SrcFirst = 0;
    std::int32_t SrcMiddle = 0;
    std::int32_t SrcLast = 0;
    std::int32_t DstFirst = 0;
    std::int32_t DstMiddle = 0;
    std::int32_t DstLast = 0;
    double ScaleFirst = 1.0;
    double ScaleMiddle = 1.0;
    double ScaleLast = 1.0;
};

// Rounds to the nearest integer, halves to the even neighbour.
double RoundHalfEven(double value);

// The axis map from a source of sourceSize with margins (sourceFirst, sourceLast) to a target of targetSize with
// margins (targetFirst, targetLast). A negative target size counts as 0.
TNineGridAxis MakeNineGridAxis(std::int32_t sourceSize, std::int32_t sourceFirst, std::int32_t sourceLast,
                               std::int32_t targetSize, std::int32_t targetFirst, std::int32_t targetLast);

// Maps one coordinate; results beyond the 32-bit range are clamped to it.
std::int32_t MapNineGridValue(const TNineGridAxis& axis, std::int32_t value);

// Maps every rectangle of a region made from the source rectangle's pixels (coordinates relative to its top-left
// corner) to a target of targetWidth x targetHeight.
void ScaleRegionRects(std::span<TRect> rects, const TRect& sourceRect, const TNineGridMargins& sourceMargins,
                      std::int32_t targetHeight, std::int32_t targetWidth, const TNineGridMargins& targetMargins);

}  // namespace lx
