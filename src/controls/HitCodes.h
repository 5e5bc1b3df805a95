#pragma once
// The parts of a window a point can be over, as the non-client hit test answers them. The values are the
// platform's HT codes, so that the Win32 side passes them on unchanged.

#include <cstdint>

namespace lx {

enum TNCHitCode : std::int32_t {
    htError = -2,
    htTransparent = -1,
    htNowhere = 0,
    htClient = 1,
    htCaption = 2,
    htSysMenu = 3,
    htGrowBox = 4,
    htMenu = 5,
    htHScroll = 6,
    htVScroll = 7,
    htMinButton = 8,
    htMaxButton = 9,
    htLeft = 10,
    htRight = 11,
    htTop = 12,
    htTopLeft = 13,
    htTopRight = 14,
    htBottom = 15,
    htBottomLeft = 16,
    htBottomRight = 17,
    htBorder = 18,
    htObject = 19,
    htClose = 20,
    htHelp = 21,
};

// A code of the window's sizing borders and corners.
constexpr bool IsSizingHitCode(std::int32_t code) {
    return code == htGrowBox || (code >= htLeft && code <= htBottomRight);
}

}  // namespace lx
