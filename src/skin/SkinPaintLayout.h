#pragma once
// Where the pieces of a skin state land when it is drawn: the cells of a nine-grid (with the margins shrunk when the
// target is smaller than they are), a centred image, tiles, the columns or rows of a centre-tiled image, the offset
// shadows under a state and the outline of a drawn box. Plain computation: the Win32 painter blits what these give.

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "imaging/NineGridRegion.h"
#include "rtl/IntegerIdents.h"
#include "skin/SkinTypes.h"
#include "ui/Geometry.h"

namespace lx {

class TSkinFrames;
class TSkinShadow;

// One cell of a nine-grid: where it lands, relative to the destination rectangle's top-left corner, and the pixels
// it takes, relative to the source rectangle's. Neither is empty.
struct TNineGridCell {
    TRect Dest;
    TRect Source;

    // Where the cell lands in the destination rectangle `dest`, and the pixels it takes from the source rectangle.
    TRect DestIn(const TRect& dest) const;
    TRect SourceIn(const TRect& source) const;
};

struct TNineGridLayout {
    // One stretch of the whole source over the whole destination: all cells asked for and no source margins, so
    // the destination margins play no part.
    bool Simple = false;
    // The cells to draw, in drawing order: the corners (top-left, top-right, bottom-left, bottom-right), then the
    // centre and the top, left, right and bottom edges, so the later ones show where cells overlap.
    std::array<TNineGridCell, 9> Cells{};
    int Count = 0;

    std::span<const TNineGridCell> Drawn() const { return {Cells.data(), static_cast<std::size_t>(Count)}; }
};

// The cells of a source of `source` size with its margins drawn into a destination of `dest` size with its margins.
// The part asked for picks the cells; a side column or row is drawn at the matching edge of the destination. When
// the destination is narrower (or lower) than its margins, and the part spans that direction, both pairs of margins
// shrink in proportion (each by its share, rounded to the nearest with halves to even) and the middle takes no room;
// a source pixel is then given back to the first margin when the source margins leave room in the destination.
// Cells never take pixels outside the source. Negative margins count as 0. No cells for an empty destination or
// source.
TNineGridLayout LayoutNineGrid(TSize dest, TSize source, const TNineGridMargins& sourceMargins,
                               const TNineGridMargins& destMargins, TSkinDrawPart part);

// The source pixel a nearest-pixel stretch from sourceSize to destSize pixels takes for destination pixel `index`:
// the one under the destination pixel's centre.
int NearestSourcePixel(int index, int destSize, int sourceSize);

// Where an image of width x height is drawn to sit in the middle of r: at the centre (a half pixel rounded to the
// even side) when it fits, else r shrunk by a pixel on every side, or nothing when skipIfLarger.
std::optional<TRect> CenteredImageRect(const TRect& r, int width, int height, bool skipIfLarger);

// Tiles of one size laid from the top-left corner of a rectangle, row by row; the last column and row reach past
// the rectangle by up to one tile.
struct TTileGrid {
    TRect Area;
    int TileWidth = 0;
    int TileHeight = 0;
    int Columns = 0;
    int Rows = 0;

    TRect Tile(int column, int row) const;
    // The columns and rows whose tiles meet `visible` (half-open ranges), so that a paint of a small area does not
    // draw every tile of a large one.
    struct TRange {
        int FirstColumn = 0, EndColumn = 0, FirstRow = 0, EndRow = 0;
    };
    TRange VisibleRange(const TRect& visible) const;
};

// The tiles of width x height over r: (r width div width + 1) columns and (r height div height + 1) rows. None
// when r is empty or the tile has no area.
TTileGrid LayoutTiles(const TRect& r, int width, int height);

// One drawing of an image's cells into a rectangle, as a centre-tiled image is made of.
struct TSkinDrawCall {
    TRect Rect;
    TSkinDrawPart Part = dpAll;
};

// A centre-tiled image: its first side column (or row) over the whole rectangle, its middle column (row) repeated
// at its own size from the first destination margin on, and its last side column (row) over the whole rectangle,
// drawn last so that it covers whatever the last tile drew under it.
struct TCenterTiles {
    TSkinDrawCall First;
    TSkinDrawCall Last;
    bool Horizontal = true;
    TRect Area;
    int Start = 0;     // offset of the first middle tile from the area's left (top) edge
    int TileSize = 0;  // width (height) of a middle tile: the image's middle
    int Count = 0;     // middle tiles; none when the image's middle has no size

    // Middle tile `index` (0..Count-1), drawn with its middle column (row).
    TSkinDrawCall Tile(int index) const;
};

// Across: tiles of the image's middle width (imageWidth less the source left and right margins), as many as fit
// between the destination margins plus one.
TCenterTiles LayoutHCenterTiles(const TRect& r, int imageWidth, const TNineGridMargins& sourceMargins,
                                const TNineGridMargins& destMargins);
// Downwards, the same with the top and bottom margins.
TCenterTiles LayoutVCenterTiles(const TRect& r, int imageHeight, const TNineGridMargins& sourceMargins,
                                const TNineGridMargins& destMargins);

// One offset shadow: the state's shape drawn in one colour, moved by (DX, DY), with the box grown to include its
// right (bottom) edge only when the shadow does not lie on that side.
struct TShadowPass {
    int DX = 0;
    int DY = 0;
    TColor Color = clNone;
    bool GrowX = true;
    bool GrowY = true;
};

struct TShadowPlan {
    std::array<TShadowPass, 2> Passes{};
    int Count = 0;
    // How the state itself grows its box: as the last shadow drawn did, or fully without shadows.
    bool GrowX = true;
    bool GrowY = true;

    std::span<const TShadowPass> Drawn() const { return {Passes.data(), static_cast<std::size_t>(Count)}; }
};

// The shadows of a state, in drawing order: a double shadow's far one first, then the near one.
TShadowPlan PlanShadows(const TSkinShadow& shadow);

// The rectangle a box, rounded rectangle or ellipse is drawn over: r, reaching one pixel further right and down
// where it grows (the platform's shape calls leave out the right and bottom edges).
TRect ShapeBounds(const TRect& r, bool growX, bool growY);

// A line from one point up to, but excluding, the other, as the platform draws lines.
struct TLineSegment {
    TPoint From;
    TPoint To;
};

// The outlines of the sides set in `frames` along the inside of r: left (upwards), top, right, bottom (leftwards),
// in that order. `lines` must hold four.
int FrameSideLines(const TRect& r, const TSkinFrames& frames, std::span<TLineSegment, 4> lines);

}  // namespace lx
