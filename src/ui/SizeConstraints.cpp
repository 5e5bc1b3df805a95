/*
 * Keeps minimum and maximum sizes, where 0 or less means no limit, and clamps proposed sizes to
 * them. When a setter would make a positive pair cross, it moves the opposite bound, so the latest
 * setting wins. Change() comes last in each altering method, after the bounds agree again.
 */
#include "ui/SizeConstraints.h"

#include "rtl/Published.h"
#include "ui/Geometry.h"

namespace lx {

LX_PUBLISHED(TSizeConstraints) {
    c.Property(u"MaxHeight", &TSizeConstraints::MaxHeight, &TSizeConstraints::SetMaxHeight).Default(0);
    c.Property(u"MaxWidth", &TSizeConstraints::MaxWidth, &TSizeConstraints::SetMaxWidth).Default(0);
    c.Property(u"MinHeight", &TSizeConstraints::MinHeight, &TSizeConstraints::SetMinHeight).Default(0);
    c.Property(u"MinWidth", &TSizeConstraints::MinWidth, &TSizeConstraints::SetMinWidth).Default(0);
}

void TSizeConstraints::Assign(const TPersistent* source) {
    if (const auto* other = dynamic_cast<const TSizeConstraints*>(source)) {
        // Copied directly rather than through the setters, which would adjust bounds against old
        // values and notify several times. OnChange is told once, even when nothing differs.
        maxHeight_ = other->maxHeight_;
        maxWidth_ = other->maxWidth_;
        minHeight_ = other->minHeight_;
        minWidth_ = other->minWidth_;
        Change();
        return;
    }
    TPersistent::Assign(source);
}

void TSizeConstraints::SetMaxHeight(std::int32_t value) {
    if (value == maxHeight_) return;
    maxHeight_ = value;
    // A maximum of 100 pulls a minimum of 150 down to 100. The test for a positive value lets 0
    // lift the limit without erasing the minimum.
    if (value > 0 && value < minHeight_) minHeight_ = value;
    Change();
}

void TSizeConstraints::SetMaxWidth(std::int32_t value) {
    if (value == maxWidth_) return;
    maxWidth_ = value;
    if (value > 0 && value < minWidth_) minWidth_ = value;
    Change();
}

void TSizeConstraints::SetMinHeight(std::int32_t value) {
    if (value == minHeight_) return;
    minHeight_ = value;
    // The reverse case: a minimum of 200 raises a maximum of 150 to 200, but an absent maximum
    // stays absent.
    if (maxHeight_ > 0 && value > maxHeight_) maxHeight_ = value;
    Change();
}

void TSizeConstraints::SetMinWidth(std::int32_t value) {
    if (value == minWidth_) return;
    minWidth_ = value;
    if (maxWidth_ > 0 && value > maxWidth_) maxWidth_ = value;
    Change();
}

void TSizeConstraints::Constrain(std::int32_t& width, std::int32_t& height) const {
    // With limits 100 and 300, a width of 50 becomes 100 and 400 becomes 300. The maximum is
    // applied second, so it would prevail if the two crossed.
    if (minWidth_ > 0 && width < minWidth_) width = minWidth_;
    if (maxWidth_ > 0 && width > maxWidth_) width = maxWidth_;
    if (minHeight_ > 0 && height < minHeight_) height = minHeight_;
    if (maxHeight_ > 0 && height > maxHeight_) height = maxHeight_;
}

void TSizeConstraints::Scale(std::int32_t numerator, std::int32_t denominator) {
    // A zero denominator would make MulDiv return -1 for each bound and so wipe out the limits.
    if (numerator == denominator || denominator == 0) return;
    // 0 scales to 0, so an absent limit stays absent; 100 at 144/96 becomes 150.
    maxHeight_ = MulDiv(maxHeight_, numerator, denominator);
    maxWidth_ = MulDiv(maxWidth_, numerator, denominator);
    minHeight_ = MulDiv(minHeight_, numerator, denominator);
    minWidth_ = MulDiv(minWidth_, numerator, denominator);
    Change();
}

void TSizeConstraints::Change() {
    OnChange(this);
}

}  // namespace lx
