#pragma once
// Drawing a graphic in its disabled look.

#include "ui/Graphic.h"
#include "ui/win/Canvas.h"

namespace lx {

// A TGPGraphic is drawn with GDI+ through a colour matrix that turns red, green and blue into the same luminance
// (0.299 R + 0.587 G + 0.114 B), alpha unchanged, the whole image into the rectangle. Any other graphic is copied
// into a pf24bit bitmap, grayed (keeping its transparent colour when it is transparent) and stretched into the
// rectangle: a skinned button draws every glyph but icons and metafiles in its disabled look through here, and a
// bitmap glyph left in colour would make a disabled button look enabled. Drawing errors are swallowed: painting
// goes on.
void DrawGraphicGrayed(TCanvas& canvas, TGraphic* graphic, const TRect& rect);

}  // namespace lx
