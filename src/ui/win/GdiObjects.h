#pragma once
// Device contexts and scoped selections: every device context of the user-interface layer is held by one of these,
// so it is released on every path. The owners of GDI objects and icons (TGdiObject, TIconHandle) are the handle
// owners of foundation/win/UniqueHandle.h.

#include <utility>

#include "foundation/win/UniqueHandle.h"

namespace lx {

// A memory device context (CreateCompatibleDC), deleted at the end. Select objects into it with TSelectObject,
// whose scope must end first.
class TMemoryDC {
public:
    // Compatible with the given context, or with the screen when it is null.
    explicit TMemoryDC(HDC compatibleWith = nullptr) noexcept : dc_(::CreateCompatibleDC(compatibleWith)) {}
    TMemoryDC(const TMemoryDC&) = delete;
    TMemoryDC& operator=(const TMemoryDC&) = delete;
    ~TMemoryDC() {
        if (dc_) ::DeleteDC(dc_);
    }

    HDC Get() const noexcept { return dc_; }
    explicit operator bool() const noexcept { return dc_ != nullptr; }

private:
    HDC dc_;
};

// A device context borrowed from a window or the screen (GetDC, GetWindowDC, GetDCEx) and released at the end.
class TWindowDC {
public:
    // The client area of a window, or the screen when the window is null.
    static TWindowDC Client(HWND window) noexcept { return TWindowDC(window, ::GetDC(window)); }
    // The whole window, frame included.
    static TWindowDC Window(HWND window) noexcept { return TWindowDC(window, ::GetWindowDC(window)); }
    static TWindowDC Ex(HWND window, HRGN clip, DWORD flags) noexcept {
        return TWindowDC(window, ::GetDCEx(window, clip, flags));
    }
    static TWindowDC Screen() noexcept { return Client(nullptr); }

    TWindowDC(TWindowDC&& other) noexcept
        : window_(std::exchange(other.window_, nullptr)), dc_(std::exchange(other.dc_, nullptr)) {}
    TWindowDC& operator=(TWindowDC&&) = delete;
    TWindowDC(const TWindowDC&) = delete;
    TWindowDC& operator=(const TWindowDC&) = delete;
    ~TWindowDC() {
        if (dc_) ::ReleaseDC(window_, dc_);
    }

    HDC Get() const noexcept { return dc_; }
    explicit operator bool() const noexcept { return dc_ != nullptr; }

private:
    TWindowDC(HWND window, HDC dc) noexcept : window_(window), dc_(dc) {}
    HWND window_;
    HDC dc_;
};

// Selects a GDI object into a device context for the scope and selects the previous one back at the end.
class TSelectObject {
public:
    TSelectObject(HDC dc, HGDIOBJ object) noexcept : dc_(dc), old_(object ? ::SelectObject(dc, object) : nullptr) {}
    TSelectObject(const TSelectObject&) = delete;
    TSelectObject& operator=(const TSelectObject&) = delete;
    ~TSelectObject() {
        if (old_) ::SelectObject(dc_, old_);
    }

    // False when the object could not be selected (wrong kind, or a bitmap already selected elsewhere).
    bool Selected() const noexcept { return old_ != nullptr && old_ != HGDI_ERROR; }

private:
    HDC dc_;
    HGDIOBJ old_;
};

// Saves a device context's state (SaveDC) for the scope and restores it at the end.
class TSavedDC {
public:
    explicit TSavedDC(HDC dc) noexcept : dc_(dc), saved_(::SaveDC(dc)) {}
    TSavedDC(const TSavedDC&) = delete;
    TSavedDC& operator=(const TSavedDC&) = delete;
    ~TSavedDC() {
        if (saved_) ::RestoreDC(dc_, saved_);
    }

private:
    HDC dc_;
    int saved_;
};

}  // namespace lx
