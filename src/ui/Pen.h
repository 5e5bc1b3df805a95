#pragma once
// TPen: how lines and outlines are drawn: colour, width in pixels, style and the raster mode that combines the pen
// with what is below. The style values are the platform's pen style numbers (psSolid is PS_SOLID, psClear
// PS_NULL), so stored numbers can be cast; the modes name the platform's raster operations (pmCopy is
// R2_COPYPEN, pmXor R2_XORPEN).

#include <cstdint>

#include "rtl/IntegerIdents.h"
#include "ui/GraphicsObject.h"

namespace lx {

LX_ENUM(TPenStyle, psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame, psUserStyle, psAlternate)
LX_ENUM(TPenMode, pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot, pmMergeNotPen,
        pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor)

class TPen : public TGraphicsObject {
    LX_CLASS(TPen, TGraphicsObject)
public:
    // Black, 1 pixel, solid, pmCopy.
    TPen() = default;

    void Assign(const TPersistent* source) override;

    TColor Color() const { return color_; }
    void SetColor(TColor value);
    // Values below 0 are taken as 0 (the thinnest line, like 1).
    std::int32_t Width() const { return width_; }
    void SetWidth(std::int32_t value);
    TPenStyle Style() const { return style_; }
    void SetStyle(TPenStyle value);
    TPenMode Mode() const { return mode_; }
    void SetMode(TPenMode value);

private:
    TColor color_ = clBlack;
    std::int32_t width_ = 1;
    TPenStyle style_ = psSolid;
    TPenMode mode_ = pmCopy;
};

}  // namespace lx
