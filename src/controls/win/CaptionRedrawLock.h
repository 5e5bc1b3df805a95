#pragma once
// TCaptionRedrawLock: keeps the default procedure from painting the system's caption over a self-drawn frame.
// The default procedure paints the caption when it handles WM_SETTEXT, WM_SETICON, WM_INITMENU or
// WM_INITMENUPOPUP for a visible window (on Windows and under Wine alike). For the lock's lifetime the window's
// style lacks WS_VISIBLE, so the call changes the text or icon without painting; then WS_VISIBLE comes back,
// unless the call destroyed the window. The window stays on the screen meanwhile: taking the bit away with
// SetWindowLongW changes neither its place nor its pixels.
//
//   {
//       const TCaptionRedrawLock lock(Handle());
//       DefaultHandler(message);
//   }

#include "foundation/win/Win32.h"

namespace lx {

class TCaptionRedrawLock {
public:
    explicit TCaptionRedrawLock(HWND window) noexcept : window_(window) {
        const LONG style = GetWindowLongW(window, GWL_STYLE);
        hidden_ = (style & WS_VISIBLE) != 0;
        if (hidden_) SetWindowLongW(window, GWL_STYLE, style & ~static_cast<LONG>(WS_VISIBLE));
    }
    TCaptionRedrawLock(const TCaptionRedrawLock&) = delete;
    TCaptionRedrawLock& operator=(const TCaptionRedrawLock&) = delete;
    ~TCaptionRedrawLock() {
        if (hidden_ && IsWindow(window_))
            SetWindowLongW(window_, GWL_STYLE, GetWindowLongW(window_, GWL_STYLE) | static_cast<LONG>(WS_VISIBLE));
    }

private:
    HWND window_;
    bool hidden_ = false;
};

}  // namespace lx
