#pragma once
// The rectangles of a window's standard scroll bars read from the live window, and the bars cut out of clip
// regions and window regions, so that what the system or a timer callback paints there cannot cover the bars a
// skin draws.

#include <optional>

#include "controls/ScrollBarGeometry.h"
#include "foundation/win/Win32.h"

namespace lx {

// The bars and the grip in window coordinates, from the window's styles and client rectangle; nothing when the
// window rectangle cannot be read.
std::optional<TScrollBarRects> GetScrollBarRects(HWND window);

// Excludes the bars (and the grip between two bars) from the DC's clip region.
void ExcludeScrollBarsFromClip(HWND window, HDC dc);

// Cuts the bars (and the grip) out of region; toScreen takes them to screen coordinates first. False, region
// unchanged, when the window rectangle cannot be read.
bool SubtractScrollBars(HWND window, HRGN region, bool toScreen);

// Makes the window's region one without the bars (the window's own region, or its whole rectangle), without a
// redraw. Answers what to restore afterwards with SetWindowRgn(window, answer, FALSE): a copy of the previous
// region, or null when the window had none (null removes the temporary region again). Null and nothing changed
// when the window rectangle cannot be read.
HRGN ClipOutScrollBars(HWND window);

}  // namespace lx
