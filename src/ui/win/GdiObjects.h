#pragma once
// Owners of GDI objects and device contexts, and scoped selections: every font, pen, brush, bitmap, region, icon
// and device context of the user-interface layer is held by one of these, so it is released on every path.

#include <utility>

#include "foundation/win/Win32.h"

namespace lx {

// Owns one GDI object (HFONT, HPEN, HBRUSH, HBITMAP, HRGN, HPALETTE) and deletes it. Stock objects may be held
// too: deleting them is harmless.
template <class H>
class TGdiObject {
public:
    TGdiObject() = default;
    explicit TGdiObject(H handle) noexcept : handle_(handle) {}
    TGdiObject(TGdiObject&& other) noexcept : handle_(other.Release()) {}
    TGdiObject& operator=(TGdiObject&& other) noexcept {
        if (this != &other) Reset(other.Release());
        return *this;
    }
    TGdiObject(const TGdiObject&) = delete;
    TGdiObject& operator=(const TGdiObject&) = delete;
    ~TGdiObject() { Reset(); }

    H Get() const noexcept { return handle_; }
    explicit operator bool() const noexcept { return handle_ != nullptr; }
    // Gives up ownership; the caller deletes the object.
    H Release() noexcept { return std::exchange(handle_, nullptr); }
    void Reset(H handle = nullptr) noexcept {
        H old = std::exchange(handle_, handle);
        if (old) ::DeleteObject(old);
    }

private:
    H handle_ = nullptr;
};

// Owns an icon or cursor made by CreateIconIndirect, CreateIconFromResourceEx or CopyImage, and destroys it.
class TIconHandle {
public:
    TIconHandle() = default;
    explicit TIconHandle(HICON icon) noexcept : icon_(icon) {}
    TIconHandle(TIconHandle&& other) noexcept : icon_(other.Release()) {}
    TIconHandle& operator=(TIconHandle&& other) noexcept {
        if (this != &other) Reset(other.Release());
        return *this;
    }
    TIconHandle(const TIconHandle&) = delete;
    TIconHandle& operator=(const TIconHandle&) = delete;
    ~TIconHandle() { Reset(); }

    HICON Get() const noexcept { return icon_; }
    explicit operator bool() const noexcept { return icon_ != nullptr; }
    HICON Release() noexcept { return std::exchange(icon_, nullptr); }
    void Reset(HICON icon = nullptr) noexcept {
        HICON old = std::exchange(icon_, icon);
        if (old) ::DestroyIcon(old);
    }

private:
    HICON icon_ = nullptr;
};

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
