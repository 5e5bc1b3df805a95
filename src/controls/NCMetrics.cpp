/*
 * Stores the five frame thicknesses and announces changes to them. The single setters go through
 * Set, and the bulk operations Assign, Reset and SetValues go through SetAll; both wrap the write
 * in OnChanging and OnChange. Notify drops either event while an update is open.
 */
#include "controls/NCMetrics.h"

#include "rtl/Published.h"

namespace lx {

LX_PUBLISHED(TNCMetrics) {
    c.Property(u"CaptionHeight", &TNCMetrics::CaptionHeight, &TNCMetrics::SetCaptionHeight)
        .Default(TNCMetrics::kDefaultCaptionHeight);
    // All four sides share one default, taken from TFrameMetrics::Left. Reset uses the struct's
    // own values, so its four side defaults have to stay equal to match these.
    c.Property(u"Top", &TNCMetrics::Top, &TNCMetrics::SetTop).Default(TNCMetrics::kDefaultSide);
    c.Property(u"Left", &TNCMetrics::Left, &TNCMetrics::SetLeft).Default(TNCMetrics::kDefaultSide);
    c.Property(u"Right", &TNCMetrics::Right, &TNCMetrics::SetRight).Default(TNCMetrics::kDefaultSide);
    c.Property(u"Bottom", &TNCMetrics::Bottom, &TNCMetrics::SetBottom).Default(TNCMetrics::kDefaultSide);
}

void TNCMetrics::Notify(const TNotifyEvent& event) {
    // Events go out only at a count of exactly zero, so every BeginUpdate needs its own EndUpdate.
    if (lockCount_ == 0) event(this);
}

void TNCMetrics::Set(std::int32_t& field, std::int32_t value) {
    if (field == value) return;
    // Handlers of OnChanging still read the old value, those of OnChange the new one.
    Notify(OnChanging);
    field = value;
    Notify(OnChange);
}

void TNCMetrics::SetAll(std::int32_t captionHeight, std::int32_t top, std::int32_t left, std::int32_t right,
                        std::int32_t bottom) {
    // Unlike Set there is no equality test: both events are sent even when nothing differs.
    Notify(OnChanging);
    captionHeight_ = captionHeight;
    top_ = top;
    left_ = left;
    right_ = right;
    bottom_ = bottom;
    Notify(OnChange);
}

void TNCMetrics::Assign(const TPersistent* source) {
    if (const auto* other = dynamic_cast<const TNCMetrics*>(source)) {
        SetAll(other->captionHeight_, other->top_, other->left_, other->right_, other->bottom_);
        return;
    }
    // Reached for a null source as well as for one of another type.
    TPersistent::Assign(source);
}

void TNCMetrics::Reset() {
    SetValues(TFrameMetrics{});
}

void TNCMetrics::SetValues(const TFrameMetrics& values) {
    SetAll(values.CaptionHeight, values.Top, values.Left, values.Right, values.Bottom);
}

}  // namespace lx
