#pragma once
// TBrush: how areas are filled: a colour and a style (solid, clear, or one of the platform's six hatch patterns,
// in the platform's order: bsHorizontal is HS_HORIZONTAL + 2).

#include "rtl/IntegerIdents.h"
#include "ui/GraphicsObject.h"

namespace lx {

LX_ENUM(TBrushStyle, bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross)

class TBrush : public TGraphicsObject {
    LX_CLASS(TBrush, TGraphicsObject)
public:
    // White, solid.
    TBrush() = default;

    void Assign(const TPersistent* source) override;

    TColor Color() const { return color_; }
    // A solid colour on a clear brush makes it solid again, as painting code expects after choosing a colour.
    void SetColor(TColor value);
    TBrushStyle Style() const { return style_; }
    void SetStyle(TBrushStyle value);

private:
    TColor color_ = clWhite;
    TBrushStyle style_ = bsSolid;
};

}  // namespace lx
