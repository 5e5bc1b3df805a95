#pragma once
// The platform calls behind the window animations, looked up at run time: AnimateWindow (user32) and
// DwmIsCompositionEnabled (dwmapi). Where one is missing the step that needs it is skipped. Tests put their own
// calls in place (TWindowAnimationOverride): an animation under Wine shows no steps, so they record the calls.

#include <functional>

#include "foundation/win/Win32.h"

namespace lx {

using TAnimateWindowCall = std::function<bool(HWND window, DWORD time, DWORD flags)>;
using TCompositionQuery = std::function<bool()>;

// Whether AnimateWindow can be called.
bool AnimateWindowAvailable();
// AnimateWindow; false when it failed or is missing.
bool CallAnimateWindow(HWND window, DWORD time, DWORD flags);
// Whether desktop composition is on; false without dwmapi.
bool DesktopCompositionEnabled();
// The user's tooltip settings (SPI_GETTOOLTIPANIMATION, SPI_GETTOOLTIPFADE).
bool TooltipAnimationEnabled();
bool TooltipFadeEnabled();

// Replaces the calls (an empty one keeps the platform's) until it goes.
class TWindowAnimationOverride {
public:
    TWindowAnimationOverride(TAnimateWindowCall animate, TCompositionQuery composition,
                             std::function<bool()> tooltipAnimation = {}, std::function<bool()> tooltipFade = {});
    ~TWindowAnimationOverride();
    TWindowAnimationOverride(const TWindowAnimationOverride&) = delete;
    TWindowAnimationOverride& operator=(const TWindowAnimationOverride&) = delete;
};

}  // namespace lx
