/*
 * Turns a length into screen pixels; at 144 dots per inch, 10 becomes 15.
 */
#include "skin/ScreenScale.h"

#include "ui/Font.h"
#include "ui/Geometry.h"

namespace lx {

int ScaleToScreen(int value) {
    return MulDiv(value, DefaultFontPixelsPerInch(), 96);
}

}  // namespace lx
