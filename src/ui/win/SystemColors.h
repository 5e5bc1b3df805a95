#pragma once
// Colours as the platform draws them: system colours resolved to the user's current RGB values.

#include "foundation/win/Win32.h"
#include "rtl/IntegerIdents.h"

namespace lx {

// An RGB colour is returned unchanged; a system colour (0xFF0000nn) becomes the current value of system colour nn
// (GetSysColor), so high-contrast and custom schemes are honoured. clNone and clDefault are returned unchanged.
TColor ColorToRGB(TColor color);
// The colour as the platform's COLORREF (system colours resolved; clNone and clDefault give their low 24 bits).
COLORREF ColorToColorRef(TColor color);

}  // namespace lx
