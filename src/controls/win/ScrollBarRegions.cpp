/*
 * Works out where a window's standard scroll bars and size grip lie and cuts those areas out of a
 * DC's clip, a caller's region or the window's own region. All three cuts start from
 * GetScrollBarRects, which measures the window afresh on each call, so nothing is cached between
 * calls. Rectangles are relative to the window's top-left corner unless screen coordinates are
 * asked for.
 */
#include "controls/win/ScrollBarRegions.h"

#include <utility>

#include "foundation/win/UniqueHandle.h"

namespace lx {

namespace {

TScrollBarStyles StylesOf(HWND window) {
    const auto style = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE));
    return {(style & WS_HSCROLL) != 0, (style & WS_VSCROLL) != 0, (exStyle & WS_EX_LEFTSCROLLBAR) != 0};
}

void Subtract(HRGN region, const TRect& rect) {
    const TGdiObject<HRGN> cut(CreateRectRgn(rect.Left, rect.Top, rect.Right, rect.Bottom));
    if (cut) CombineRgn(region, region, cut.Get(), RGN_DIFF);
}

}  // namespace

std::optional<TScrollBarRects> GetScrollBarRects(HWND window) {
    RECT windowRect;
    if (!GetWindowRect(window, &windowRect)) return std::nullopt;
    RECT client{};
    GetClientRect(window, &client);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    // A window laid out right to left mirrors its client points; the bars are placed by the unmirrored rectangle.
    if (client.left > client.right) std::swap(client.left, client.right);
    // With the window at screen x 100 and its client area starting at 108, the left edge here
    // becomes 8.
    const TRect inWindow{client.left - windowRect.left, client.top - windowRect.top, client.right - windowRect.left,
                         client.bottom - windowRect.top};
    return ScrollBarRects(inWindow, StylesOf(window), GetSystemMetrics(SM_CXVSCROLL), GetSystemMetrics(SM_CYHSCROLL));
}

// The rectangles go in as logical coordinates, so the DC's origin must be at the window's top-left
// corner.
void ExcludeScrollBarsFromClip(HWND window, HDC dc) {
    const std::optional<TScrollBarRects> rects = GetScrollBarRects(window);
    if (!rects) return;
    for (const TRect& r : {rects->Horz, rects->Vert, rects->Grip}) {
        if (!IsRectEmpty(r)) ExcludeClipRect(dc, r.Left, r.Top, r.Right, r.Bottom);
    }
}

// Changes the region in place; false means the window could not be measured and the region is
// untouched. Pass toScreen for a region in screen coordinates, such as the one WM_NCPAINT carries.
bool SubtractScrollBars(HWND window, HRGN region, bool toScreen) {
    std::optional<TScrollBarRects> rects = GetScrollBarRects(window);
    if (!rects) return false;
    if (toScreen) {
        RECT windowRect;
        GetWindowRect(window, &windowRect);
        for (TRect* r : {&rects->Horz, &rects->Vert, &rects->Grip}) {
            if (!IsRectEmpty(*r)) OffsetRect(*r, windowRect.left, windowRect.top);
        }
    }
    for (const TRect& r : {rects->Vert, rects->Horz, rects->Grip}) {
        if (!IsRectEmpty(r)) Subtract(region, r);
    }
    return true;
}

// Returns the region the window had before, which the caller then owns; null means it had none or
// a step failed early.
HRGN ClipOutScrollBars(HWND window) {
    RECT windowRect;
    if (!GetWindowRect(window, &windowRect)) return nullptr;
    const int width = windowRect.right - windowRect.left;
    const int height = windowRect.bottom - windowRect.top;
    TGdiObject<HRGN> previous(CreateRectRgn(0, 0, width + 1, height + 1));
    if (!previous) return nullptr;
    // ERROR is also the answer for a window without a region, so the full rectangle made above
    // serves as the base.
    if (GetWindowRgn(window, previous.Get()) == ERROR) {
        SubtractScrollBars(window, previous.Get(), false);
        // The system owns a region given to SetWindowRgn.
        if (SetWindowRgn(window, previous.Get(), FALSE)) previous.Release();
        return nullptr;
    }
    TGdiObject<HRGN> clipped(CreateRectRgn(0, 0, 0, 0));
    if (!clipped) return nullptr;
    // Cuts a copy, so the earlier region stays whole for the caller.
    CombineRgn(clipped.Get(), previous.Get(), nullptr, RGN_COPY);
    SubtractScrollBars(window, clipped.Get(), false);
    if (SetWindowRgn(window, clipped.Get(), FALSE)) clipped.Release();
    return previous.Release();
}

}  // namespace lx
