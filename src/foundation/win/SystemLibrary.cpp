#include "foundation/win/SystemLibrary.h"

#include <cwchar>
#include <string>

namespace lx {

FARPROC SystemProcAddress(const wchar_t* library, const char* name) {
    if (!library || !*library || !name) return nullptr;
    // A bare file name: a path could lead out of the system folder.
    if (std::wcspbrk(library, L"\\/:")) return nullptr;
    // Already loaded (by an import of another library, or an earlier call): no search and no new reference.
    HMODULE module = GetModuleHandleW(library);
    if (!module) {
        wchar_t folder[MAX_PATH];
        const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
        if (length == 0 || length >= MAX_PATH) return nullptr;
        // A full path: a library of the same name beside the program or on the search path is never picked up.
        // The reference is kept for the process's life, so the returned addresses stay valid.
        module = LoadLibraryW((std::wstring(folder, length) + L"\\" + library).c_str());
        if (!module) return nullptr;
    }
    return GetProcAddress(module, name);
}

}  // namespace lx
