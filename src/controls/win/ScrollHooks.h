#pragma once
// Process-wide hooks on the scroll functions of user32 (SetScrollInfo, SetScrollPos, SetScrollRange,
// GetScrollInfo, DispatchMessageA, DispatchMessageW), so that the system does not paint its own scroll bars over
// the ones a skin draws. A window with skinned bars carries a window property named by the global atom
// "LX_HOOK_WNDPROP" whose value is its TScrollHookRecord; every other window is left untouched.
//
// The hooks are entered on any thread. On the common path they cost a flag test; the property is looked up only
// for a scroll-setting call that asks for a redraw, a GetScrollInfo call that asks for the track position, and a
// dispatched WM_TIMER with a callback procedure. They never allocate or block: a repaint wanted on a thread other
// than the window's is flagged in the record and handed to the GUI thread (rtl/win/GuiThread.h).

#include <atomic>

#include "foundation/win/Win32.h"

namespace lx {

// The value of a skinned window's property. It lives inside its owner (the window's TNCScrollBar) at a fixed
// address for as long as the window exists; only the window's thread writes it.
struct TScrollHookRecord {
    void* Bar = nullptr;                       // the owner, given to RepaintProc
    void (*RepaintProc)(void* bar) = nullptr;  // repaints the skinned bars on the window's thread
    bool SkinnedBars = false;                  // the owner draws the bars; false: the hooks leave the window alone
    bool SuppressRedraw = true;                // scroll-setting calls reach the system without redraw
    bool RepaintOnTimer = true;                // a dispatched callback timer is followed by a repaint
    bool ClipTimerPaint = true;                // ...and the bars are cut out of the window while it runs
    bool SuspendRepaint = false;               // SetScrollInfo does not repaint (while a list is emptied)
    bool TrackLoop = false;                    // the owner's own thumb loop runs
    int TrackPos = 0;                          // the position that loop computed
    std::atomic<bool> RepaintPending{false};   // a hook on another thread asked for a repaint
};

// The global atom of "LX_HOOK_WNDPROP"; 0 outside InitScrollHookAtom .. FinalizeScrollHookAtom.
ATOM HookAtom();
// Unit start: adds the atom. Unit end: removes the hooks (RemoveScrollHooks), then deletes the atom.
void InitScrollHookAtom();
void FinalizeScrollHookAtom();

// The record of a window, or null.
TScrollHookRecord* ScrollHookRecordOf(HWND window);

// Installs the hooks once per process: by import-table patching when visual styles are on and SetScrollInfo was
// found in at least two import entries, else by patching the functions' code. True when SetScrollInfo is hooked;
// false (nothing else tried) lets the next call try again.
bool InstallScrollHooks();
// Takes every hook back (code bytes restored, import entries pointed at the real functions again). False when
// none was installed.
bool RemoveScrollHooks();
// Whether the installed hooks patch the functions' code (true) or the import tables (false).
bool ScrollHooksInlineMode();

}  // namespace lx
