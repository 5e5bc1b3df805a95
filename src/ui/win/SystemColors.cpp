/*
 * Turns system colours, recognised by being negative, into current RGB values, with the low byte
 * as the GetSysColor index.
 */
#include "ui/win/SystemColors.h"

namespace lx {

TColor ColorToRGB(TColor color) {
    if (color < 0) return static_cast<TColor>(::GetSysColor(static_cast<int>(color & 0xFF)));
    return color;
}

COLORREF ColorToColorRef(TColor color) {
    return static_cast<COLORREF>(ColorToRGB(color)) & 0x00FFFFFFu;
}

}  // namespace lx
