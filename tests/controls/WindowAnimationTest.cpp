/*
 * Checks which animation flags a window gets in a given state, as plain values, without opening a
 * window. Each test feeds small input structs or flags to a rule and compares the returned bit
 * mask, where 0 means that nothing is animated. The form rules cover fading and docking slides,
 * the last test covers hints.
 */
#include "controls/WindowAnimation.h"

#include <gtest/gtest.h>

namespace lx {
namespace {

TEST(WindowAnimation, AFormFadesOnlyWhenShownOrHiddenExplicitly) {
    struct Case {
        const char* name;
        TShowAnimationCase input;
        std::uint32_t expected;
    };
    // The empty input is the case that fades; every other row changes a single field, so a wrong
    // result points at that field.
    const Case cases[] = {
        {"shown", {}, kAwActivate | kAwBlend | kAwCenter},
        {"hidden", {.Show = false}, kAwHide | kAwBlend | kAwCenter},
        {"layered", {.AlphaBlend = true}, 0},
        {"switched off", {.ShowAnimate = false}, 0},
        {"maximised", {.Maximized = true}, 0},
        {"shown with its parent", {.Status = 3}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ShowAnimationFlags(c.input), c.expected) << c.name;
}

TEST(WindowAnimation, WithDesktopCompositionOnlyABorderlessFormKeepsItsFade) {
    EXPECT_TRUE(KeepsShowAnimation(true, false, false));
    EXPECT_FALSE(KeepsShowAnimation(true, false, true));
    EXPECT_TRUE(KeepsShowAnimation(true, true, true));
    // The first argument wins: an animation already switched off stays off, even for a borderless
    // form without composition.
    EXPECT_FALSE(KeepsShowAnimation(false, true, false));
}

TEST(WindowAnimation, ADockedFormSlidesTowardsItsEdgeAndBack) {
    struct Case {
        TAutoDockPos dock;
        std::uint32_t collapse;
        std::uint32_t expand;
    };
    // Collapsing runs towards the docked edge and expanding runs the opposite way: at the top, up
    // and then down.
    const Case cases[] = {
        {dpTop, kAwVerNegative, kAwVerPositive},
        {dpLeft, kAwHorNegative, kAwHorPositive},
        {dpRight, kAwHorPositive, kAwHorNegative},
        {dpBottom, kAwVerPositive, kAwVerNegative},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AnimateFlags(TAnimateMode::Hide, TAnimateKind::Slide, DockSlideDirection(c.dock, true)),
                  kAwHide | kAwSlide | c.collapse)
            << static_cast<int>(c.dock);
        // The mode None adds no flag of its own, so only the slide and its direction remain.
        EXPECT_EQ(AnimateFlags(TAnimateMode::None, TAnimateKind::Slide, DockSlideDirection(c.dock, false)),
                  kAwSlide | c.expand)
            << static_cast<int>(c.dock);
    }
}

TEST(WindowAnimation, LongHintsAndHintsInQuickSuccessionAppearAtOnce) {
    // Both numbers sit one step inside their limits: 251 ms animates and 250 does not, 99
    // characters animate and 100 do not.
    const THintAnimationCase animated{.MsSinceLastHint = 251, .TextLength = 99, .TooltipAnimation = true};
    struct Case {
        const char* name;
        THintAnimationCase input;
        std::uint32_t expected;
    };
    THintAnimationCase soon = animated, atPause = animated, longText = animated, off = animated, fade = animated,
                       above = animated;
    soon.MsSinceLastHint = 120;
    atPause.MsSinceLastHint = 250;
    longText.TextLength = 100;
    off.TooltipAnimation = false;
    fade.TooltipFade = true;
    above.CursorBelowTop = true;
    // Fading replaces the direction: that row expects no vertical flag.
    const Case cases[] = {
        {"short, after a pause: slides down", animated, kAwSlide | kAwVerPositive},
        {"above the cursor: slides up", above, kAwSlide | kAwVerNegative},
        {"fading", fade, kAwSlide | kAwBlend},
        {"within 250 ms", soon, 0},
        {"at 250 ms", atPause, 0},
        {"100 characters", longText, 0},
        {"animation switched off", off, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(HintAnimationFlags(c.input), c.expected) << c.name;
}

}  // namespace
}  // namespace lx
