#include "skin/SkinItemState.h"

#include <cstdint>

#include "rtl/Published.h"
#include "skin/SaturatedMath.h"
#include "skin/SkinItemPart.h"

namespace lx {

LX_PUBLISHED(TSkinAnimation) {
}

LX_PUBLISHED(TSkinItemState) {
}

void TSkinAnimation::Assign(const TPersistent* source) {
    const auto* animation = dynamic_cast<const TSkinAnimation*>(source);
    if (!animation) {
        inherited::Assign(source);
        return;
    }
    frameCount_ = animation->frameCount_;
    frameDelay_ = animation->frameDelay_;
    vertical_ = animation->vertical_;
}

TRect TSkinAnimation::FrameRect(int index, const TRect& base) const {
    if (frameCount_ <= 1 || index < 0 || index >= frameCount_) return base;
    // A strip of many large frames may reach past any coordinate; such frames end at the edge.
    if (vertical_) {
        const std::int64_t dy = std::int64_t(index) * base.Height();
        return {base.Left, SaturateInt32(base.Top + dy), base.Right, SaturateInt32(base.Bottom + dy)};
    }
    const std::int64_t dx = std::int64_t(index) * base.Width();
    return {SaturateInt32(base.Left + dx), base.Top, SaturateInt32(base.Right + dx), base.Bottom};
}

TSkinItemState::TSkinItemState(TSkinItemPart* part) : item_(part ? part->Item() : nullptr), part_(part) {
}

void TSkinItemState::Assign(const TPersistent* source) {
    const auto* state = dynamic_cast<const TSkinItemState*>(source);
    if (!state) {
        inherited::Assign(source);
        return;
    }
    if (state == this) return;
    // The rectangle is copied as it stands; the copy is checked against the image it draws from when it is
    // first drawn, as RectChecked starts over.
    sourceRect_ = state->sourceRect_;
    sourceMargins_.Assign(&state->sourceMargins_);
    destMargins_.Assign(&state->destMargins_);
    spaces_.Assign(&state->spaces_);
    font_.Assign(&state->font_);
    pen_.Assign(&state->pen_);
    brush_.Assign(&state->brush_);
    shadow_.Assign(&state->shadow_);
    frame_.Assign(&state->frame_);
    shapeType_ = state->shapeType_;
    color_ = state->color_;
    isDerived_ = state->isDerived_;
    alignment_ = state->alignment_;
    rectChecked_ = false;
    alphaPrepared_ = false;
    regionData_.clear();
    regionData_.shrink_to_fit();
}

bool TSkinItemState::IsEmpty() const {
    if (shapeType_ == sstImage) return IsRectEmpty(sourceRect_);
    return !pen_.IsSet() && !brush_.IsSet();
}

}  // namespace lx
