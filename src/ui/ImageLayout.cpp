/*
 * Chooses the drawn size first and places it second, so centring uses the scaled size.
 */
#include "ui/ImageLayout.h"

#include <cstdint>

namespace lx {

TRect ImageDestRect(TSize picture, TSize client, bool stretch, bool proportional, bool center) {
    int width = picture.cx;
    int height = picture.cy;
    const bool tooLarge = width > client.cx || height > client.cy;
    if (stretch || (proportional && tooLarge)) {
        if (proportional && width > 0 && height > 0) {
            // Fit the limiting side; the products are widened so that large pictures cannot overflow.
            if (std::int64_t(width) * client.cy > std::int64_t(height) * client.cx) {
                // The other side is computed before width is overwritten. A 200 x 100 picture in a
                // 100 x 100 client has 20000 > 10000, so height becomes 50 and width 100.
                height = static_cast<int>(std::int64_t(height) * client.cx / width);
                width = client.cx;
            } else {
                width = static_cast<int>(std::int64_t(width) * client.cy / height);
                height = client.cy;
            }
        } else {
            // Also taken for a proportional picture with a zero side, which would otherwise divide
            // by zero.
            width = client.cx;
            height = client.cy;
        }
    }
    TRect result = Rect(0, 0, width, height);
    // Offsets turn negative for an unscaled larger picture, which then overhangs both sides.
    if (center) OffsetRect(result, (client.cx - width) / 2, (client.cy - height) / 2);
    return result;
}

}  // namespace lx
