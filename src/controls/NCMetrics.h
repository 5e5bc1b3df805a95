#pragma once
// TNCMetrics: how thick a skinned form's non-client area is: the caption band and the four frame sides.

#include <cstdint>

#include "rtl/Persistent.h"

namespace lx {

// The five thicknesses as plain values, for the frame geometry (FrameGeometry.h).
struct TFrameMetrics {
    std::int32_t CaptionHeight = 24;
    std::int32_t Top = 4;
    std::int32_t Left = 4;
    std::int32_t Right = 4;
    std::int32_t Bottom = 4;

    bool operator==(const TFrameMetrics&) const = default;
};

class TNCMetrics : public TPersistent {
    LX_CLASS(TNCMetrics, TPersistent)
public:
    static constexpr std::int32_t kDefaultCaptionHeight = TFrameMetrics{}.CaptionHeight;
    static constexpr std::int32_t kDefaultSide = TFrameMetrics{}.Left;

    TNCMetrics() = default;

    // From another TNCMetrics: all five values between one OnChanging and one OnChange.
    void Assign(const TPersistent* source) override;
    // Back to 24/4/4/4/4, announced like Assign.
    void Reset();
    TFrameMetrics Values() const { return {captionHeight_, top_, left_, right_, bottom_}; }
    // All five values, announced like Assign.
    void SetValues(const TFrameMetrics& values);
    // While updates are open, no notification is sent (and closing sends none either).
    void BeginUpdate() { ++lockCount_; }
    void EndUpdate() { --lockCount_; }

    std::int32_t CaptionHeight() const { return captionHeight_; }
    void SetCaptionHeight(std::int32_t value) { Set(captionHeight_, value); }
    std::int32_t Top() const { return top_; }
    void SetTop(std::int32_t value) { Set(top_, value); }
    std::int32_t Left() const { return left_; }
    void SetLeft(std::int32_t value) { Set(left_, value); }
    std::int32_t Right() const { return right_; }
    void SetRight(std::int32_t value) { Set(right_, value); }
    std::int32_t Bottom() const { return bottom_; }
    void SetBottom(std::int32_t value) { Set(bottom_, value); }

    TNotifyEvent OnChanging;
    TNotifyEvent OnChange;

private:
    void Set(std::int32_t& field, std::int32_t value);
    void SetAll(std::int32_t captionHeight, std::int32_t top, std::int32_t left, std::int32_t right,
                std::int32_t bottom);
    void Notify(const TNotifyEvent& event);

    std::int32_t captionHeight_ = kDefaultCaptionHeight;
    std::int32_t top_ = kDefaultSide;
    std::int32_t left_ = kDefaultSide;
    std::int32_t right_ = kDefaultSide;
    std::int32_t bottom_ = kDefaultSide;
    std::int32_t lockCount_ = 0;
};

}  // namespace lx
