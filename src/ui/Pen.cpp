/*
 * Holds the pen's drawing values. Setters and Assign store first and then call the inherited
 * Changed(), which discards the platform pen made from the old values, so a value written without
 * it would leave that pen in use.
 */
#include "ui/Pen.h"

#include "rtl/Published.h"

namespace lx {

LX_PUBLISHED(TPen) {
    // These defaults repeat the field initialisers; if they differed, an omitted value would load
    // as something else.
    c.Property(u"Color", &TPen::Color, &TPen::SetColor).Type(TypeInfoColor).Default(clBlack);
    c.Property(u"Mode", &TPen::Mode, &TPen::SetMode).Default(pmCopy);
    c.Property(u"Style", &TPen::Style, &TPen::SetStyle).Default(psSolid);
    c.Property(u"Width", &TPen::Width, &TPen::SetWidth).Default(1);
}

void TPen::Assign(const TPersistent* source) {
    const auto* pen = dynamic_cast<const TPen*>(source);
    if (!pen) {
        inherited::Assign(source);
        return;
    }
    if (pen == this) return;
    // Must be worked out before the copies, which make both pens equal.
    bool same = color_ == pen->color_ && width_ == pen->width_ && style_ == pen->style_ && mode_ == pen->mode_;
    color_ = pen->color_;
    width_ = pen->width_;
    style_ = pen->style_;
    mode_ = pen->mode_;
    if (!same) Changed();
}

void TPen::SetColor(TColor value) {
    if (value == color_) return;
    color_ = value;
    Changed();
}

void TPen::SetWidth(std::int32_t value) {
    // Clamped before the comparison, so -5 on a pen of width 0 counts as no change.
    if (value < 0) value = 0;
    if (value == width_) return;
    width_ = value;
    Changed();
}

void TPen::SetStyle(TPenStyle value) {
    if (value == style_) return;
    style_ = value;
    Changed();
}

void TPen::SetMode(TPenMode value) {
    if (value == mode_) return;
    mode_ = value;
    Changed();
}

}  // namespace lx
