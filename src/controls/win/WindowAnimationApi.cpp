/*
 * Routes the window animation calls and tooltip settings through one process-wide set of
 * replaceable functions. Each query first looks for a replacement in Overrides and otherwise asks
 * the platform, through a function pointer found at run time or a system parameter.
 * TWindowAnimationOverride fills that shared set when constructed and empties it when destroyed.
 */
#include "controls/win/WindowAnimationApi.h"

#include "controls/WindowAnimation.h"

namespace lx {

// CallAnimateWindow hands its flags to the platform unconverted, so a constant that differed would
// select another animation; the build stops instead.
static_assert(kAwHorPositive == AW_HOR_POSITIVE && kAwHorNegative == AW_HOR_NEGATIVE &&
                  kAwVerPositive == AW_VER_POSITIVE && kAwVerNegative == AW_VER_NEGATIVE && kAwCenter == AW_CENTER &&
                  kAwHide == AW_HIDE && kAwActivate == AW_ACTIVATE && kAwSlide == AW_SLIDE && kAwBlend == AW_BLEND,
              "the animation rules use the platform's flags");

namespace {

using TAnimateWindowProc = BOOL(WINAPI*)(HWND, DWORD, DWORD);
using TDwmIsCompositionEnabledProc = HRESULT(WINAPI*)(BOOL*);

// Null when the module is not loaded (and may not be, or cannot be) or lacks the function; callers
// must test the result.
template <class Proc>
Proc LookUp(const wchar_t* module, bool load, const char* name) {
    HMODULE handle = GetModuleHandleW(module);
    // dwmapi stays loaded once asked for, as a module of the process does.
    if (!handle && load) handle = LoadLibraryW(module);
    return handle ? reinterpret_cast<Proc>(reinterpret_cast<void*>(GetProcAddress(handle, name))) : nullptr;
}

TAnimateWindowProc PlatformAnimateWindow() {
    // The static keeps a null result too, so a failed lookup is not tried again.
    static const TAnimateWindowProc proc = LookUp<TAnimateWindowProc>(L"user32.dll", false, "AnimateWindow");
    return proc;
}

TDwmIsCompositionEnabledProc PlatformCompositionQuery() {
    static const TDwmIsCompositionEnabledProc proc =
        LookUp<TDwmIsCompositionEnabledProc>(L"dwmapi.dll", true, "DwmIsCompositionEnabled");
    return proc;
}

// False also when the system call itself fails, so an unreadable setting counts as switched off.
bool SystemFlag(UINT action) {
    BOOL value = FALSE;
    return SystemParametersInfoW(action, 0, &value, 0) && value;
}

struct TOverrides {
    TAnimateWindowCall Animate;
    TCompositionQuery Composition;
    std::function<bool()> TooltipAnimation;
    std::function<bool()> TooltipFade;
};

TOverrides& Overrides() {
    static TOverrides overrides;
    return overrides;
}

}  // namespace

bool AnimateWindowAvailable() {
    return Overrides().Animate || PlatformAnimateWindow();
}

bool CallAnimateWindow(HWND window, DWORD time, DWORD flags) {
    if (Overrides().Animate) return Overrides().Animate(window, time, flags);
    const TAnimateWindowProc proc = PlatformAnimateWindow();
    return proc && proc(window, time, flags);
}

bool DesktopCompositionEnabled() {
    if (Overrides().Composition) return Overrides().Composition();
    const TDwmIsCompositionEnabledProc proc = PlatformCompositionQuery();
    BOOL enabled = FALSE;
    // The order matters: a missing function is not called, and enabled is read after the call has
    // succeeded.
    return proc && SUCCEEDED(proc(&enabled)) && enabled;
}

bool TooltipAnimationEnabled() {
    return Overrides().TooltipAnimation ? Overrides().TooltipAnimation() : SystemFlag(SPI_GETTOOLTIPANIMATION);
}

bool TooltipFadeEnabled() {
    return Overrides().TooltipFade ? Overrides().TooltipFade() : SystemFlag(SPI_GETTOOLTIPFADE);
}

TWindowAnimationOverride::TWindowAnimationOverride(TAnimateWindowCall animate, TCompositionQuery composition,
                                                   std::function<bool()> tooltipAnimation,
                                                   std::function<bool()> tooltipFade) {
    // All four slots are replaced together, so an argument left empty also drops the replacement
    // an earlier override had put there.
    Overrides() = {std::move(animate), std::move(composition), std::move(tooltipAnimation), std::move(tooltipFade)};
}

TWindowAnimationOverride::~TWindowAnimationOverride() {
    // Clears the slots instead of bringing back earlier ones, so the lifetimes of two overrides
    // must not overlap.
    Overrides() = {};
}

}  // namespace lx
