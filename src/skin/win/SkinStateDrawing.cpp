/*
 * Draws the state of a skin item, shadows first and then its shape or image on top, and derives a
 * window region from the image. Image states go through GetBitmap, which resolves the shared
 * bitmap and, once per state, checks the source rectangle and prepares alpha; sizes and rectangles
 * are therefore read only after that call. The fill mode then chooses between one stretched or
 * centred nine-grid and a run of tiles, which share one set of parameters. Results that are costly
 * to find, such as the region data, are kept on the state.
 */
#include "skin/win/SkinStateDrawing.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>

#include "imaging/win/BitmapPixels.h"
#include "imaging/win/BitmapRegions.h"
#include "skin/SkinItemPart.h"
#include "skin/SkinPaintLayout.h"
#include "skin/win/SkinBitmapDrawing.h"
#include "skin/win/SkinImages.h"
#include "skin/win/SkinShapeDrawing.h"
#include "skin/win/SkinSourcePixels.h"
#include "ui/win/SystemColors.h"

namespace lx {

namespace {

TNineGridMargins MarginsOf(const TBorderMargins& margins) {
    return {margins.Left(), margins.Right(), margins.Top(), margins.Bottom()};
}

// An empty rectangle at the origin passes, so a source rectangle that was cleared still counts as
// inside.
bool Inside(const TRect& r, const TBitmap& bitmap) {
    return r.Left >= 0 && r.Top >= 0 && r.Right <= bitmap.Width() && r.Bottom <= bitmap.Height();
}

// The rectangle covering every frame of the state's strip (the state's own rectangle when it has one frame).
TRect StripRect(const TSkinItemState& state) {
    const TRect& base = state.SourceRect();
    // Counted in 64 bits so that a huge frame count cannot wrap before the clamp. Four frames of a
    // base from (0, 0) to (16, 16) give (0, 0) to (64, 16) side by side, or (0, 0) to (16, 64)
    // when vertical; a count below one is taken as one.
    const std::int64_t frames = std::max(state.Animation().FrameCount(), 1);
    const auto clamp = [](std::int64_t value) {
        return static_cast<std::int32_t>(std::min<std::int64_t>(value, std::numeric_limits<std::int32_t>::max()));
    };
    if (state.Animation().Vertical())
        return {base.Left, base.Top, base.Right, clamp(base.Top + frames * base.Height())};
    return {base.Left, base.Top, clamp(base.Left + frames * base.Width()), base.Bottom};
}

// How the state's part wants its pixels: no transparency when the part is drawn opaque.
TSkinTransparentMode TransparencyOf(const TSkinItemState& state) {
    const TSkinItemPart* part = state.Part();
    return (!part || part->Opaque()) ? tmNone : part->TransparentMode();
}

TColor KeyOf(const TSkinItemState& state) {
    return state.Part() ? state.Part()->TransparentColor() : clNone;
}

// The disabled look: a grey copy of the area, 32-bit when drawn with alpha, else 24-bit with the key colour's pixels
// left as they are, so that what is transparent stays transparent.
std::unique_ptr<TBitmap> GreyCopy(TBitmap& bitmap, const TRect& area, TSkinTransparentMode transparency, TColor key) {
    const bool alpha = transparency == tmAlpha;
    const TSourcePixels source(bitmap, area, alpha);
    if (!source.Ready()) return nullptr;
    auto copy = std::make_unique<TBitmap>();
    copy->SetPixelFormat(alpha ? pf32bit : pf24bit);
    copy->SetSize(area.Width(), area.Height());
    // Alpha asks the source for 32 bits, so the sizes differ in one case only: a 32-bit source
    // going into a 24-bit copy.
    const int fromBytes = source.BitsPerPixel() / 8, toBytes = alpha ? 4 : 3;
    for (int y = 0; y < area.Height(); ++y) {
        const std::uint8_t* from = source.Row(y);
        auto* to = static_cast<std::uint8_t*>(copy->ScanLine(y));
        if (fromBytes == toBytes) {
            std::memcpy(to, from, std::size_t(area.Width()) * std::size_t(toBytes));
            continue;
        }
        // Takes blue, green and red and steps over the fourth byte of the source.
        for (int x = 0; x < area.Width(); ++x, from += fromBytes, to += toBytes) std::memcpy(to, from, 3);
    }
    // In an alpha copy no colour is spared, since its transparency is in the alpha byte.
    GrayscaleBitmap(copy.get(), alpha ? clNone : key);
    return copy;
}

// The parameters every nine-grid drawing of one state shares.
struct TStateImage {
    // Not owned: the shared bitmap or the caller's grey copy, which must live until the drawing is
    // done.
    TBitmap* Bitmap;
    TRect Frame;  // the frame drawn when stretched or centred
    TRect Tile;   // the rectangle tiles repeat
    TNineGridMargins SourceMargins;
    TNineGridMargins DestMargins;
    TSkinTransparentMode Transparency;
    COLORREF Key;

