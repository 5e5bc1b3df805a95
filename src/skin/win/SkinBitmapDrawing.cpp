#include "skin/win/SkinBitmapDrawing.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "imaging/win/ColorBlendDC.h"
#include "skin/SkinPaintLayout.h"
#include "ui/win/GdiObjects.h"

namespace lx {

namespace {

TRect Moved(const TRect& r, const TRect& origin) {
    TRect moved = r;
    OffsetRect(moved, origin.Left, origin.Top);
    return moved;
}

// A 32-bit surface with its own memory context. Rows are stored bottom-up, as in the bitmaps of skins: Wine
// reports a top-down section as bottom-up (a positive height in its DIBSECTION), so memory access to a mix of the
// two would turn one of them upside down.
class TSurface32 {
public:
    TSurface32(int width, int height) : width_(width), height_(height) {
        if (width <= 0 || height <= 0) return;
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        bitmap_.Reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        bits_ = static_cast<std::uint32_t*>(bits);
        if (bitmap_ && bits_ && dc_) selection_.emplace(dc_.Get(), bitmap_.Get());
    }

    bool Ready() const { return selection_ && selection_->Selected(); }
    HDC DC() const { return dc_.Get(); }
    // Row y from the top; drawing through the context must have been flushed (GdiFlush).
    std::uint32_t* Row(int y) const { return bits_ + std::ptrdiff_t(height_ - 1 - y) * width_; }

private:
    int width_, height_;
    TGdiObject<HBITMAP> bitmap_;
    std::uint32_t* bits_ = nullptr;
    TMemoryDC dc_;
    std::optional<TSelectObject> selection_;
};

// The source rectangle prepared for keyed drawing: a monochrome mask, white where the source has the key colour,
// and a copy of the pixels with the key colour made black. ANDing the destination with the mask and ORing the
// copy into it then keeps the destination under key pixels and replaces it everywhere else. Made once per drawing,
// so that every cell is two stretches. Key pixels are found in memory by red, green and blue alone: the platform's
// colour-to-monochrome conversion may count the alpha byte of a 32-bit pixel too.
class TKeyedSource {
public:
    TKeyedSource(HDC source, const TRect& rect, COLORREF key) : picture_(rect.Width(), rect.Height()) {
        const int width = rect.Width(), height = rect.Height();
        if (!picture_.Ready() || !maskDC_) return;
        if (!BitBlt(picture_.DC(), 0, 0, width, height, source, rect.Left, rect.Top, SRCCOPY)) return;
        GdiFlush();
        const std::uint32_t keyPixel = (GetRValue(key) << 16) | (GetGValue(key) << 8) | GetBValue(key);
        // Monochrome rows are padded to 16 bits, the leftmost pixel in the highest bit.
        const std::size_t stride = (std::size_t(width) + 15) / 16 * 2;
        std::vector<std::uint8_t> maskBits(stride * std::size_t(height), 0);
        for (int y = 0; y < height; ++y) {
            std::uint32_t* row = picture_.Row(y);
            for (int x = 0; x < width; ++x) {
                if ((row[x] & 0xFFFFFFu) != keyPixel) continue;
                row[x] = 0;
                maskBits[std::size_t(y) * stride + std::size_t(x) / 8] |= std::uint8_t(0x80u >> (x % 8));
            }
        }
        mask_.Reset(CreateBitmap(width, height, 1, 1, maskBits.data()));
        if (!mask_) return;
        maskSelection_.emplace(maskDC_.Get(), mask_.Get());
        ready_ = maskSelection_->Selected();
    }

    bool Ready() const { return ready_; }

