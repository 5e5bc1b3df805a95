#pragma once
// TMargins: the space a control keeps around itself when it is aligned with margins (AlignWithMargins), on each
// side; 3 pixels each by default.

#include <cstdint>

#include "rtl/Persistent.h"

namespace lx {

class TMargins : public TPersistent {
    LX_CLASS(TMargins, TPersistent)
public:
    static constexpr std::int32_t kDefault = 3;

    TMargins() = default;

    void Assign(const TPersistent* source) override;

    // Each setter stores a changed value and tells OnChange.
    std::int32_t Left() const { return left_; }
    void SetLeft(std::int32_t value);
    std::int32_t Top() const { return top_; }
    void SetTop(std::int32_t value);
    std::int32_t Right() const { return right_; }
    void SetRight(std::int32_t value);
    std::int32_t Bottom() const { return bottom_; }
    void SetBottom(std::int32_t value);
    // All four at once, with one notification.
    void SetBounds(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
    void Scale(std::int32_t numerator, std::int32_t denominator);

    TNotifyEvent OnChange;

private:
    void Set(std::int32_t& field, std::int32_t value);

    std::int32_t left_ = kDefault;
    std::int32_t top_ = kDefault;
    std::int32_t right_ = kDefault;
    std::int32_t bottom_ = kDefault;
};

}  // namespace lx
