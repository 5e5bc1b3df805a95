#pragma once
// The layout rules of child controls, as plain computation: docking to the parent's edges (Align), and keeping
// distances to the parent's edges when the parent changes size (Anchors). The control layer feeds its children
// in and applies the bounds; each child may refuse a size (its constraints), and the rest of the layout follows
// the size it took.

#include <cstddef>
#include <functional>
#include <span>

#include "ui/ControlTypes.h"
#include "ui/Geometry.h"

namespace lx {

// One child as the aligner sees it.
struct TAlignedChild {
    TAlign Align = alNone;
    // Current bounds in the parent's client coordinates.
    TRect Bounds;
    // Space kept around the child (Left, Top, Right, Bottom) when WithMargins is set.
    TRect Margins;
    bool WithMargins = false;
};

// Places the docked children in the client rectangle: first every alTop child (by their top edges), then
// alBottom (by their bottom edges, lowest first), alLeft (by left edges), alRight (by right edges, rightmost
// first), and last alClient over what remains. `leader` (an index, or -1) wins ties in that order: it is the
// child that was just moved and is to stay where it was put. `place` applies proposed bounds to child i and
// returns the bounds it took; the next child of the same edge starts where that one ended. Children with
// alNone or alCustom are left alone. Returns the client area left over.
TRect AlignChildren(std::span<const TAlignedChild> children, TRect client, std::ptrdiff_t leader,
                    const std::function<TRect(std::size_t index, const TRect& proposed)>& place);

// What a child remembers of its anchors, recorded whenever it is placed by its own code: per axis, the width
// (both edges anchored), the leading edge (only the far edge anchored) or the centre (neither), and the parent's
// client size at that time. An empty parent size means "nothing to keep" (anchored left and top).
struct TAnchorRules {
    TPoint Rule;
    TSize ParentSize;
};

TAnchorRules MakeAnchorRules(TAnchors anchors, const TRect& bounds, TSize parentSize);
// The bounds that keep the recorded distances in a parent of the new client size: a child anchored at both
// edges of an axis stretches, one anchored at the far edge only moves with it, one anchored at neither keeps
// its centre at the same proportion; the near edge alone keeps the bounds.
TRect ApplyAnchors(TAnchors anchors, const TAnchorRules& rules, const TRect& bounds, TSize parentSize);

}  // namespace lx
