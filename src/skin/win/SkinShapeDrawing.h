#pragma once
// The drawn shapes of skin states (box, rounded rectangle, ellipse, lines) with the state's pen and brush, which
// also draw every offset shadow.

#include <optional>

#include "foundation/win/Win32.h"
#include "rtl/IntegerIdents.h"
#include "skin/SkinItemState.h"
#include "ui/Geometry.h"

namespace lx {

// Draws the state's shape into r: with its pen (the stock null pen when none is set) and brush (the null brush when
// none is set), in shadowColor for both when drawing a shadow. Boxes, rounded rectangles and ellipses include r's
// right column when growX and its bottom row when growY; a box with only some sides framed is filled over r and
// outlined on those sides. An image state draws as a box (its shadow). The context's pen, brush, background mode
// and current position are as before afterwards.
bool DrawSkinShape(const TSkinItemState& state, HDC dc, const TRect& r, bool growX, bool growY,
                   std::optional<TColor> shadowColor = std::nullopt);

}  // namespace lx