    // Draws a cell of the prepared rectangle (source relative to it) into the destination.
    bool Draw(HDC dest, const TRect& destCell, const TRect& sourceCell) const {
        // Monochrome to colour: 1 bits take the destination's background colour, 0 bits its text colour.
        const COLORREF oldBackground = SetBkColor(dest, RGB(255, 255, 255));
        const COLORREF oldText = SetTextColor(dest, RGB(0, 0, 0));
        const bool drawn = StretchBlt(dest, destCell.Left, destCell.Top, destCell.Width(), destCell.Height(),
                                      maskDC_.Get(), sourceCell.Left, sourceCell.Top, sourceCell.Width(),
                                      sourceCell.Height(), SRCAND) &&
                           StretchBlt(dest, destCell.Left, destCell.Top, destCell.Width(), destCell.Height(),
                                      picture_.DC(), sourceCell.Left, sourceCell.Top, sourceCell.Width(),
                                      sourceCell.Height(), SRCPAINT);
        SetBkColor(dest, oldBackground);
        SetTextColor(dest, oldText);
        return drawn;
    }

private:
    TSurface32 picture_;
    TGdiObject<HBITMAP> mask_;
    TMemoryDC maskDC_;
    std::optional<TSelectObject> maskSelection_;
    bool ready_ = false;
};

bool DrawKeyedCells(HDC dest, const TRect& destRect, HDC source, const TRect& sourceRect, COLORREF key,
                    std::span<const TNineGridCell> cells) {
    const TKeyedSource keyed(source, sourceRect, key);
    if (!keyed.Ready()) return false;
    bool drawn = true;
    for (const TNineGridCell& cell : cells) drawn = keyed.Draw(dest, Moved(cell.Dest, destRect), cell.Source) && drawn;
    return drawn;
}

bool DrawOpaqueCells(HDC dest, const TRect& destRect, HDC source, const TRect& sourceRect,
                     std::span<const TNineGridCell> cells) {
    bool drawn = true;
    for (const TNineGridCell& cell : cells) {
        const TRect to = Moved(cell.Dest, destRect), from = Moved(cell.Source, sourceRect);
        drawn = StretchBlt(dest, to.Left, to.Top, to.Width(), to.Height(), source, from.Left, from.Top, from.Width(),
                           from.Height(), SRCCOPY) &&
                drawn;
    }
    return drawn;
}

// Alpha cells are blended in a 32-bit copy of the destination area, so that the blend routine works on memory
// whatever the destination holds, and the result is copied back once (through the destination's clipping). A cell
// that is stretched is first stretched into a scratch surface the same way the other modes stretch (nearest
// pixel), then blended at its destination size.
bool DrawAlphaCells(HDC dest, const TRect& destRect, HDC source, const TRect& sourceRect,
                    std::span<const TNineGridCell> cells) {
    const int width = destRect.Width(), height = destRect.Height();
    const TSurface32 work(width, height);
    if (!work.Ready()) return false;
    if (!BitBlt(work.DC(), 0, 0, width, height, dest, destRect.Left, destRect.Top, SRCCOPY)) return false;

    int scratchWidth = 0, scratchHeight = 0;
    for (const TNineGridCell& cell : cells) {
        if (cell.Dest.Width() == cell.Source.Width() && cell.Dest.Height() == cell.Source.Height()) continue;
        scratchWidth = std::max(scratchWidth, cell.Dest.Width());
        scratchHeight = std::max(scratchHeight, cell.Dest.Height());
    }
    std::optional<TSurface32> scratch;
    if (scratchWidth > 0) {
        scratch.emplace(scratchWidth, scratchHeight);
        if (!scratch->Ready()) return false;
        SetStretchBltMode(scratch->DC(), COLORONCOLOR);
    }

    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    bool drawn = true;
    for (const TNineGridCell& cell : cells) {
        const TRect to = cell.Dest, from = Moved(cell.Source, sourceRect);
        if (to.Width() == from.Width() && to.Height() == from.Height()) {
            drawn = SoftAlphaBlend(work.DC(), to.Left, to.Top, to.Width(), to.Height(), source, from.Left,
                                   from.Top, from.Width(), from.Height(), blend) &&
                    drawn;
            continue;
        }
        const bool stretched = StretchBlt(scratch->DC(), 0, 0, to.Width(), to.Height(), source, from.Left,
                                          from.Top, from.Width(), from.Height(), SRCCOPY) != FALSE;
        drawn = stretched &&
                SoftAlphaBlend(work.DC(), to.Left, to.Top, to.Width(), to.Height(), scratch->DC(), 0, 0,
                               to.Width(), to.Height(), blend) &&
                drawn;
    }
    return BitBlt(dest, destRect.Left, destRect.Top, width, height, work.DC(), 0, 0, SRCCOPY) && drawn;
}

}  // namespace

bool DrawSkinBitmap(HDC dc, const TRect& destRect, TBitmap* bitmap, const TRect& sourceRect,
                    const TNineGridMargins& sourceMargins, const TNineGridMargins& destMargins,
                    TSkinTransparentMode transparency, COLORREF key, TSkinDrawPart drawPart,
                    const std::optional<TRect>& clip) {
    if (!dc || !bitmap || bitmap->Empty()) return false;
    const TNineGridLayout layout =
        LayoutNineGrid({destRect.Width(), destRect.Height()}, {sourceRect.Width(), sourceRect.Height()},
                       sourceMargins, destMargins, drawPart);
    if (layout.Count == 0) return false;

    TMemoryDC source;
    if (!source) return false;
    const TSelectObject selection(source.Get(), bitmap->Handle());
    if (!selection.Selected()) return false;

    SetStretchBltMode(dc, COLORONCOLOR);
    std::optional<TSavedDC> saved;
    if (clip) {
        saved.emplace(dc);
        IntersectClipRect(dc, clip->Left, clip->Top, clip->Right, clip->Bottom);
    }
    switch (transparency) {
        case tmMask:
            return DrawKeyedCells(dc, destRect, source.Get(), sourceRect, key, layout.Drawn());
        case tmAlpha:
            return DrawAlphaCells(dc, destRect, source.Get(), sourceRect, layout.Drawn());
        default:
            return DrawOpaqueCells(dc, destRect, source.Get(), sourceRect, layout.Drawn());
    }
}

}  // namespace lx
