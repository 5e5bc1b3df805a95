#pragma once
// The decisions behind a skinned form's window animations: the flags of the one animation call (a fade or a
// slide), whether a form fades when it shows or hides, which way a docked form slides, and whether a hint is
// animated. Plain rules; the Win32 part only makes the call.

#include <cstddef>
#include <cstdint>

#include "controls/WindowPlacement.h"

namespace lx {

// The platform's AnimateWindow flags (checked against its headers by the Win32 part).
inline constexpr std::uint32_t kAwHorPositive = 0x1;
inline constexpr std::uint32_t kAwHorNegative = 0x2;
inline constexpr std::uint32_t kAwVerPositive = 0x4;
inline constexpr std::uint32_t kAwVerNegative = 0x8;
inline constexpr std::uint32_t kAwCenter = 0x10;
inline constexpr std::uint32_t kAwHide = 0x10000;
inline constexpr std::uint32_t kAwActivate = 0x20000;
inline constexpr std::uint32_t kAwSlide = 0x40000;
inline constexpr std::uint32_t kAwBlend = 0x80000;

enum class TAnimateMode { None, Hide, Activate };
enum class TAnimateKind { Blend, Slide };
enum class TAnimateDirection { Center, HorPositive, HorNegative, VerPositive, VerNegative };

std::uint32_t AnimateFlags(TAnimateMode mode, TAnimateKind kind, TAnimateDirection direction);

// What decides the fade of a form that is shown or hidden.
struct TShowAnimationCase {
    bool Show = true;
    bool AlphaBlend = false;  // a layered form keeps its own opacity
    bool ShowAnimate = true;
    bool Maximized = false;
    // WM_SHOWWINDOW's status: 0 for an explicit ShowWindow, else a parent or minimise effect.
    std::int32_t Status = 0;
};

// The flags of the fade, 0 for none.
std::uint32_t ShowAnimationFlags(const TShowAnimationCase& c);

// Whether a form keeps its show animation once loaded: with desktop composition a framed window's fade would be
// drawn without its frame, so only a borderless form keeps it.
bool KeepsShowAnimation(bool showAnimate, bool borderless, bool compositionEnabled);

// The way a form docked to that edge slides out of sight (collapse) or back.
TAnimateDirection DockSlideDirection(TAutoDockPos dockPos, bool collapse);

// A hint is animated only when it is short and the last one was a while ago, so that hints following the mouse
// from control to control appear at once.
inline constexpr std::uint32_t kHintAnimationPause = 250;    // ms since the last hint
inline constexpr std::size_t kHintAnimationMaxLength = 100;  // characters
inline constexpr std::uint32_t kHintAnimationTime = 100;     // ms

struct THintAnimationCase {
    std::uint32_t MsSinceLastHint = 0;
    std::size_t TextLength = 0;
    bool TooltipAnimation = false;  // the user's settings
    bool TooltipFade = false;
    bool CursorBelowTop = false;  // the hint shows above the cursor
};

// The flags of the hint's animation, 0 for none.
std::uint32_t HintAnimationFlags(const THintAnimationCase& c);

}  // namespace lx
