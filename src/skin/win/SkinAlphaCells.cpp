#include "skin/win/SkinAlphaCells.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "imaging/ColorBlend.h"
#include "skin/win/SkinPixelSurfaces.h"

namespace lx {

namespace {

// What a stretched cell's rows are gathered into, kept from cell to cell.
struct TGatherRows {
    std::vector<int> Columns;  // the source column of each destination column shown
    std::vector<TPixel> Row;   // the source row last gathered
};

// Blends a cell over the target, whose pixel `at` is the destination rectangle's top-left corner, leaving out what
// lies outside `visible`. A stretched cell takes the nearest source pixel, as the blits of the other modes do; a
// source row repeated downwards is gathered once.
void BlendCell(const TPixelRows& target, const TRect& visible, TPoint at, const TSourcePixels& source,
               const TNineGridCell& cell, TGatherRows& gather) {
    const TRect to = cell.DestIn(Bounds(at.X, at.Y, 0, 0));
    const TRect& from = cell.Source;
    TRect shown;
    if (!IntersectRect(shown, to, visible)) return;
    const int count = shown.Width();
    const bool sameWidth = to.Width() == from.Width();
    if (!sameWidth) {
        gather.Columns.resize(static_cast<std::size_t>(count));
        gather.Row.resize(static_cast<std::size_t>(count));
        for (int x = 0; x < count; ++x)
            gather.Columns[static_cast<std::size_t>(x)] =
                from.Left + NearestSourcePixel(shown.Left + x - to.Left, to.Width(), from.Width());
    }
    int gathered = -1;
    for (int y = shown.Top; y < shown.Bottom; ++y) {
        const int sourceY = from.Top + NearestSourcePixel(y - to.Top, to.Height(), from.Height());
        const std::uint32_t* sourceRow = source.Row32(sourceY);
        std::uint32_t* destRow = target.Row(y) + shown.Left;
        if (sameWidth) {
            BlendRow(sourceRow + from.Left + (shown.Left - to.Left), destRow, count);
            continue;
        }
        if (sourceY != gathered) {
            for (int x = 0; x < count; ++x)
                gather.Row[static_cast<std::size_t>(x)] = sourceRow[gather.Columns[static_cast<std::size_t>(x)]];
            gathered = sourceY;
        }
        BlendRow(gather.Row.data(), destRow, count);
    }
}

}  // namespace

bool DrawAlphaCells(HDC dest, const TRect& destRect, const TSourcePixels& source,
                    std::span<const TNineGridCell> cells) {
    TGatherRows gather;
    if (const std::optional<TDirectTarget> direct = DirectTarget(dest)) {
        const TPoint at{destRect.Left + direct->Offset.X, destRect.Top + direct->Offset.Y};
        for (const TNineGridCell& cell : cells) BlendCell(direct->Pixels, direct->Visible, at, source, cell, gather);
        return true;
    }
    const int width = destRect.Width(), height = destRect.Height();
    const TSurface32 work(width, height);
    if (!work.Ready()) return false;
    if (!BitBlt(work.DC(), 0, 0, width, height, dest, destRect.Left, destRect.Top, SRCCOPY)) return false;
    GdiFlush();
    for (const TNineGridCell& cell : cells)
        BlendCell(work.Pixels(), Rect(0, 0, width, height), {0, 0}, source, cell, gather);
    return BitBlt(dest, destRect.Left, destRect.Top, width, height, work.DC(), 0, 0, SRCCOPY) != FALSE;
}

}  // namespace lx
