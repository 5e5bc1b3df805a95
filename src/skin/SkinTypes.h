#pragma once
// The value types of skins: how a part's image fills its rectangle, which of its pixels are transparent, what a
// state draws when it is not an image, which cells of a nine-grid are drawn, shadows, what a form keeps when its
// frame changes, the shape of a window, where a control sits in its parent, and the numbers of a part's states.

#include <cstdint>

#include "rtl/TypeInfo.h"

namespace lx {

// How a part's image fills the rectangle it is drawn into; fmDefault: the skin does not say.
LX_ENUM(TSkinFillMode, fmDefault, fmNone, fmStretch, fmCenter, fmTile, fmHCenterTile, fmVCenterTile)
// tmNone: opaque; tmMask: one colour is transparent; tmAlpha: the per-pixel alpha of a 32-bit image.
LX_ENUM(TSkinTransparentMode, tmNone, tmMask, tmAlpha)
// What a state draws: its image, or a shape with its pen and brush.
LX_ENUM(TSkinShapeType, sstImage, sstBox, sstRoundRect, sstEllipse, sstHorzLine, sstVertLine)
// sssOffset: one shadow; sssDouble: a far shadow under a near one.
LX_ENUM(TSkinShadowStyle, sssNone, sssOffset, sssDouble)
// What a form keeps when its frame changes: its client size or its window size.
LX_ENUM(TKeepingSizeType, kstUndefine, kstClient, kstWindow)
// Which cells of a nine-grid are drawn: all nine, the eight outer ones, the centre alone (stretched over the whole
// rectangle), one column or one row of three. The side columns and rows are drawn at the matching edge of the
// rectangle; the middle ones span it.
LX_ENUM(TSkinDrawPart, dpAll, dpBorder, dpCenter, dpLeftColumn, dpMiddleColumn, dpRightColumn, dpTopRow, dpMiddleRow,
        dpBottomRow)
// The region a skinned window is cut to; fstAuto follows the transparent pixels of the frame image.
LX_ENUM(TControlShapeType, fstNormal, fstRect, fstRoundRect, fstEllipse, fstAuto)

// Where a control sits in its parent: 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right, 4 left edge,
// 5 top edge, 6 right edge, 7 bottom edge, 8 all sides; 9 (and any other value) places nothing. A byte, because
// skins may give any number.
using TSkinRelPos = std::uint8_t;
inline constexpr TSkinRelPos kSkinRelPosNone = 9;

// The state numbers: a state's index in its part's list.
inline constexpr int siNormal = 0;
inline constexpr int siHot = 1;  // mouse over
inline constexpr int siPressed = 2;
inline constexpr int siDisabled = 3;
inline constexpr int siExtra = 4;  // chosen by the fourth flag of a part's GetState

}  // namespace lx
