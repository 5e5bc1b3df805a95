#pragma once
// The shape a skinned form's window is cut to (TSkinFormShape) and how far the skin frame reaches into its client
// area (TExtendFrame). Both tell their form through OnChange: the shape so that the window region is made again,
// the frame so that everything is repainted.

#include <cstdint>

#include "rtl/Persistent.h"
#include "skin/SkinTypes.h"
#include "ui/Geometry.h"

namespace lx {

// What the window region of a shape is made of: nothing (the window keeps its rectangle), a rectangle, a rounded
// rectangle with a corner ellipse, an ellipse, or the region of the frame's current state image.
enum class TWindowRegionKind { None, Rect, RoundRect, Ellipse, FrameState };

struct TWindowRegion {
    TWindowRegionKind Kind = TWindowRegionKind::None;
    // For Rect, RoundRect and Ellipse the arguments of CreateRectRgn, CreateRoundRectRgn and CreateEllipticRgn;
    // for FrameState the size the state's region is made for.
    TRect Bounds;
    std::int32_t CornerWidth = 0;
    std::int32_t CornerHeight = 0;

    bool operator==(const TWindowRegion&) const = default;
};

class TSkinFormShape : public TPersistent {
    LX_CLASS(TSkinFormShape, TPersistent)
public:
    TSkinFormShape() = default;

    // From a TSkinFormShape, or from a skin part's TSkinControlShape (its corner Width and Height). Does not
    // announce the change: the caller updates the region when it is done.
    void Assign(const TPersistent* source) override;

    TControlShapeType ShapeType() const { return shapeType_; }
    void SetShapeType(TControlShapeType value);
    // The corner ellipse of a rounded rectangle.
    std::int32_t Value1() const { return value1_; }
    void SetValue1(std::int32_t value);
    std::int32_t Value2() const { return value2_; }
    void SetValue2(std::int32_t value);

    TNotifyEvent OnChange;

private:
    TControlShapeType shapeType_ = fstNormal;
    std::int32_t value1_ = 0;
    std::int32_t value2_ = 0;
};

class TExtendFrame : public TPersistent {
    LX_CLASS(TExtendFrame, TPersistent)
public:
    TExtendFrame() = default;

    // From a TExtendFrame or a skin part's TBorderMargins; announced once.
    void Assign(const TPersistent* source) override;
    // All four sides 0; announced once.
    void Clear();

    // Widths of the client bands painted with the frame; -1 on a side means the whole client area.
    std::int32_t Left() const { return left_; }
    void SetLeft(std::int32_t value) { Set(left_, value); }
    std::int32_t Top() const { return top_; }
    void SetTop(std::int32_t value) { Set(top_, value); }
    std::int32_t Right() const { return right_; }
    void SetRight(std::int32_t value) { Set(right_, value); }
    std::int32_t Bottom() const { return bottom_; }
    void SetBottom(std::int32_t value) { Set(bottom_, value); }

    TNotifyEvent OnChange;

private:
    void Set(std::int32_t& field, std::int32_t value);
    void SetAll(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);

    std::int32_t left_ = 0;
    std::int32_t top_ = 0;
    std::int32_t right_ = 0;
    std::int32_t bottom_ = 0;
};

// The region of a window of that size for the shape. The system's region functions leave out the right and bottom
// edges, so the shapes reach one pixel beyond the window to cover all of it.
TWindowRegion WindowRegionFor(TControlShapeType shape, std::int32_t value1, std::int32_t value2, TSize window);

// The part of the client rectangle that keeps the form's own background: the client rectangle (in whatever
// coordinates it is given) less the extended frame's bands; empty (0, 0, 0, 0) when the frame covers the whole
// client area (fullSkin) or the bands leave nothing.
TRect PlainClientRect(const TRect& clientRect, const TExtendFrame& extendFrame, bool fullSkin);

}  // namespace lx
