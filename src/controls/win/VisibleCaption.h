#pragma once
// Bounding a caption to what its control can show, with the canvas's font, before it is measured or drawn: a caption
// of millions of characters would otherwise cost the text layout of all of them on every paint.

#include <cstdint>
#include <string>

#include "ui/Geometry.h"
#include "ui/win/Canvas.h"

namespace lx {

// The side of a control that grows with its caption (a label that sizes itself) is bounded by this many pixels, more
// than any screen shows.
inline constexpr std::int32_t kMaxCaptionExtent = 8192;

// The start of the caption that holds everything a rectangle of `size` shows when the caption is drawn with the
// canvas's font, wrapped at words when `wrap` (VisibleText of TextFitting.h); the caption itself when all of it
// can be seen.
std::u16string VisibleCaption(TCanvas& canvas, const std::u16string& caption, TSize size, bool wrap);

}  // namespace lx
