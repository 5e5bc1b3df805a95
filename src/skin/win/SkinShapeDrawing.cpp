#include "skin/win/SkinShapeDrawing.h"

#include <array>

#include "skin/SkinPaintLayout.h"
#include "ui/win/GdiObjects.h"
#include "ui/win/SystemColors.h"

namespace lx {

namespace {

// A colour the skin leaves unset draws black, the default of the platform's pens.
COLORREF ColorRef(TColor color) {
    return color == clNone ? RGB(0, 0, 0) : ColorToColorRef(color);
}

TGdiObject<HPEN> MakePen(const TSkinPen& pen, COLORREF color) {
    const int style = pen.Style();
    if (style == psAlternate) {
        // Every other pixel exists only as a cosmetic pen of the extended call.
        const LOGBRUSH brush{BS_SOLID, color, 0};
        return TGdiObject<HPEN>(ExtCreatePen(PS_COSMETIC | PS_ALTERNATE, 1, &brush, 0, nullptr));
    }
    // A user style needs a list of dashes, which skins cannot give: it draws solid.
    return TGdiObject<HPEN>(CreatePen(style <= psInsideFrame ? style : PS_SOLID, pen.Width(), color));
}

// Brushes: solid, clear (none made), or one of the six hatches of the platform in the styles' order.
TGdiObject<HBRUSH> MakeBrush(const TSkinBrush& brush, COLORREF color) {
    const int style = brush.Style();
    if (style == bsClear) return {};
    if (style >= bsHorizontal && style <= bsDiagCross)
        return TGdiObject<HBRUSH>(CreateHatchBrush(style - bsHorizontal, color));
    return TGdiObject<HBRUSH>(CreateSolidBrush(color));
}

void Line(HDC dc, TPoint from, TPoint to) {
    MoveToEx(dc, from.X, from.Y, nullptr);
    LineTo(dc, to.X, to.Y);
}

}  // namespace

bool DrawSkinShape(const TSkinItemState& state, HDC dc, const TRect& r, bool growX, bool growY,
                   std::optional<TColor> shadowColor) {
    if (!dc) return false;
    TGdiObject<HPEN> pen;
    if (state.Pen().IsSet()) pen = MakePen(state.Pen(), ColorRef(shadowColor.value_or(state.Pen().Color())));
    TGdiObject<HBRUSH> brush;
    const bool brushSet = state.Brush().IsSet();
    if (brushSet) brush = MakeBrush(state.Brush(), ColorRef(shadowColor.value_or(state.Brush().Color())));
    const bool clearBrush = !brushSet || state.Brush().Style() == bsClear;
    // A hatch shows its lines only; the gaps keep what is below.
    const bool hatched = brushSet && state.Brush().Style() >= bsHorizontal;

    POINT oldPosition{};
    MoveToEx(dc, 0, 0, &oldPosition);
    const int oldBackgroundMode = hatched ? SetBkMode(dc, TRANSPARENT) : 0;
    bool drawn = true;
    {
        const TSelectObject penSelection(dc, pen ? static_cast<HGDIOBJ>(pen.Get()) : GetStockObject(NULL_PEN));
        const TSelectObject brushSelection(dc, brush ? static_cast<HGDIOBJ>(brush.Get()) : GetStockObject(NULL_BRUSH));
        const TRect bounds = ShapeBounds(r, growX, growY);
        switch (state.ShapeType()) {
            case sstRoundRect:
                drawn = RoundRect(dc, bounds.Left, bounds.Top, bounds.Right, bounds.Bottom, state.Width(),
                                  state.Height()) != FALSE;
                break;
            case sstEllipse:
                drawn = Ellipse(dc, bounds.Left, bounds.Top, bounds.Right, bounds.Bottom) != FALSE;
                break;
            case sstHorzLine:
                Line(dc, {r.Left, r.Top}, {r.Right, r.Top});
                break;
            case sstVertLine:
                Line(dc, {r.Left, r.Top}, {r.Left, r.Bottom});
                break;
            default:  // a box, and the shadow of an image
                if (state.Frame().IsAll()) {
                    drawn = Rectangle(dc, bounds.Left, bounds.Top, bounds.Right, bounds.Bottom) != FALSE;
                    break;
                }
                if (!clearBrush) {
                    const RECT fill{r.Left, r.Top, r.Right, r.Bottom};
                    FillRect(dc, &fill, brush.Get());
                }
                std::array<TLineSegment, 4> lines{};
                const int count = FrameSideLines(r, state.Frame(), lines);
                for (int i = 0; i < count; ++i) Line(dc, lines[i].From, lines[i].To);
                break;
        }
    }
    if (hatched) SetBkMode(dc, oldBackgroundMode);
    MoveToEx(dc, oldPosition.x, oldPosition.y, nullptr);
    return drawn;
}

}  // namespace lx
