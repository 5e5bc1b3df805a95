#pragma once
// TUniqueHandle: the one owner of a platform handle. Its traits say what type the handle has, which value means
// "no handle" and how a handle is given back; every kind of kernel, USER and GDI handle the code base keeps has its
// traits and its owner type here, so that a handle is released on every path and ownership shows in the type.
//
//   TKernelHandle mutex(CreateMutexW(nullptr, FALSE, name));   // CloseHandle at the end of the scope
//   if (!mutex) return;
//   WaitForSingleObject(mutex.Get(), INFINITE);
//
// A handle that someone else owns (a module from GetModuleHandleW, a window the system destroys by itself) is
// held as the plain handle type, or let go with Release before the owner ends.

#include <utility>

#include "foundation/win/Win32.h"

namespace lx {

template <class Traits>
class TUniqueHandle {
public:
    using Handle = typename Traits::Handle;

    TUniqueHandle() noexcept = default;
    explicit TUniqueHandle(Handle handle) noexcept : handle_(handle) {}
    TUniqueHandle(TUniqueHandle&& other) noexcept : handle_(other.Release()) {}
    TUniqueHandle& operator=(TUniqueHandle&& other) noexcept {
        if (this != &other) Reset(other.Release());
        return *this;
    }
    TUniqueHandle(const TUniqueHandle&) = delete;
    TUniqueHandle& operator=(const TUniqueHandle&) = delete;
    ~TUniqueHandle() { Reset(); }

    Handle Get() const noexcept { return handle_; }
    explicit operator bool() const noexcept { return handle_ != Traits::Invalid(); }
    // Gives up ownership without releasing the handle; the caller releases it.
    Handle Release() noexcept { return std::exchange(handle_, Traits::Invalid()); }
    // Releases the handle held (if any) and holds the new one.
    void Reset(Handle handle = Traits::Invalid()) noexcept {
        const Handle old = std::exchange(handle_, handle);
        if (old != Traits::Invalid()) Traits::Close(old);
    }

private:
    Handle handle_ = Traits::Invalid();
};

// Mutexes, events, threads, processes, file mappings, and files once CreateFileW's INVALID_HANDLE_VALUE has been
// checked: CloseHandle.
struct TKernelHandleTraits {
    using Handle = HANDLE;
    static Handle Invalid() noexcept { return nullptr; }
    static void Close(Handle handle) noexcept { ::CloseHandle(handle); }
};
using TKernelHandle = TUniqueHandle<TKernelHandleTraits>;

// A search of FindFirstFileW, whose "none" is INVALID_HANDLE_VALUE: FindClose.
struct TFindHandleTraits {
    using Handle = HANDLE;
    static Handle Invalid() noexcept { return INVALID_HANDLE_VALUE; }
    static void Close(Handle handle) noexcept { ::FindClose(handle); }
};
using TFindHandle = TUniqueHandle<TFindHandleTraits>;

// A library loaded with LoadLibraryW: FreeLibrary.
struct TModuleHandleTraits {
    using Handle = HMODULE;
    static Handle Invalid() noexcept { return nullptr; }
    static void Close(Handle handle) noexcept { ::FreeLibrary(handle); }
};
using TModuleHandle = TUniqueHandle<TModuleHandleTraits>;

// A window we made: DestroyWindow, unless the system destroyed it already (its parent went, or it handled
// WM_NCDESTROY); let such a window go with Release so that its handle is not used again.
struct TWindowHandleTraits {
    using Handle = HWND;
    static Handle Invalid() noexcept { return nullptr; }
    static void Close(Handle handle) noexcept {
        if (::IsWindow(handle)) ::DestroyWindow(handle);
    }
};
using TWindowHandle = TUniqueHandle<TWindowHandleTraits>;

// An icon made by CreateIconIndirect, CreateIconFromResourceEx or CopyImage: DestroyIcon.
struct TIconHandleTraits {
    using Handle = HICON;
    static Handle Invalid() noexcept { return nullptr; }
    static void Close(Handle handle) noexcept { ::DestroyIcon(handle); }
};
using TIconHandle = TUniqueHandle<TIconHandleTraits>;

// A cursor made by LoadImageW or CreateCursor (not a shared one of LoadCursorW): DestroyCursor.
struct TCursorHandleTraits {
    using Handle = HCURSOR;
    static Handle Invalid() noexcept { return nullptr; }
    static void Close(Handle handle) noexcept { ::DestroyCursor(handle); }
};
using TCursorHandle = TUniqueHandle<TCursorHandleTraits>;

// A GDI object (HFONT, HPEN, HBRUSH, HBITMAP, HRGN, HPALETTE): DeleteObject. Stock objects may be held too:
// deleting them is harmless.
template <class H>
struct TGdiObjectTraits {
    using Handle = H;
    static Handle Invalid() noexcept { return nullptr; }
    static void Close(Handle handle) noexcept { ::DeleteObject(handle); }
};
template <class H>
using TGdiObject = TUniqueHandle<TGdiObjectTraits<H>>;

// GetIconInfo of an icon or cursor, owning the two bitmaps the call makes (the colour bitmap is null for a
// monochrome icon). Empty when the call failed.
class TIconInfo {
public:
    explicit TIconInfo(HICON icon) noexcept {
        ICONINFO info{};
        if (!icon || !::GetIconInfo(icon, &info)) return;
        valid_ = true;
        hotspot_ = {static_cast<LONG>(info.xHotspot), static_cast<LONG>(info.yHotspot)};
        isIcon_ = info.fIcon != FALSE;
        color_.Reset(info.hbmColor);
        mask_.Reset(info.hbmMask);
    }

    explicit operator bool() const noexcept { return valid_; }
    HBITMAP Color() const noexcept { return color_.Get(); }
    HBITMAP Mask() const noexcept { return mask_.Get(); }
    POINT Hotspot() const noexcept { return hotspot_; }
    bool IsIcon() const noexcept { return isIcon_; }

private:
    TGdiObject<HBITMAP> color_;
    TGdiObject<HBITMAP> mask_;
    POINT hotspot_{};
    bool isIcon_ = false;
    bool valid_ = false;
};

}  // namespace lx
