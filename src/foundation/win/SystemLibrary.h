#pragma once
// Functions of system libraries that most runs never call, looked up on first use instead of imported: every
// imported library is loaded and initialised before the program's first line runs, which costs start-up time and
// memory for calls that happen only on a click (the shell) or when an accessibility client asks (oleacc).

#include "foundation/win/Win32.h"

namespace lx {

// The address of export name of the system library (a bare file name such as L"shell32.dll", loaded from the
// system folder only, never from the program's folder or the search path), or null when the library or the export
// is missing or the name holds a path. A library once loaded stays loaded until the process ends.
FARPROC SystemProcAddress(const wchar_t* library, const char* name);

// SystemProcAddress as a typed function pointer: SystemFunction<decltype(&ShellExecuteW)>(L"shell32.dll", ...).
template <typename Function>
Function SystemFunction(const wchar_t* library, const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(SystemProcAddress(library, name)));
}

}  // namespace lx
