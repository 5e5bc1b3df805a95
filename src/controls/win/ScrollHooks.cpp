#include "controls/win/ScrollHooks.h"

#include <uxtheme.h>

#include <array>

#include "controls/win/ScrollBarRegions.h"
#include "hook/win/LxApiHook.h"
#include "rtl/win/GuiThread.h"

namespace lx {

namespace {

// The saved entry points through which the hooks reach the real functions, in this order.
enum HookSlot { kSetScrollInfo, kSetScrollPos, kSetScrollRange, kDispatchMessageA, kDispatchMessageW, kGetScrollInfo };

struct HookState {
    ATOM atom = 0;
    bool installed = false;
    bool inlineMode = false;
    std::array<void*, 6> real{};        // what a hook calls
    std::array<void*, 6> function{};    // the real functions, read before anything was patched
    std::array<void*, 6> trampoline{};  // code patches to take back
    std::array<bool, 6> imported{};     // import entries to take back
};

HookState state;

template <class F>
F* Real(HookSlot slot) {
    return reinterpret_cast<F*>(state.real[slot]);
}

TScrollHookRecord* SkinnedRecord(HWND window) {
    TScrollHookRecord* record = ScrollHookRecordOf(window);
    return record && record->SkinnedBars ? record : nullptr;
}

// The bars are painted on the window's own thread; a call from elsewhere leaves the repaint to the GUI thread.
void Repaint(HWND window, TScrollHookRecord& record) {
    if (!record.RepaintProc) return;
    if (GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId()) {
        record.RepaintProc(record.Bar);
    } else {
        record.RepaintPending.store(true, std::memory_order_release);
        PostToGuiThread();
    }
}

// The redraw a skinned window asked for goes to its skin instead of the system.
TScrollHookRecord* TakeRedraw(HWND window, BOOL& redraw) {
    if (!redraw) return nullptr;
    TScrollHookRecord* record = SkinnedRecord(window);
    if (!record || !record->SuppressRedraw) return nullptr;
    redraw = FALSE;
    return record;
}

int WINAPI HookSetScrollInfo(HWND window, int bar, LPCSCROLLINFO info, BOOL redraw) {
    TScrollHookRecord* record = TakeRedraw(window, redraw);
    const int result = Real<decltype(SetScrollInfo)>(kSetScrollInfo)(window, bar, info, redraw);
    if (record && IsWindowVisible(window) && !record->SuspendRepaint) Repaint(window, *record);
    return result;
}

int WINAPI HookSetScrollPos(HWND window, int bar, int position, BOOL redraw) {
    TScrollHookRecord* record = TakeRedraw(window, redraw);
    const int result = Real<decltype(SetScrollPos)>(kSetScrollPos)(window, bar, position, redraw);
    if (record && IsWindowVisible(window)) Repaint(window, *record);
    return result;
}

BOOL WINAPI HookSetScrollRange(HWND window, int bar, int minimum, int maximum, BOOL redraw) {
    TScrollHookRecord* record = TakeRedraw(window, redraw);
    const BOOL result = Real<decltype(SetScrollRange)>(kSetScrollRange)(window, bar, minimum, maximum, redraw);
    if (record && IsWindowVisible(window)) Repaint(window, *record);
    return result;
}

BOOL WINAPI HookGetScrollInfo(HWND window, int bar, LPSCROLLINFO info) {
    const BOOL result = Real<decltype(GetScrollInfo)>(kGetScrollInfo)(window, bar, info);
    if (result && info && (info->fMask & SIF_TRACKPOS)) {
        const TScrollHookRecord* record = SkinnedRecord(window);
        if (record && record->TrackLoop) info->nTrackPos = record->TrackPos;
    }
    return result;
}

// A timer with a callback procedure (the system's own scroll-bar tracking uses one) may paint the bars; they are
// cut out of the window while it runs and painted by the skin afterwards.
template <HookSlot Slot>
LRESULT WINAPI HookDispatchMessage(const MSG* message) {
    auto* real = Real<LRESULT WINAPI(const MSG*)>(Slot);
    if (!message || message->message != WM_TIMER || message->lParam == 0) return real(message);
    TScrollHookRecord* record = SkinnedRecord(message->hwnd);
    if (!record || !record->RepaintOnTimer) return real(message);
    bool clipped = false;
    HRGN previous = nullptr;
    if (record->ClipTimerPaint) {
        previous = ClipOutScrollBars(message->hwnd);
        clipped = true;
    }
    const LRESULT result = real(message);
    // The callback may have destroyed the window; then there is nothing to put back or paint.
    if (!IsWindow(message->hwnd)) return result;
    if (clipped) SetWindowRgn(message->hwnd, previous, FALSE);
    Repaint(message->hwnd, *record);
    return result;
}

bool VisualStylesEnabled() {
    return IsAppThemed() && IsThemeActive();
}

bool WindowsVistaOrLater() {
    return LOBYTE(LOWORD(GetVersion())) >= 6;
}

void* Target(HookSlot slot) {
    switch (slot) {
        case kSetScrollInfo:
            return reinterpret_cast<void*>(&SetScrollInfo);
        case kSetScrollPos:
            return reinterpret_cast<void*>(&SetScrollPos);
        case kSetScrollRange:
            return reinterpret_cast<void*>(&SetScrollRange);
        case kDispatchMessageA:
            return reinterpret_cast<void*>(&DispatchMessageA);
        case kDispatchMessageW:
            return reinterpret_cast<void*>(&DispatchMessageW);
        case kGetScrollInfo:
            return reinterpret_cast<void*>(&GetScrollInfo);
    }
    return nullptr;
}

const void* Hook(HookSlot slot) {
    switch (slot) {
        case kSetScrollInfo:
            return reinterpret_cast<const void*>(&HookSetScrollInfo);
        case kSetScrollPos:
            return reinterpret_cast<const void*>(&HookSetScrollPos);
        case kSetScrollRange:
            return reinterpret_cast<const void*>(&HookSetScrollRange);
        case kDispatchMessageA:
            return reinterpret_cast<const void*>(&HookDispatchMessage<kDispatchMessageA>);
        case kDispatchMessageW:
            return reinterpret_cast<const void*>(&HookDispatchMessage<kDispatchMessageW>);
        case kGetScrollInfo:
            return reinterpret_cast<const void*>(&HookGetScrollInfo);
    }
    return nullptr;
}

const char* ExportName(HookSlot slot) {
    constexpr const char* names[] = {"SetScrollInfo",    "SetScrollPos",     "SetScrollRange",
                                     "DispatchMessageA", "DispatchMessageW", "GetScrollInfo"};
    return names[slot];
}

// The real entry point is saved before the hook can be reached through a rewritten entry.
int PatchImportsOf(HookSlot slot) {
    state.real[slot] = state.function[slot];
    const ImportPatch patch = PatchImports(state.function[slot], Hook(slot));
    state.imported[slot] = patch.count > 0;
    return patch.count;
}

// The trampoline is saved before the jump is written (HookCode writes the jump last), so it goes through a
// temporary slot: a hook entered meanwhile still finds the real function in state.real.
bool PatchCodeOf(HookSlot slot) {
    if (!state.real[slot]) state.real[slot] = state.function[slot];
    void* trampoline = HookExport(u"user32.dll", ExportName(slot), Hook(slot));
    if (!trampoline) return false;
    state.real[slot] = trampoline;
    state.trampoline[slot] = trampoline;
    return true;
}

}  // namespace

ATOM HookAtom() {
    return state.atom;
}

void InitScrollHookAtom() {
    if (!state.atom) state.atom = GlobalAddAtomW(L"LX_HOOK_WNDPROP");
}

void FinalizeScrollHookAtom() {
    RemoveScrollHooks();
    if (state.atom) GlobalDeleteAtom(state.atom);
    state.atom = 0;
}

TScrollHookRecord* ScrollHookRecordOf(HWND window) {
    if (!state.atom || !window) return nullptr;
    return static_cast<TScrollHookRecord*>(GetPropW(window, MAKEINTATOM(state.atom)));
}

bool InstallScrollHooks() {
    if (state.installed) return true;
    // Our own import entries lead to the hooks once patched, so the functions are read while none is.
    for (std::size_t slot = 0; slot < state.function.size(); ++slot) {
        state.function[slot] = FollowJumpStub(Target(static_cast<HookSlot>(slot)));
        state.real[slot] = nullptr;
    }
    constexpr HookSlot others[] = {kSetScrollPos, kSetScrollRange, kDispatchMessageA, kDispatchMessageW,
                                   kGetScrollInfo};
    const auto wanted = [](HookSlot slot) {
        return (slot != kDispatchMessageA && slot != kDispatchMessageW) || WindowsVistaOrLater();
    };
    int entries = 0;
    if (VisualStylesEnabled()) {
        entries = PatchImportsOf(kSetScrollInfo);
        state.installed = entries >= 2;
    }
    if (state.installed) {
        state.inlineMode = false;
        for (HookSlot slot : others) {
            if (wanted(slot)) PatchImportsOf(slot);
        }
        return true;
    }
    // One rewritten entry stays; the code patch comes on top of it, and the hook calls the trampoline.
    state.installed = PatchCodeOf(kSetScrollInfo);
    if (!state.installed) return false;
    for (HookSlot slot : others) {
        if (wanted(slot)) PatchCodeOf(slot);
    }
    state.inlineMode = true;
    return true;
}

bool RemoveScrollHooks() {
    if (!state.installed) return false;
    for (std::size_t slot = 0; slot < state.real.size(); ++slot) {
        const auto hookSlot = static_cast<HookSlot>(slot);
        if (state.trampoline[slot]) {
            UnhookCode(state.trampoline[slot]);
            state.trampoline[slot] = nullptr;
            state.real[slot] = state.function[slot];
        }
        // Import entries are pointed back at the real function too: the hooks must not outlive the atom.
        if (state.imported[slot]) {
            PatchImports(const_cast<void*>(Hook(hookSlot)), state.function[slot]);
            state.imported[slot] = false;
        }
    }
    state.installed = false;
    state.inlineMode = false;
    return true;
}

bool ScrollHooksInlineMode() {
    return state.inlineMode;
}

}  // namespace lx
