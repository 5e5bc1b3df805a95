#pragma once
// TWindowHandle: owns a window (HWND) and destroys it. A window that the system destroys by itself (its parent
// went, or it handled WM_NCDESTROY) is let go with Release so that it is not destroyed twice.

#include <utility>

#include "foundation/win/Win32.h"

namespace lx {

class TWindowHandle {
public:
    TWindowHandle() = default;
    explicit TWindowHandle(HWND window) noexcept : window_(window) {}
    TWindowHandle(TWindowHandle&& other) noexcept : window_(other.Release()) {}
    TWindowHandle& operator=(TWindowHandle&& other) noexcept {
        if (this != &other) Reset(other.Release());
        return *this;
    }
    TWindowHandle(const TWindowHandle&) = delete;
    TWindowHandle& operator=(const TWindowHandle&) = delete;
    ~TWindowHandle() { Reset(); }

    HWND Get() const noexcept { return window_; }
    explicit operator bool() const noexcept { return window_ != nullptr; }
    // Gives up ownership without destroying the window.
    HWND Release() noexcept { return std::exchange(window_, nullptr); }
    // Destroys the window held (if any) and holds the new one.
    void Reset(HWND window = nullptr) noexcept {
        HWND old = std::exchange(window_, window);
        if (old && ::IsWindow(old)) ::DestroyWindow(old);
    }

private:
    HWND window_ = nullptr;
};

}  // namespace lx
