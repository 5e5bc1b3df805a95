#pragma once
// Lengths that a skin marks to scale are written for 96 dots per inch; ScaleToScreen gives them at the screen's.

namespace lx {

// MulDiv(value, dots per inch of the screen, 96), rounded to nearest. The screen's dots per inch are those the
// screen object announced at start-up (DefaultFontPixelsPerInch: on Windows the screen's LOGPIXELSY, read once;
// 96 where there is no screen).
int ScaleToScreen(int value);

}  // namespace lx
