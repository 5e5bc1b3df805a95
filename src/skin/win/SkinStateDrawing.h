#pragma once
// Drawing skin states: a state's image as a nine-grid, stretched, centred or tiled, in grey for the derived disabled
// look, one frame of its animation strip, its drawn shape, and its offset shadows; the state's bitmap after its
// one-time checks; and window regions from a state's image.

#include <optional>

#include "foundation/win/Win32.h"
#include "skin/SkinItemState.h"
#include "skin/SkinTypes.h"
#include "ui/Geometry.h"
#include "ui/win/Bitmap.h"
#include "ui/win/Canvas.h"
#include "ui/win/GdiObjects.h"

namespace lx {

// The skin bitmap a state draws from, after the state's one-time preparation: a rectangle that does not lie inside
// the bitmap is emptied (so the state draws nothing from then on), and unless the part is drawn with alpha the
// pixels of the state's frames are made opaque in a 32-bit bitmap. Null for no state or no image.
TBitmap* GetBitmap(TSkinItemState* state);

// Draws the state into rect: its shadows, then its shape or image. frameIndex picks a frame of the animation strip
// (one outside the strip draws the first); drawPart and clip go to each nine-grid drawing. centerOnly (or the part's
// fmCenter) centres the image at its own size; when it does not fit it is stretched into rect less a pixel all round,
// or with skipIfLarger not drawn. Tiled images are cut at rect. False when nothing was drawn.
bool DrawDC(TSkinItemState* state, HDC dc, const TRect& rect, int frameIndex = 0, TSkinDrawPart drawPart = dpAll,
            const std::optional<TRect>& clip = std::nullopt, bool centerOnly = false, bool skipIfLarger = false);
// DrawDC on the canvas's context.
bool Draw(TSkinItemState* state, TCanvas& canvas, const TRect& rect, int frameIndex = 0, TSkinDrawPart drawPart = dpAll,
          const std::optional<TRect>& clip = std::nullopt, bool centerOnly = false, bool skipIfLarger = false);
// Draws the state at its own size with its top-left corner at (x, y).
bool DrawAt(TSkinItemState* state, TCanvas& canvas, int x, int y, int frameIndex = 0, TSkinDrawPart drawPart = dpAll,
            const std::optional<TRect>& clip = std::nullopt);

// A region of width x height from the state's image without its transparent pixels (the key colour, or alpha 0
// when the part is drawn with alpha), stretched as a nine-grid by the state's margins when the size differs from
// the state's. The description is made once and kept by the state. None without a state, rectangle or image.
TGdiObject<HRGN> GetRegion(TSkinItemState* state, int width, int height);

}  // namespace lx
