/*
 * Changes two extended style bits of the application's window and keeps the others; without a
 * window it does nothing.
 */
#include "controls/win/LxCommon.h"

#include "ui/win/Application.h"

namespace lx {

void SetToolWindowStyle() {
    const HWND window = Application().Handle();
    if (!window) return;
    LONG style = GetWindowLongW(window, GWL_EXSTYLE);
    style |= WS_EX_TOOLWINDOW;
    style &= ~WS_EX_APPWINDOW;
    SetWindowLongW(window, GWL_EXSTYLE, style);
}

}  // namespace lx
