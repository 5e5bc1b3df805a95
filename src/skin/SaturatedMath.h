#pragma once
// Sums and products of skin values: skin files may hold any 32-bit number, so the geometry made from them
// saturates at the limits of a 32-bit coordinate instead of overflowing.

#include <algorithm>
#include <cstdint>
#include <limits>

namespace lx {

inline std::int32_t SaturateInt32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

}  // namespace lx
