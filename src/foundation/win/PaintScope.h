#pragma once
// TPaintScope: BeginPaint and EndPaint of one WM_PAINT. The context it gives is valid for the scope only; the
// area to paint is what BeginPaint validated.

#include "foundation/win/Win32.h"

namespace lx {

class TPaintScope {
public:
    explicit TPaintScope(HWND window) noexcept : window_(window), dc_(::BeginPaint(window, &paint_)) {}
    TPaintScope(const TPaintScope&) = delete;
    TPaintScope& operator=(const TPaintScope&) = delete;
    ~TPaintScope() { ::EndPaint(window_, &paint_); }

    HDC Get() const noexcept { return dc_; }
    const RECT& Area() const noexcept { return paint_.rcPaint; }

private:
    HWND window_;
    PAINTSTRUCT paint_{};
    HDC dc_;
};

}  // namespace lx
