#pragma once
// TSizeConstraints: the smallest and largest width and height a control may take (0: no limit), applied by the
// control to every new size.

#include <cstdint>

#include "rtl/Persistent.h"

namespace lx {

class TSizeConstraints : public TPersistent {
    LX_CLASS(TSizeConstraints, TPersistent)
public:
    TSizeConstraints() = default;

    void Assign(const TPersistent* source) override;

    // Each setter stores a changed value and tells OnChange. A maximum below the minimum lowers the minimum
    // to it, and a minimum above the maximum raises the maximum, so the limits never contradict each other.
    std::int32_t MaxHeight() const { return maxHeight_; }
    void SetMaxHeight(std::int32_t value);
    std::int32_t MaxWidth() const { return maxWidth_; }
    void SetMaxWidth(std::int32_t value);
    std::int32_t MinHeight() const { return minHeight_; }
    void SetMinHeight(std::int32_t value);
    std::int32_t MinWidth() const { return minWidth_; }
    void SetMinWidth(std::int32_t value);

    // Brings a size within the limits (negative limits count as none).
    void Constrain(std::int32_t& width, std::int32_t& height) const;
    // Multiplies every limit by numerator / denominator (rounded), for a form scaled to another screen.
    void Scale(std::int32_t numerator, std::int32_t denominator);

    TNotifyEvent OnChange;

private:
    void Change();

    std::int32_t maxHeight_ = 0;
    std::int32_t maxWidth_ = 0;
    std::int32_t minHeight_ = 0;
    std::int32_t minWidth_ = 0;
};

}  // namespace lx
