/*
 * Places a box inside its parent by one of nine ways of tying it to the parent's edges, either as
 * a rectangle or as live bounds and anchors on a control. CalcRect works from a given parent
 * rectangle. ApplyToControl does the same sums from the parent's client size, with the origin at
 * 0, 0, and takes the edges to measure from out of PlacementAnchors, so a changed placement must
 * be changed in both switches. Sums are made in 64 bits and narrowed only when a result is handed
 * out.
 */
#include "skin/SkinItemPos.h"

#include <cstdint>

#include "rtl/Published.h"
#include "skin/SaturatedMath.h"
#include "skin/SkinnedControl.h"

namespace lx {

LX_PUBLISHED(TSkinItemPos) {
}

namespace {

// Narrowing comes last, so a huge distance in a skin stops at the int limit instead of wrapping
// round to the other side of the parent.
TRect MakeRect(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) {
    return {SaturateInt32(left), SaturateInt32(top), SaturateInt32(right), SaturateInt32(bottom)};
}

}  // namespace

void TSkinItemPos::Assign(const TPersistent* source) {
    // The cast gives null for a null source as well as for another class, so both end in the base
    // class.
    const auto* pos = dynamic_cast<const TSkinItemPos*>(source);
    if (!pos) {
        inherited::Assign(source);
        return;
    }
    relPos_ = pos->relPos_;
    x_ = pos->x_;
    y_ = pos->y_;
    x2_ = pos->x2_;
    y2_ = pos->y2_;
    width_ = pos->width_;
    height_ = pos->height_;
    scale_ = pos->scale_;
}

bool TSkinItemPos::IsSet() const {
    // RelPos 0 with every distance at zero still counts as set, because top-left is a real
    // placement. The other way round, X = 5 without a placement is set too, and ApplyToControl
    // then finds no anchors and keeps the control where it is.
    return relPos_ < kSkinRelPosNone || x_ != 0 || y_ != 0 || x2_ != 0 || y2_ != 0 || width_ != 0 || height_ != 0;
}

TRect TSkinItemPos::CalcRect(const TRect& parent) const {
    const std::int64_t left = parent.Left, top = parent.Top, right = parent.Right, bottom = parent.Bottom;
    const std::int64_t x = x_, y = y_, x2 = x2_, y2 = y2_, w = width_, h = height_;
    switch (relPos_) {
        case 1:
            // With a parent from 0 to 200, X = 10 and Width = 50, the box runs from 140 to 190: X
            // is the gap on the right side here.
            return MakeRect(right - x - w, top + y, right - x, top + y + h);
        case 2:
            return MakeRect(left + x, bottom - y - h, left + x + w, bottom - y);
        case 3:
            return MakeRect(right - x - w, bottom - y - h, right - x, bottom - y);
        case 4:
            return MakeRect(left + x, top + y, left + x + w, bottom - y2);
        case 5:
            return MakeRect(left + x, top + y, right - x2, top + y + h);
        case 6:
            return MakeRect(right - x - w, top + y, right - x, bottom - y2);
        case 7:
            return MakeRect(left + x, bottom - y - h, right - x2, bottom - y);
        case 8:
            // Width and Height play no part when all four sides are tied; the size comes from the
            // parent alone.
            return MakeRect(left + x, top + y, right - x2, bottom - y2);
        default:
            return MakeRect(left + x, top + y, left + x + w, top + y + h);
    }
}

std::optional<TAnchors> TSkinItemPos::PlacementAnchors() const {
    switch (relPos_) {
        case 0:
            return TAnchors{akLeft, akTop};
        case 1:
            return TAnchors{akTop, akRight};
        case 2:
            return TAnchors{akLeft, akBottom};
        case 3:
            return TAnchors{akRight, akBottom};
        case 4:
            return TAnchors{akLeft, akTop, akBottom};
        case 5:
            return TAnchors{akLeft, akTop, akRight};
        case 6:
            return TAnchors{akTop, akRight, akBottom};
        case 7:
            return TAnchors{akLeft, akRight, akBottom};
        case 8:
            return TAnchors{akLeft, akTop, akRight, akBottom};
        default:
            // No value, rather than an empty set, tells ApplyToControl to leave the control's own
            // anchors alone.
            return std::nullopt;
    }
}

void TSkinItemPos::ApplyToControl(ISkinnedControl& control) const {
    const TRect current = control.BoundsRect();
    // The current bounds are the fallback: whatever the steps below do not replace goes back to
    // SetBounds unchanged.
    std::int64_t left = current.Left, top = current.Top;
    std::int64_t width = width_ != 0 ? width_ : current.Width();
    std::int64_t height = height_ != 0 ? height_ : current.Height();
    if (!control.HasParent() || !IsSet()) {
        if (width_ != 0 || height_ != 0) {
            control.SetBounds(current.Left, current.Top, SaturateInt32(width), SaturateInt32(height));
        }
        return;
    }
    if (const std::optional<TAnchors> anchors = PlacementAnchors()) {
        control.SetAnchors(*anchors);
        const TSize parent = control.ParentClientSize();
        const bool leftAnchor = anchors->Contains(akLeft), rightAnchor = anchors->Contains(akRight);
        const bool topAnchor = anchors->Contains(akTop), bottomAnchor = anchors->Contains(akBottom);
        if (leftAnchor) left = x_;
        // Tied on both sides, the width follows the parent and replaces the skin's Width: a client
        // width of 300 with X = 10 and X2 = 20 gives 270. Tied on the right alone, a width of 50
        // gives a left of 240. The vertical direction repeats this with Y and Y2.
        if (leftAnchor && rightAnchor) width = std::int64_t(parent.cx) - x2_ - x_;
        if (rightAnchor && !leftAnchor) left = std::int64_t(parent.cx) - width - x_;
        if (topAnchor) top = y_;
        if (topAnchor && bottomAnchor) height = std::int64_t(parent.cy) - y2_ - y_;
        if (bottomAnchor && !topAnchor) top = std::int64_t(parent.cy) - height - y_;
    }
    control.SetBounds(SaturateInt32(left), SaturateInt32(top), SaturateInt32(width), SaturateInt32(height));
}

}  // namespace lx
