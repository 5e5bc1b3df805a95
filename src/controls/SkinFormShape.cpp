/*
 * Stores a form's window shape and extended frame, and works out the region and the background
 * rectangle that follow from such values. Single setters call OnChange only when the value
 * differs, whereas TExtendFrame's bulk changes go through SetAll and announce even equal values.
 * WindowRegionFor and PlainClientRect are pure calculations that keep no state.
 */
#include "controls/SkinFormShape.h"

#include "rtl/Published.h"
#include "skin/SkinValues.h"

namespace lx {

LX_PUBLISHED(TSkinFormShape) {
    c.Property(u"ShapeType", &TSkinFormShape::ShapeType, &TSkinFormShape::SetShapeType).Default(fstNormal);
    c.Property(u"Value1", &TSkinFormShape::Value1, &TSkinFormShape::SetValue1).Default(0);
    c.Property(u"Value2", &TSkinFormShape::Value2, &TSkinFormShape::SetValue2).Default(0);
}

void TSkinFormShape::Assign(const TPersistent* source) {
    if (const auto* other = dynamic_cast<const TSkinFormShape*>(source)) {
        shapeType_ = other->shapeType_;
        value1_ = other->value1_;
        value2_ = other->value2_;
        return;
    }
    if (const auto* shape = dynamic_cast<const TSkinControlShape*>(source)) {
        value1_ = shape->Width();
        value2_ = shape->Height();
        shapeType_ = shape->ShapeType();
        return;
    }
    // A null source or one of another class fails both casts and is left to the base class.
    TPersistent::Assign(source);
}

void TSkinFormShape::SetShapeType(TControlShapeType value) {
    if (shapeType_ == value) return;
    shapeType_ = value;
    OnChange(this);
}

void TSkinFormShape::SetValue1(std::int32_t value) {
    if (value1_ == value) return;
    value1_ = value;
    OnChange(this);
}

void TSkinFormShape::SetValue2(std::int32_t value) {
    if (value2_ == value) return;
    value2_ = value;
    OnChange(this);
}

LX_PUBLISHED(TExtendFrame) {
    c.Property(u"Left", &TExtendFrame::Left, &TExtendFrame::SetLeft).Default(0);
    c.Property(u"Top", &TExtendFrame::Top, &TExtendFrame::SetTop).Default(0);
    c.Property(u"Right", &TExtendFrame::Right, &TExtendFrame::SetRight).Default(0);
    c.Property(u"Bottom", &TExtendFrame::Bottom, &TExtendFrame::SetBottom).Default(0);
}

void TExtendFrame::Set(std::int32_t& field, std::int32_t value) {
    if (field == value) return;
    field = value;
    OnChange(this);
}

void TExtendFrame::SetAll(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
    // All four sides are written before the one call, so a handler never sees new sides mixed with
    // old ones.
    left_ = left;
    top_ = top;
    right_ = right;
    bottom_ = bottom;
    OnChange(this);
}

void TExtendFrame::Assign(const TPersistent* source) {
    if (const auto* other = dynamic_cast<const TExtendFrame*>(source)) {
        SetAll(other->left_, other->top_, other->right_, other->bottom_);
        return;
    }
    if (const auto* margins = dynamic_cast<const TBorderMargins*>(source)) {
        SetAll(margins->Left(), margins->Top(), margins->Right(), margins->Bottom());
        return;
    }
    TPersistent::Assign(source);
}

void TExtendFrame::Clear() {
    SetAll(0, 0, 0, 0);
}

TWindowRegion WindowRegionFor(TControlShapeType shape, std::int32_t value1, std::int32_t value2, TSize window) {
    // A window of 100 by 50 gets bounds of 101 by 51; fstAuto below builds its own rectangle at
    // the exact 100 by 50.
    const TRect bounds{0, 0, window.cx + 1, window.cy + 1};
    switch (shape) {
        case fstNormal:
            return {};
        case fstRect:
            return {TWindowRegionKind::Rect, bounds, 0, 0};
        case fstRoundRect:
            return {TWindowRegionKind::RoundRect, bounds, value1, value2};
        case fstEllipse:
            return {TWindowRegionKind::Ellipse, bounds, 0, 0};
        case fstAuto:
            return {TWindowRegionKind::FrameState, TRect{0, 0, window.cx, window.cy}, 0, 0};
    }
    return {};
}

TRect PlainClientRect(const TRect& clientRect, const TExtendFrame& extendFrame, bool fullSkin) {
    // This test must come before the subtraction: a side of -1 stands for the whole client area,
    // and taken as a width it would push that edge one pixel outwards.
    if (fullSkin) return {};
    const TRect plain{clientRect.Left + extendFrame.Left(), clientRect.Top + extendFrame.Top(),
                      clientRect.Right - extendFrame.Right(), clientRect.Bottom - extendFrame.Bottom()};
    // In a client area 100 wide, bands of 60 and 60 put the left edge at 60 and the right at 40;
    // such a crossed rectangle becomes all zeros.
    return IsRectEmpty(plain) ? TRect{} : plain;
}

}  // namespace lx
