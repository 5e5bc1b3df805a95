/*
 * Keeps a brush's colour and style, and calls Changed only when an assignment or setter really
 * alters one of them.
 */
#include "ui/Brush.h"

#include "rtl/Published.h"

namespace lx {

LX_PUBLISHED(TBrush) {
    c.Property(u"Color", &TBrush::Color, &TBrush::SetColor).Type(TypeInfoColor).Default(clWhite);
    c.Property(u"Style", &TBrush::Style, &TBrush::SetStyle).Default(bsSolid);
}

void TBrush::Assign(const TPersistent* source) {
    const auto* brush = dynamic_cast<const TBrush*>(source);
    if (!brush) {
        inherited::Assign(source);
        return;
    }
    if (brush == this) return;
    // Compared before copying, so that assigning both values raises a single change, or none.
    bool same = color_ == brush->color_ && style_ == brush->style_;
    color_ = brush->color_;
    style_ = brush->style_;
    if (!same) Changed();
}

void TBrush::SetColor(TColor value) {
    // On a clear brush even the same colour must go through, because it turns the style solid.
    if (value == color_ && style_ != bsClear) return;
    color_ = value;
    if (style_ == bsClear) style_ = bsSolid;
    Changed();
}

void TBrush::SetStyle(TBrushStyle value) {
    if (value == style_) return;
    style_ = value;
    Changed();
}

}  // namespace lx
