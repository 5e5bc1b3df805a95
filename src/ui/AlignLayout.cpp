/*
 * Computes docked and anchored bounds from plain numbers. AlignChildren takes the edges in a fixed
 * order and passes one shrinking client rectangle through PlaceOne, where the callback's answer
 * decides how much is left for the next child. Anchoring takes two steps: MakeAnchorRules records
 * one number per axis with the parent's size, and ApplyAnchors later reads them back axis by axis,
 * so both need the same anchor set.
 */
#include "ui/AlignLayout.h"

#include <algorithm>
#include <vector>

namespace lx {

namespace {

// The position that orders children of one edge: the side facing the edge, negated for the far edges so that
// the child nearest the edge comes first.
int OrderKey(TAlign align, const TRect& r) {
    switch (align) {
        case alTop:
            return r.Top;
        case alBottom:
            return -r.Bottom;
        case alLeft:
            return r.Left;
        case alRight:
            return -r.Right;
        default:
            return 0;
    }
}

TRect MarginsOf(const TAlignedChild& child) {
    return child.WithMargins ? child.Margins : TRect{};
}

// Proposes bounds for one child within the remaining area, lets it take them, and gives back the remaining area.
TRect PlaceOne(const TAlignedChild& child, std::size_t index, TRect remaining,
               const std::function<TRect(std::size_t, const TRect&)>& place) {
    const TRect m = MarginsOf(child);
    const int width = child.Bounds.Width();
    const int height = child.Bounds.Height();
    TRect proposed{remaining.Left + m.Left, remaining.Top + m.Top, remaining.Right - m.Right,
                   remaining.Bottom - m.Bottom};
    // Only the size across the docked edge comes from the child; the other axis fills the
    // remaining area less margins. An alClient child takes both axes from that area.
    switch (child.Align) {
        case alTop:
            proposed.Bottom = proposed.Top + height;
            break;
        case alBottom:
            proposed.Top = proposed.Bottom - height;
            break;
        case alLeft:
            proposed.Right = proposed.Left + width;
            break;
        case alRight:
            proposed.Left = proposed.Right - width;
            break;
        default:
            break;
    }
    // What the child took, not what was proposed, moves the edge. With the area starting at 0,
    // margins of 3 and a height of 20, the proposal is 3 to 23; a child that insists on 3 to 33
    // makes the next one start from 36.
    const TRect taken = place(index, proposed);
    switch (child.Align) {
        case alTop:
            remaining.Top = taken.Bottom + m.Bottom;
            break;
        case alBottom:
            remaining.Bottom = taken.Top - m.Top;
            break;
        case alLeft:
            remaining.Left = taken.Right + m.Right;
            break;
        case alRight:
            remaining.Right = taken.Left - m.Left;
            break;
        // An alClient child uses up nothing, so several of them are offered the same area.
        default:
            break;
    }
    return remaining;
}

}  // namespace

TRect AlignChildren(std::span<const TAlignedChild> children, TRect client, std::ptrdiff_t leader,
                    const std::function<TRect(std::size_t index, const TRect& proposed)>& place) {
    static constexpr TAlign kOrder[] = {alTop, alBottom, alLeft, alRight, alClient};
    for (TAlign align : kOrder) {
        std::vector<std::size_t> group;
        for (std::size_t i = 0; i < children.size(); ++i)
            if (children[i].Align == align) group.push_back(i);
        // The leader goes first only among equal keys; other ties keep their index order because
        // the sort is stable.
        std::stable_sort(group.begin(), group.end(), [&](std::size_t a, std::size_t b) {
            const int ka = OrderKey(align, children[a].Bounds);
            const int kb = OrderKey(align, children[b].Bounds);
            if (ka != kb) return ka < kb;
            return static_cast<std::ptrdiff_t>(a) == leader && static_cast<std::ptrdiff_t>(b) != leader;
        });
        for (std::size_t i : group) client = PlaceOne(children[i], i, client, place);
    }
    return client;
}

TAnchorRules MakeAnchorRules(TAnchors anchors, const TRect& bounds, TSize parentSize) {
    TAnchorRules rules;
    if (anchors == kDefaultAnchors) return rules;
    if (anchors.Contains(akRight))
        rules.Rule.X = anchors.Contains(akLeft) ? bounds.Width() : bounds.Left;
    else
        rules.Rule.X = bounds.Left + bounds.Width() / 2;
    if (anchors.Contains(akBottom))
        rules.Rule.Y = anchors.Contains(akTop) ? bounds.Height() : bounds.Top;
    else
        rules.Rule.Y = bounds.Top + bounds.Height() / 2;
    rules.ParentSize = parentSize;
    return rules;
}

namespace {

// One axis of ApplyAnchors: the leading edge and the extent after the parent became `size`.
void AnchorAxis(bool nearAnchored, bool farAnchored, int rule, int oldParent, int size, int& position, int& extent) {
    // The distance to the far edge, oldParent - rule, stays fixed. When the parent grows from 200
    // to 260, a width of 150 anchored at both edges becomes 210, and a left edge of 150 anchored
    // only at the far edge moves to 210.
    if (farAnchored) {
        if (nearAnchored)
            extent = size - (oldParent - rule);
        else
            position = size - (oldParent - rule);
    } else if (!nearAnchored) {
        // A centre at 50 in a parent of 200 goes to 100 in one of 400, so a child 20 wide starts
        // at 90.
        position = MulDiv(rule, size, oldParent) - extent / 2;
    }
}

}  // namespace

TRect ApplyAnchors(TAnchors anchors, const TAnchorRules& rules, const TRect& bounds, TSize parentSize) {
    // A zero on either axis leaves both axes alone, and keeps AnchorAxis from dividing by zero.
    if (rules.ParentSize.cx == 0 || rules.ParentSize.cy == 0) return bounds;
    int left = bounds.Left;
    int top = bounds.Top;
    int width = bounds.Width();
    int height = bounds.Height();
    AnchorAxis(anchors.Contains(akLeft), anchors.Contains(akRight), rules.Rule.X, rules.ParentSize.cx, parentSize.cx,
               left, width);
    AnchorAxis(anchors.Contains(akTop), anchors.Contains(akBottom), rules.Rule.Y, rules.ParentSize.cy, parentSize.cy,
               top, height);
    return Bounds(left, top, width, height);
}

}  // namespace lx
