/*
 * Stores four margins and calls OnChange once for each call that alters any of them. The
 * single-side setters share Set, while Assign and Scale go through SetBounds, so handlers never
 * see a half-updated set.
 */
#include "ui/Margins.h"

#include "rtl/Published.h"
#include "ui/Geometry.h"

namespace lx {

LX_PUBLISHED(TMargins) {
    // The declared defaults must match the field initialisers, since a value equal to its default
    // is left out of the stored form.
    c.Property(u"Left", &TMargins::Left, &TMargins::SetLeft).Default(TMargins::kDefault);
    c.Property(u"Top", &TMargins::Top, &TMargins::SetTop).Default(TMargins::kDefault);
    c.Property(u"Right", &TMargins::Right, &TMargins::SetRight).Default(TMargins::kDefault);
    c.Property(u"Bottom", &TMargins::Bottom, &TMargins::SetBottom).Default(TMargins::kDefault);
}

void TMargins::Assign(const TPersistent* source) {
    if (const auto* other = dynamic_cast<const TMargins*>(source)) {
        SetBounds(other->left_, other->top_, other->right_, other->bottom_);
        return;
    }
    TPersistent::Assign(source);
}

void TMargins::Set(std::int32_t& field, std::int32_t value) {
    if (field == value) return;
    field = value;
    OnChange(this);
}

void TMargins::SetLeft(std::int32_t value) {
    Set(left_, value);
}

void TMargins::SetTop(std::int32_t value) {
    Set(top_, value);
}

void TMargins::SetRight(std::int32_t value) {
    Set(right_, value);
}

void TMargins::SetBottom(std::int32_t value) {
    Set(bottom_, value);
}

void TMargins::SetBounds(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
    if (left == left_ && top == top_ && right == right_ && bottom == bottom_) return;
    left_ = left;
    top_ = top;
    right_ = right;
    bottom_ = bottom;
    OnChange(this);
}

void TMargins::Scale(std::int32_t numerator, std::int32_t denominator) {
    // Without the zero test MulDiv would turn every margin into -1.
    if (numerator == denominator || denominator == 0) return;
    // All four results are computed before any field changes. 3 at 144/96 is 4.5 and becomes 5; at
    // 100/96 it stays 3, and if no side changes there is no notification.
    SetBounds(MulDiv(left_, numerator, denominator), MulDiv(top_, numerator, denominator),
              MulDiv(right_, numerator, denominator), MulDiv(bottom_, numerator, denominator));
}

}  // namespace lx
