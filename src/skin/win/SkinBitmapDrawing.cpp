/*
 * Cuts the destination into nine-grid cells, opens the source pixels once for all of them and
 * passes both to the keyed, alpha or opaque drawer. Margins and drawPart shape only the layout.
 * The transparency mode decides how the pixels are opened and which drawer runs.
 */
#include "skin/win/SkinBitmapDrawing.h"

#include <span>

#include "skin/SkinPaintLayout.h"
#include "skin/win/SkinAlphaCells.h"
#include "skin/win/SkinKeyedCells.h"
#include "skin/win/SkinSourcePixels.h"
#include "ui/win/GdiObjects.h"

namespace lx {

namespace {

bool DrawOpaqueCells(HDC dest, const TRect& destRect, const TSourcePixels& source,
                     std::span<const TNineGridCell> cells) {
    bool drawn = true;
    // The stretch stands left of &&, so after one cell fails the remaining cells are still drawn.
    for (const TNineGridCell& cell : cells)
        drawn = source.StretchTo(dest, cell.DestIn(destRect), cell.Source, SRCCOPY) && drawn;
    return drawn;
}

}  // namespace

bool DrawSkinBitmap(HDC dc, const TRect& destRect, TBitmap* bitmap, const TRect& sourceRect,
                    const TNineGridMargins& sourceMargins, const TNineGridMargins& destMargins,
                    TSkinTransparentMode transparency, COLORREF key, TSkinDrawPart drawPart,
                    const std::optional<TRect>& clip) {
    if (!dc || !bitmap || bitmap->Empty()) return false;
    const TNineGridLayout layout =
        LayoutNineGrid({destRect.Width(), destRect.Height()}, {sourceRect.Width(), sourceRect.Height()}, sourceMargins,
                       destMargins, drawPart);
    if (layout.Count == 0) return false;
    const TSourcePixels source(*bitmap, sourceRect, transparency == tmAlpha);
    if (!source.Ready()) return false;

    // Set before the context is saved, so the mode outlasts the call with or without a clip.
    SetStretchBltMode(dc, COLORONCOLOR);
    // Declared outside the if, so that the clip still holds while the cells are drawn.
    std::optional<TSavedDC> saved;
    if (clip) {
        saved.emplace(dc);
        IntersectClipRect(dc, clip->Left, clip->Top, clip->Right, clip->Bottom);
    }
    switch (transparency) {
        case tmMask:
            return DrawKeyedCells(dc, destRect, source, sourceRect.Width(), sourceRect.Height(), key, layout.Drawn());
        case tmAlpha:
            return DrawAlphaCells(dc, destRect, source, layout.Drawn());
        default:
            return DrawOpaqueCells(dc, destRect, source, layout.Drawn());
    }
}

}  // namespace lx
