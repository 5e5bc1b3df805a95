/*
 * Chooses animation flags from plain values, without touching a window. AnimateFlags combines one
 * choice from each of three enums, with DockSlideDirection supplying the direction for a docked
 * form, while the fade and hint functions build their flags themselves and return 0 for no
 * animation.
 */
#include "controls/WindowAnimation.h"

namespace lx {

std::uint32_t AnimateFlags(TAnimateMode mode, TAnimateKind kind, TAnimateDirection direction) {
    // Indexed by enum value, so each table must keep its enum's order; None adds no bit.
    static constexpr std::uint32_t kMode[] = {0, kAwHide, kAwActivate};
    static constexpr std::uint32_t kKind[] = {kAwBlend, kAwSlide};
    static constexpr std::uint32_t kDirection[] = {kAwCenter, kAwHorPositive, kAwHorNegative, kAwVerPositive,
                                                   kAwVerNegative};
    return kMode[static_cast<int>(mode)] | kKind[static_cast<int>(kind)] | kDirection[static_cast<int>(direction)];
}

std::uint32_t ShowAnimationFlags(const TShowAnimationCase& c) {
    if (c.AlphaBlend || !c.ShowAnimate || c.Maximized || c.Status != 0) return 0;
    return (c.Show ? kAwActivate : kAwHide) | kAwBlend | kAwCenter;
}

bool KeepsShowAnimation(bool showAnimate, bool borderless, bool compositionEnabled) {
    return showAnimate && (borderless || !compositionEnabled);
}

TAnimateDirection DockSlideDirection(TAutoDockPos dockPos, bool collapse) {
    switch (dockPos) {
        case dpTop:
            // Positive runs downwards, so a form docked at the top collapses upwards with
            // VerNegative.
            return collapse ? TAnimateDirection::VerNegative : TAnimateDirection::VerPositive;
        case dpLeft:
            return collapse ? TAnimateDirection::HorNegative : TAnimateDirection::HorPositive;
        case dpRight:
            return collapse ? TAnimateDirection::HorPositive : TAnimateDirection::HorNegative;
        case dpBottom:
            return collapse ? TAnimateDirection::VerPositive : TAnimateDirection::VerNegative;
        case dpNone:
            break;
    }
    return TAnimateDirection::Center;
}

std::uint32_t HintAnimationFlags(const THintAnimationCase& c) {
    // Both limits are exclusive: 251 ms and 99 characters can animate, 250 ms or 100 characters
    // cannot.
    if (c.MsSinceLastHint <= kHintAnimationPause || c.TextLength >= kHintAnimationMaxLength || !c.TooltipAnimation)
        return 0;
    if (c.TooltipFade) return kAwSlide | kAwBlend;
    return kAwSlide | (c.CursorBelowTop ? kAwVerNegative : kAwVerPositive);
}

}  // namespace lx
