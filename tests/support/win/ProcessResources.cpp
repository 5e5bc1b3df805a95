/*
 * Takes four independent counts of the calling process and returns them as one comparable value.
 * Handles and GDI objects come from a system counter, with a probe of the handle range when that
 * gives nothing; windows and threads are enumerated and filtered by process id.
 */
#include "tests/support/win/ProcessResources.h"

#include "foundation/win/UniqueHandle.h"
#include "foundation/win/Win32.h"

#include <tlhelp32.h>

namespace lx::test {

namespace {

// Kernel handles are multiples of 4; Wine gives out the lowest free one.
constexpr UINT_PTR kKernelProbeEnd = 0x4000;
// GDI handles whose high word is 0 name the table entry alone (Wine accepts them).
constexpr UINT_PTR kGdiProbeEnd = 0x10000;

int KernelHandleCount() {
    DWORD count = 0;
    if (GetProcessHandleCount(GetCurrentProcess(), &count) && count > 0) return static_cast<int>(count);
    int probed = 0;
    // Tries 4, 8 and so on up to 0x3FFC, 4095 values; a successful query means the handle is open,
    // and the flags are ignored.
    for (UINT_PTR value = 4; value < kKernelProbeEnd; value += 4) {
        DWORD flags = 0;
        if (GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags)) ++probed;
    }
    return probed;
}

int GdiObjectCount() {
    if (const DWORD count = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS); count > 0)
        return static_cast<int>(count);
    int probed = 0;
    for (UINT_PTR value = 1; value < kGdiProbeEnd; ++value) {
        if (GetObjectType(reinterpret_cast<HGDIOBJ>(value)) != 0) ++probed;
    }
    return probed;
}

// EnumChildWindows already descends to grandchildren, so this callback must not recurse or they
// would be counted twice.
BOOL CALLBACK CountChild(HWND, LPARAM count) {
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

BOOL CALLBACK CountTopLevel(HWND window, LPARAM count) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    // TRUE keeps the enumeration going; FALSE would end it at the first window of another process.
    if (process != GetCurrentProcessId()) return TRUE;
    ++*reinterpret_cast<int*>(count);
    EnumChildWindows(window, CountChild, count);
    return TRUE;
}

int WindowCount() {
    int count = 0;
    EnumWindows(CountTopLevel, reinterpret_cast<LPARAM>(&count));
    // Message-only windows are not enumerated with the others.
    for (HWND window = FindWindowExW(HWND_MESSAGE, nullptr, nullptr, nullptr); window;
         window = FindWindowExW(HWND_MESSAGE, window, nullptr, nullptr)) {
        CountTopLevel(window, reinterpret_cast<LPARAM>(&count));
    }
    return count;
}

int ThreadCount() {
    // INVALID_HANDLE_VALUE on failure, checked before the owner takes it.
    const HANDLE raw = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (raw == INVALID_HANDLE_VALUE) return -1;
    TKernelHandle snapshot(raw);
    THREADENTRY32 entry{};
    // Thread32First fails unless dwSize is set.
    entry.dwSize = sizeof entry;
    int count = 0;
    for (BOOL more = Thread32First(snapshot.Get(), &entry); more; more = Thread32Next(snapshot.Get(), &entry)) {
        // A thread snapshot covers the whole system whatever process id is passed, hence the owner
        // test.
        if (entry.th32OwnerProcessID == GetCurrentProcessId()) ++count;
    }
    return count;
}

}  // namespace

TProcessResources CountProcessResources() {
    // Braces evaluate left to right, so handles are counted before ThreadCount opens its snapshot.
    return {KernelHandleCount(), GdiObjectCount(), WindowCount(), ThreadCount()};
}

std::string ToString(const TProcessResources& resources) {
    return "handles " + std::to_string(resources.KernelHandles) + ", GDI " + std::to_string(resources.GdiObjects) +
           ", windows " + std::to_string(resources.Windows) + ", threads " + std::to_string(resources.Threads);
}

}  // namespace lx::test