    bool Draw(HDC dc, const TRect& dest, const TRect& source, TSkinDrawPart part,
              const std::optional<TRect>& clip) const {
        return DrawSkinBitmap(dc, dest, Bitmap, source, SourceMargins, DestMargins, Transparency, Key, part, clip);
    }
};

// Tiles are cut at the rectangle, and only those that show are drawn.
class TTileClip {
public:
    // The context is saved before its clipping is narrowed, so the narrowing ends with this
    // object. It must stay alive while the tiles are drawn.
    TTileClip(HDC dc, const TRect& r) : saved_(dc) {
        IntersectClipRect(dc, r.Left, r.Top, r.Right, r.Bottom);
        RECT box{};
        visible_ = GetClipBox(dc, &box) != NULLREGION ? TRect{box.left, box.top, box.right, box.bottom} : TRect{};
    }
    const TRect& Visible() const { return visible_; }
    bool Shows(const TRect& r) const {
        TRect common;
        return IntersectRect(common, r, visible_);
    }

private:
    TSavedDC saved_;
    TRect visible_;
};

bool DrawTiles(const TStateImage& image, HDC dc, const TRect& r, int width, int height, TSkinDrawPart part,
               const std::optional<TRect>& clip) {
    const TTileGrid grid = LayoutTiles(r, width, height);
    if (grid.Columns == 0 || grid.Rows == 0) return false;
    const TTileClip tileClip(dc, r);
    const TTileGrid::TRange range = grid.VisibleRange(tileClip.Visible());
    bool drawn = true;
    // The draw call stands before "&& drawn", so one failed tile does not stop the ones after it
    // but still makes the result false.
    for (int row = range.FirstRow; row < range.EndRow; ++row)
        for (int column = range.FirstColumn; column < range.EndColumn; ++column)
            drawn = image.Draw(dc, grid.Tile(column, row), image.Tile, part, clip) && drawn;
    return drawn;
}

// The first and last pieces are drawn whether they show or not; only the repeats between them are
// tested against the clipping. The last piece comes after all repeats.
bool DrawCenterTiles(const TStateImage& image, HDC dc, const TCenterTiles& tiles, const std::optional<TRect>& clip) {
    const TTileClip tileClip(dc, tiles.Area);
    bool drawn = image.Draw(dc, tiles.First.Rect, image.Tile, tiles.First.Part, clip);
    for (int i = 0; i < tiles.Count; ++i) {
        const TSkinDrawCall tile = tiles.Tile(i);
        if (tileClip.Shows(tile.Rect)) drawn = image.Draw(dc, tile.Rect, image.Tile, tile.Part, clip) && drawn;
    }
    return image.Draw(dc, tiles.Last.Rect, image.Tile, tiles.Last.Part, clip) && drawn;
}

bool DrawImageState(TSkinItemState& state, HDC dc, const TRect& rect, int frameIndex, TSkinDrawPart drawPart,
                    const std::optional<TRect>& clip, bool centerOnly, bool skipIfLarger) {
    TBitmap* bitmap = GetBitmap(&state);
    if (!bitmap) return false;
    // Read after GetBitmap, which may have cleared the source rectangle that the size comes from.
    const int width = state.Width(), height = state.Height();
    if (width <= 0 && height <= 0) return false;

    const TSkinTransparentMode transparency = TransparencyOf(state);
    TStateImage image{bitmap,
                      state.Animation().FrameRect(frameIndex, state.SourceRect()),
                      state.SourceRect(),
                      MarginsOf(state.SourceMargins()),
                      MarginsOf(state.DestMargins()),
                      transparency,
                      ColorToColorRef(KeyOf(state))};
    // A strip that promises more frames than its image holds draws its first frame rather than foreign pixels.
    if (!Inside(image.Frame, *bitmap)) image.Frame = state.SourceRect();

    std::unique_ptr<TBitmap> grey;
    // A derived state draws from a grey copy of the current frame alone. Frame and tile both
    // become the whole copy, so its tiles repeat that frame, while other states tile with the
    // source rectangle. Margins are widths from the edges and need no change. The copy is made
    // anew at each draw and is held outside this block because image only points to it.
    if (state.IsDerived()) {
        grey = GreyCopy(*bitmap, image.Frame, transparency, KeyOf(state));
        if (!grey) return false;
        image.Bitmap = grey.get();
        image.Frame = image.Tile = Rect(0, 0, grey->Width(), grey->Height());
    }

    const TSkinFillMode fill = state.Part() ? state.Part()->FillMode() : fmDefault;
    // centerOnly overrides the part's fill mode. When CenteredImageRect gives no rectangle,
    // nothing is drawn and the result is false.
    if (centerOnly || fill == fmCenter) {
        const std::optional<TRect> dest = CenteredImageRect(rect, width, height, skipIfLarger);
        return dest && image.Draw(dc, *dest, image.Frame, drawPart, clip);
    }
    switch (fill) {
        case fmTile:
            return DrawTiles(image, dc, rect, width, height, drawPart, clip);
        case fmHCenterTile:
            return DrawCenterTiles(image, dc, LayoutHCenterTiles(rect, width, image.SourceMargins, image.DestMargins),
                                   clip);
        case fmVCenterTile:
            return DrawCenterTiles(image, dc, LayoutVCenterTiles(rect, height, image.SourceMargins, image.DestMargins),
                                   clip);
        default:
            return image.Draw(dc, rect, image.Frame, drawPart, clip);
    }
}

}  // namespace

// Resolves the state's image and brings the state in line with it. A null result returns before
// either flag is set, so the checks are still made once a later call finds the image. The
// rectangle is checked before alpha is prepared, because the strip is computed from it.
TBitmap* GetBitmap(TSkinItemState* state) {
    if (!state || !state->Part()) return nullptr;
    TSkinImageRef* ref = state->Part()->GetGraphic();
    TBitmap* bitmap = ref ? GetBitmap(*ref) : nullptr;
    if (!bitmap) return nullptr;
    if (!state->RectChecked()) {
        // A rectangle that reaches outside the image is cleared, not cut to fit.
        if (!Inside(state->SourceRect(), *bitmap)) state->SetSourceRect({});
        state->SetRectChecked(true);
    }
    if (state->Part()->TransparentMode() != tmAlpha && !state->AlphaPrepared()) {
        // Every frame, not only the first: a frame drawn into a 32-bit buffer keeps its alpha, and a fade would
        // blend a frame with transparent pixels as partly invisible.
        if (bitmap->PixelFormat() == pf32bit) SetRectAlpha(bitmap, StripRect(*state), 255);
        // Set for other pixel formats as well, so the test is not repeated at each draw.
        state->SetAlphaPrepared(true);
    }
    return bitmap;
}

bool DrawDC(TSkinItemState* state, HDC dc, const TRect& rect, int frameIndex, TSkinDrawPart drawPart,
            const std::optional<TRect>& clip, bool centerOnly, bool skipIfLarger) {
    if (!state || !dc) return false;
    const TShadowPlan shadows = PlanShadows(state->Shadow());
    // The result of a shadow is ignored: the return value speaks for the state itself.
    for (const TShadowPass& shadow : shadows.Drawn()) {
        TRect moved = rect;
        OffsetRect(moved, shadow.DX, shadow.DY);
        // The shadow is cut where the state would be, moved with it.
        OffsetClipRgn(dc, shadow.DX, shadow.DY);
        DrawSkinShape(*state, dc, moved, shadow.GrowX, shadow.GrowY, shadow.Color);
        // Each pass takes its shift back, so the next shadow and the state start from the caller's
        // clipping. A shadow at (2, 2) moves it by 2 and then by -2.
        OffsetClipRgn(dc, -shadow.DX, -shadow.DY);
    }
    // The growth comes from the shadow plan and applies to shapes only; an image gets the
    // rectangle as given.
    if (state->ShapeType() != sstImage) return DrawSkinShape(*state, dc, rect, shadows.GrowX, shadows.GrowY);
    return DrawImageState(*state, dc, rect, frameIndex, drawPart, clip, centerOnly, skipIfLarger);
}

bool Draw(TSkinItemState* state, TCanvas& canvas, const TRect& rect, int frameIndex, TSkinDrawPart drawPart,
          const std::optional<TRect>& clip, bool centerOnly, bool skipIfLarger) {
    return DrawDC(state, canvas.Handle(), rect, frameIndex, drawPart, clip, centerOnly, skipIfLarger);
}

bool DrawAt(TSkinItemState* state, TCanvas& canvas, int x, int y, int frameIndex, TSkinDrawPart drawPart,
            const std::optional<TRect>& clip) {
    if (!state) return false;
    // The size is the rectangle's once checked against the image.
    if (state->ShapeType() == sstImage) GetBitmap(state);
    return Draw(state, canvas, Bounds(x, y, state->Width(), state->Height()), frameIndex, drawPart, clip);
}

// The region is found once at the source size and kept on the state as bytes; other sizes are
// scaled from it. The handle returned is new at each call and belongs to the caller. An empty
// handle means no part, an empty source rectangle, or no region data.
TGdiObject<HRGN> GetRegion(TSkinItemState* state, int width, int height) {
    if (!state || !state->Part()) return {};
    // Called before the source rectangle is read, since it may clear it. A null bitmap matters
    // only while no region data is kept yet.
    TBitmap* bitmap = GetBitmap(state);
    const TRect source = state->SourceRect();
    if (IsRectEmpty(source)) return {};
    if (state->RegionData().empty()) {
        if (!bitmap) return {};
        // No key colour is passed for an alpha part.
        const TColor key = state->Part()->TransparentMode() == tmAlpha ? clNone : state->Part()->TransparentColor();
        const TRegionData data = RegionDataFromBitmap(bitmap, source, key);
        if (!data) return {};
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(data.get());
        state->SetRegionData(std::vector<std::uint8_t>(bytes, bytes + RegionDataSize(data.get())));
    }
    if (width == state->Width() && height == state->Height())
        return RegionFromData(reinterpret_cast<const RGNDATA*>(state->RegionData().data()));
    // Scaling works in place, so it gets a copy; scaling the kept data would make the next call
    // start from the wrong size.
    std::vector<std::uint8_t> scaled = state->RegionData();
    // The new height is passed before the width here, unlike in this function's own parameters.
    ScaleRegionData(reinterpret_cast<RGNDATA*>(scaled.data()), source, MarginsOf(state->SourceMargins()), height, width,
                    MarginsOf(state->DestMargins()));
    return RegionFromData(reinterpret_cast<const RGNDATA*>(scaled.data()));
}

}  // namespace lx
