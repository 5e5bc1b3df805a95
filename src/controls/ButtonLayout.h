#pragma once
// Where a skinned button puts its glyph and its caption: beside each other (glyph left or right of the caption) or
// stacked (glyph above or below), aligned to the button's edges or centred, moved by the press offset.

#include <cstdint>

#include "rtl/TypeInfo.h"
#include "ui/ControlTypes.h"
#include "ui/Geometry.h"

namespace lx {

LX_ENUM(TLxButtonLayout, blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom)

struct TButtonContent {
    TSize Button;   // the button's width and height
    TSize Glyph;    // 0 x 0 without a glyph
    TSize Caption;  // 0 x 0 for an empty caption
    std::int32_t Spacing = 4;
    std::int32_t Margin = 4;
    std::int32_t PressOffset = 0;  // the button's DownOffset while it looks pressed, else 0
    TLxButtonLayout Layout = blGlyphLeft;
    TAlignment Alignment = taCenter;
    TVerticalAlignment VerticalAlignment = taVerticalCenter;
};

struct TButtonContentPlaces {
    TPoint Glyph;
    TPoint Caption;

    bool operator==(const TButtonContentPlaces&) const = default;
};

// The top-left corners of glyph and caption. Spacing counts only when there is both a caption and a glyph; an
// alignment outside its range leaves its coordinates at 0, as a stored byte may hold any value.
TButtonContentPlaces PlaceButtonContent(const TButtonContent& content);

}  // namespace lx
