/*
 * Computes where the pieces of a skin image, its tiles, shadows and frame lines go, and leaves the
 * drawing to its callers. LayoutNineGrid is the centre of it: it describes each direction as a
 * TGridAxis, shrinks margins that do not fit, then lists the cells the requested part draws. The
 * centre tile plans pair rectangles with the same part values that LayoutNineGrid takes.
 * Coordinates are summed in 64 bits and clamped when a rectangle is built.
 */
#include "skin/SkinPaintLayout.h"

#include <algorithm>
#include <limits>

#include "skin/SkinValues.h"

namespace lx {

namespace {

using i64 = std::int64_t;

std::int32_t Clamp32(i64 value) {
    return static_cast<std::int32_t>(
        std::clamp<i64>(value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Takes a position and a size, not four edges. Each edge is clamped by itself, so a rectangle that
// passes the int range is cut short there.
TRect RectOf(i64 left, i64 top, i64 width, i64 height) {
    return {Clamp32(left), Clamp32(top), Clamp32(left + width), Clamp32(top + height)};
}

i64 NonNegative(std::int32_t value) {
    return value < 0 ? 0 : value;
}

// Floor division for a positive divisor.
i64 FloorDiv(i64 value, i64 divisor) {
    // Division truncates towards zero, so a negative value with a remainder needs one less: -5 by
    // 4 gives -1, corrected to -2.
    const i64 quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

// One direction of a nine-grid: the source margins and middle, and the destination margins and middle.
struct TGridAxis {
    i64 SourceFirst, SourceLast, SourceMiddle;
    i64 DestFirst, DestLast, DestMiddle;
};

// The source middle stops at zero, but the destination middle may go negative, which is the
// shortfall ShrinkToFit looks for. A source of 20 drawn into 8 pixels, with margins of 5
// throughout, gives middles of 10 and -2.
TGridAxis MakeAxis(i64 sourceSize, i64 sourceFirst, i64 sourceLast, i64 destSize, i64 destFirst, i64 destLast) {
    return {sourceFirst, sourceLast, std::max<i64>(0, sourceSize - sourceFirst - sourceLast),
            destFirst,   destLast,   destSize - destFirst - destLast};
}

i64 RoundedShare(i64 margin, double ratio) {
    // A half goes to the even side: a margin of 5 at ratio 0.5 gives up 2, not 3.
    return static_cast<i64>(RoundHalfEven(static_cast<double>(margin) * ratio));
}

// A destination smaller than its margins: each margin gives up its share of the shortfall, the source middle
// takes the pixels the source margins no longer cover, and the destination middle takes no room. When the source
// margins still leave room in the destination, the first margins get a pixel back.
void ShrinkToFit(TGridAxis& axis, i64 destSize) {
    if (axis.DestMiddle >= 0 || axis.DestFirst + axis.DestLast <= 0) return;
    // Margins of 5 and 5 in 8 pixels lack 2, a ratio of 0.2, so each gives up 1 and becomes 4. The
    // second test above also keeps this divisor above zero.
    const double ratio = static_cast<double>(-axis.DestMiddle) / static_cast<double>(axis.DestFirst + axis.DestLast);
    axis.SourceFirst -= RoundedShare(axis.SourceFirst, ratio);
    axis.SourceLast -= RoundedShare(axis.SourceLast, ratio);
    // DestMiddle is still negative here, so this adds to the source middle; it has to run before
    // DestMiddle is cleared.
    axis.SourceMiddle -= axis.DestMiddle;
    axis.DestFirst -= RoundedShare(axis.DestFirst, ratio);
    axis.DestLast -= RoundedShare(axis.DestLast, ratio);
    axis.DestMiddle = 0;
    // In 7 pixels, margins of 5 and 5 lack 3 and each gives up 1.5, rounded to 2. That leaves 3
    // and 3 with one pixel uncovered, so the first margin becomes 4.
    if (destSize - axis.SourceFirst - axis.SourceLast > 0) {
        ++axis.SourceFirst;
        ++axis.DestFirst;
    }
}

// Only parts holding both the left and the right margin compete for the width. A single side
// column keeps its full margin, even in a destination narrower than both margins together.
bool SpansAcross(TSkinDrawPart part) {
    return part == dpAll || part == dpBorder || part == dpTopRow || part == dpMiddleRow || part == dpBottomRow;
}

bool SpansDown(TSkinDrawPart part) {
    return part == dpAll || part == dpBorder || part == dpLeftColumn || part == dpMiddleColumn || part == dpRightColumn;
}

// The values index kCellParts, so a cell added or moved here must be added or moved there as well.
enum TCell { cTopLeft, cTopRight, cBottomLeft, cBottomRight, cCentre, cTop, cLeft, cRight, cBottom };

// The parts that draw each cell, as bits of TSkinDrawPart values.
constexpr unsigned Parts(std::initializer_list<TSkinDrawPart> parts) {
    unsigned bits = 0;
    for (TSkinDrawPart part : parts) bits |= 1u << part;
    return bits;
}
constexpr unsigned kCellParts[] = {
    Parts({dpAll, dpBorder, dpLeftColumn, dpTopRow}),       // top-left
    Parts({dpAll, dpBorder, dpRightColumn, dpTopRow}),      // top-right
    Parts({dpAll, dpBorder, dpLeftColumn, dpBottomRow}),    // bottom-left
    Parts({dpAll, dpBorder, dpRightColumn, dpBottomRow}),   // bottom-right
    Parts({dpAll, dpCenter, dpMiddleColumn, dpMiddleRow}),  // centre
    Parts({dpAll, dpBorder, dpMiddleColumn, dpTopRow}),     // top edge
    Parts({dpAll, dpBorder, dpLeftColumn, dpMiddleRow}),    // left edge
    Parts({dpAll, dpBorder, dpRightColumn, dpMiddleRow}),   // right edge
    Parts({dpAll, dpBorder, dpMiddleColumn, dpBottomRow}),  // bottom edge
};

bool Draws(TSkinDrawPart part, TCell cell) {
    // The range test turns away values outside the nine named parts before they are used as a
    // shift count.
    return part < 9 && (kCellParts[cell] >> part & 1u) != 0;
}

}  // namespace

TRect TNineGridCell::DestIn(const TRect& dest) const {
    // Cells are laid out from 0, 0, so one layout can be placed at several destinations of the
    // same size.
    return RectOf(i64(dest.Left) + Dest.Left, i64(dest.Top) + Dest.Top, Dest.Width(), Dest.Height());
}

TRect TNineGridCell::SourceIn(const TRect& source) const {
    return RectOf(i64(source.Left) + Source.Left, i64(source.Top) + Source.Top, Source.Width(), Source.Height());
}

TNineGridLayout LayoutNineGrid(TSize dest, TSize source, const TNineGridMargins& sourceMargins,
                               const TNineGridMargins& destMargins, TSkinDrawPart part) {
    TNineGridLayout layout;
    const i64 width = dest.cx, height = dest.cy;
    // An empty destination or source gives a layout without cells. Past this point the sizes are
    // positive.
    if (width <= 0 || height <= 0 || source.cx <= 0 || source.cy <= 0) return layout;

    TGridAxis across = MakeAxis(source.cx, NonNegative(sourceMargins.Left), NonNegative(sourceMargins.Right), width,
                                NonNegative(destMargins.Left), NonNegative(destMargins.Right));
    TGridAxis down = MakeAxis(source.cy, NonNegative(sourceMargins.Top), NonNegative(sourceMargins.Bottom), height,
                              NonNegative(destMargins.Top), NonNegative(destMargins.Bottom));

    // Without source margins there are no borders to protect, so the whole image stretches as one
    // cell, whatever the destination margins say. Other parts go the long way, as they draw only
    // some of the cells.
    if (part == dpAll && across.SourceFirst == 0 && across.SourceLast == 0 && down.SourceFirst == 0 &&
        down.SourceLast == 0) {
        layout.Simple = true;
        layout.Cells[0] = {RectOf(0, 0, width, height), RectOf(0, 0, source.cx, source.cy)};
        layout.Count = 1;
        return layout;
    }

    // Shrinking must come before the values are copied out below, as the copies do not follow
    // later changes to the axes.
    if (SpansAcross(part)) ShrinkToFit(across, width);
    if (SpansDown(part)) ShrinkToFit(down, height);

    // In these names 1 stands for the source and 2 for the destination.
    const i64 l1 = across.SourceFirst, r1 = across.SourceLast, t1 = down.SourceFirst, b1 = down.SourceLast;
    const i64 l2 = across.DestFirst, r2 = across.DestLast, t2 = down.DestFirst, b2 = down.DestLast;
    const i64 cw = across.SourceMiddle, ch = down.SourceMiddle;

    // The work rectangle: a side column or row lies at its edge of the destination.
    i64 left = 0, top = 0, right = width, bottom = height;
    if (part == dpLeftColumn) right = l2;
    if (part == dpRightColumn) left = width - r2;
    if (part == dpTopRow) bottom = t2;
    if (part == dpBottomRow) top = height - b2;

    const bool leftCorner = Draws(part, cTopLeft) || Draws(part, cBottomLeft);
    const bool rightCorner = Draws(part, cTopRight) || Draws(part, cBottomRight);
    const bool topCorner = Draws(part, cTopLeft) || Draws(part, cTopRight);
    const bool bottomCorner = Draws(part, cBottomLeft) || Draws(part, cBottomRight);
    // These four are the room the middle cells leave at each end. A middle row has no corners but
    // does draw its left and right cells, so it is named separately; without that the centre would
    // start on top of them. The centre drawn alone leaves no room and fills the whole destination.
    const i64 f = (leftCorner || part == dpMiddleRow) ? l2 : 0;
    const i64 l = (rightCorner || part == dpMiddleRow) ? r2 : 0;
    const i64 e = (topCorner || part == dpMiddleColumn) ? t2 : 0;
    const i64 o = (bottomCorner || part == dpMiddleColumn) ? b2 : 0;
    const i64 dw = std::max<i64>(0, width - f - l);
    const i64 dh = std::max<i64>(0, height - e - o);

    // The last source column and row start after the middle, but never so far that they would take pixels from
    // beyond the source: after a shrink whose rounding kept more margin than the middle gave up, the middle alone
    // would push them out.
    const i64 sx = std::min(cw + l1, i64(source.cx) - r1);
    const i64 sy = std::min(ch + t1, i64(source.cy) - b1);

    struct TCellPlace {
        TCell Cell;
        TRect Dest;
        TRect Source;
    };
    const TCellPlace places[] = {
        {cTopLeft, RectOf(left, top, l2, t2), RectOf(0, 0, l1, t1)},
        {cTopRight, RectOf(right - r2, top, r2, t2), RectOf(sx, 0, r1, t1)},
        {cBottomLeft, RectOf(left, bottom - b2, l2, b2), RectOf(0, sy, l1, b1)},
        {cBottomRight, RectOf(right - r2, bottom - b2, r2, b2), RectOf(sx, sy, r1, b1)},
        {cCentre, RectOf(left + f, top + e, dw, dh), RectOf(l1, t1, cw, ch)},
        {cTop, RectOf(left + f, top, dw, t2), RectOf(l1, 0, cw, t1)},
        {cLeft, RectOf(left, top + e, l2, dh), RectOf(0, t1, l1, ch)},
        {cRight, RectOf(right - r2, top + e, r2, dh), RectOf(sx, t1, r1, ch)},
        {cBottom, RectOf(left + f, bottom - b2, dw, b2), RectOf(l1, sy, cw, b1)},
    };
    const TRect wholeSource = Rect(0, 0, source.cx, source.cy);
    for (const TCellPlace& place : places) {
        // Cells left out leave no gap, so an index into Cells is a running number and not a TCell
        // value.
        if (!Draws(part, place.Cell) || IsRectEmpty(place.Dest)) continue;
        TRect sourceCell;
        // Source margins larger than the image reach past it. The source cell is cut to the image
        // while its destination keeps its size, so the remaining pixels stretch over it.
        if (!IntersectRect(sourceCell, place.Source, wholeSource)) continue;
        layout.Cells[static_cast<std::size_t>(layout.Count++)] = {place.Dest, sourceCell};
    }
    return layout;
}

int NearestSourcePixel(int index, int destSize, int sourceSize) {
    if (destSize <= 0) return 0;
    // Samples at the centre of the destination pixel, (index + 0.5) * sourceSize / destSize, with
    // both sides doubled to stay in whole numbers. Four pixels from two take 0, 0, 1, 1; two from
    // four take 1 and 3. An index within the destination stays within the source.
    return static_cast<int>((2 * i64(index) + 1) * sourceSize / (2 * i64(destSize)));
}

std::optional<TRect> CenteredImageRect(const TRect& r, int width, int height, bool skipIfLarger) {
    const i64 spareX = i64(r.Width()) - width, spareY = i64(r.Height()) - height;
    if (spareX >= 0 && spareY >= 0) {
        // Half the spare room, a half pixel rounded to the even side.
        const auto half = [](i64 spare) { return spare / 2 + ((spare % 2 != 0 && (spare / 2) % 2 != 0) ? 1 : 0); };
        // Spare room of 3 and of 5 both move the image in by 2.
        return RectOf(r.Left + half(spareX), r.Top + half(spareY), width, height);
    }
    if (skipIfLarger) return std::nullopt;
    // An image too large in either direction gets the rectangle less one pixel on each side, so it
    // is scaled in both directions without keeping its proportions.
    TRect shrunk = r;
    InflateRect(shrunk, -1, -1);
    return shrunk;
}

TRect TTileGrid::Tile(int column, int row) const {
    return RectOf(Area.Left + i64(column) * TileWidth, Area.Top + i64(row) * TileHeight, TileWidth, TileHeight);
}

TTileGrid::TRange TTileGrid::VisibleRange(const TRect& visible) const {
    TRange range;
    // LayoutTiles sets the counts only for a positive tile size, so testing them first keeps the
    // divisions below from meeting a zero size.
    if (Columns <= 0 || Rows <= 0 || IsRectEmpty(visible)) return range;
    // The end is exclusive and rounded up, so a partly visible tile counts: with tiles of 10 from
    // 0, a visible 15 to 30 gives first 1 and end 3. Floor division matters when the visible part
    // begins before the area, where the difference is negative.
    const auto span = [](i64 origin, i64 size, int count, i64 from, i64 to, int& first, int& end) {
        first = static_cast<int>(std::clamp<i64>(FloorDiv(from - origin, size), 0, count));
        end = static_cast<int>(std::clamp<i64>(FloorDiv(to - origin + size - 1, size), 0, count));
        if (end < first) end = first;
    };
    span(Area.Left, TileWidth, Columns, visible.Left, visible.Right, range.FirstColumn, range.EndColumn);
    span(Area.Top, TileHeight, Rows, visible.Top, visible.Bottom, range.FirstRow, range.EndRow);
    return range;
}

TTileGrid LayoutTiles(const TRect& r, int width, int height) {
    TTileGrid grid;
    grid.Area = r;
    grid.TileWidth = width;
    grid.TileHeight = height;
    if (IsRectEmpty(r) || width <= 0 || height <= 0) return grid;
    // One more than fits whole covers the remainder: 105 in tiles of 50 gives 3. An exact 100
    // gives 3 as well, the last starting right at the edge.
    grid.Columns = static_cast<int>(i64(r.Width()) / width + 1);
    grid.Rows = static_cast<int>(i64(r.Height()) / height + 1);
    return grid;
}

TSkinDrawCall TCenterTiles::Tile(int index) const {
    const i64 start = (Horizontal ? Area.Left : Area.Top) + i64(Start) + i64(index) * TileSize;
    // A tile spans the full height and is drawn as a middle column, so the image's top and bottom
    // margins still apply within it.
    if (Horizontal) return {RectOf(start, Area.Top, TileSize, Area.Height()), dpMiddleColumn};
    return {RectOf(Area.Left, start, Area.Width(), TileSize), dpMiddleRow};
}

namespace {

// The tiles of a centre-tiled image in one direction: the image's middle (size less its source margins) repeated
// over the rectangle's length less its destination margins, one more than fit whole.
TCenterTiles LayoutCenterTiles(const TRect& r, bool horizontal, i64 imageSize, i64 sourceFirst, i64 sourceLast,
                               i64 destFirst, i64 destLast) {
    TCenterTiles tiles;
    tiles.Horizontal = horizontal;
    tiles.Area = r;
    // Both ends carry the whole rectangle, because LayoutNineGrid finds the edge strip of a side
    // part itself.
    tiles.First = {r, horizontal ? dpLeftColumn : dpTopRow};
    tiles.Last = {r, horizontal ? dpRightColumn : dpBottomRow};
    const i64 tileSize = imageSize - sourceFirst - sourceLast;
    tiles.Start = Clamp32(destFirst);
    tiles.TileSize = Clamp32(tileSize);
    if (tileSize <= 0) return tiles;  // no middle to repeat
    const i64 length = horizontal ? r.Width() : r.Height();
    const i64 whole = (length - destFirst - destLast) / tileSize;  // truncated, as the tiles start at the margin
    // A length of 100 with margins of 10 and tiles of 30 fits 2 whole, so 3 are made, at 10, 40
    // and 70, the last reaching over the far margin. A shortfall smaller than one tile truncates
    // to 0 and still gives one tile.
    tiles.Count = whole < 0 ? 0 : Clamp32(whole + 1);
    return tiles;
}

}  // namespace

TCenterTiles LayoutHCenterTiles(const TRect& r, int imageWidth, const TNineGridMargins& sourceMargins,
                                const TNineGridMargins& destMargins) {
    return LayoutCenterTiles(r, true, imageWidth, NonNegative(sourceMargins.Left), NonNegative(sourceMargins.Right),
                             NonNegative(destMargins.Left), NonNegative(destMargins.Right));
}

TCenterTiles LayoutVCenterTiles(const TRect& r, int imageHeight, const TNineGridMargins& sourceMargins,
                                const TNineGridMargins& destMargins) {
    return LayoutCenterTiles(r, false, imageHeight, NonNegative(sourceMargins.Top), NonNegative(sourceMargins.Bottom),
                             NonNegative(destMargins.Top), NonNegative(destMargins.Bottom));
}

TShadowPlan PlanShadows(const TSkinShadow& shadow) {
    TShadowPlan plan;
    if (!shadow.IsSet()) return plan;
    const auto add = [&plan](int dx, int dy, TColor color) {
        // The plan's own flags are overwritten by each pass, so they end up as those of the near
        // shadow, which is added last.
        plan.GrowX = dx <= 0;
        plan.GrowY = dy <= 0;
        plan.Passes[static_cast<std::size_t>(plan.Count++)] = {dx, dy, color, plan.GrowX, plan.GrowY};
    };
    // The far shadow goes first, so passes drawn in order put the near one on top. A double shadow
    // without a far offset becomes a single pass.
    if (shadow.Style() == sssDouble && (shadow.X2() != 0 || shadow.Y2() != 0))
        add(shadow.X2(), shadow.Y2(), shadow.Color2());
    add(shadow.X(), shadow.Y(), shadow.Color());  // set: the near offset is not zero
    return plan;
}

TRect ShapeBounds(const TRect& r, bool growX, bool growY) {
    return {r.Left, r.Top, Clamp32(i64(r.Right) + (growX ? 1 : 0)), Clamp32(i64(r.Bottom) + (growY ? 1 : 0))};
}

// Each line ends one pixel beyond its last wanted one, for drawing that leaves out the end point,
// as GDI's LineTo does: in a 10 by 10 rectangle at 0, 0 the left side runs from 0, 9 to 0, -1.
// Lines are packed from the front, and only the returned number of entries is written.
int FrameSideLines(const TRect& r, const TSkinFrames& frames, std::span<TLineSegment, 4> lines) {
    int count = 0;
    if (frames.Left()) lines[count++] = {{r.Left, r.Bottom - 1}, {r.Left, r.Top - 1}};
    if (frames.Top()) lines[count++] = {{r.Left, r.Top}, {r.Right, r.Top}};
    if (frames.Right()) lines[count++] = {{r.Right - 1, r.Top}, {r.Right - 1, r.Bottom}};
    if (frames.Bottom()) lines[count++] = {{r.Right - 1, r.Bottom - 1}, {r.Left - 1, r.Bottom - 1}};
    return count;
}

}  // namespace lx
