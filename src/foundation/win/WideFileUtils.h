#pragma once
// UTF-16 file-system, command-line and shell routines over the platform's wide functions.
//
// Every Windows this program supports offers the wide (W) functions, so the 8-bit fallbacks that older
// platforms needed are left out: UseWideApi is still read from the platform, and on a platform without the NT
// family's wide functions the routines would simply fail like any failing platform call.

#include <cstdint>
#include <string>

#include "foundation/CommandLine.h"
#include "foundation/FileModes.h"
#include "foundation/WidePaths.h"
#include "foundation/win/Win32.h"

namespace lx {

// True when the platform is of the NT family (platform id 2); set by InitWideFileUtils.
extern bool UseWideApi;
void InitWideFileUtils();

// One enumerated file.
struct TSearchRecW {
    std::int32_t Time = 0;  // last write, local time, packed DOS date (high word) and time (low word)
    std::int64_t Size = 0;
    std::uint32_t Attr = 0;
    std::u16string Name;
    std::uint32_t ExcludeAttr = 0;
    HANDLE FindHandle = INVALID_HANDLE_VALUE;
    WIN32_FIND_DATAW FindData{};
};

std::u16string WideExpandFileName(const std::u16string& name);
DWORD WideFileGetAttr(const std::u16string& name);
bool WideFileExists(const std::u16string& name);
bool WideDirectoryExists(const std::u16string& name);
HANDLE WideFileCreate(const std::u16string& name);
HANDLE WideFileOpen(const std::u16string& name, std::uint16_t mode);

// Returns 0 when an entry was found, else the platform's error code; never leaves an enumeration open on failure.
DWORD WideFindFirst(const std::u16string& pattern, std::uint32_t attributes, TSearchRecW& record);
DWORD WideFindNext(TSearchRecW& record);
void WideFindClose(TSearchRecW& record);

// The process's own command line, split by the rules of CommandLine.h.
int WideParamCount();
// Parameter index; 0 is the executable's full path.
std::u16string WideParamStr(int index);
// Finds a switch such as "/MakeLangRes:out.dat"; with ignoreCase the comparison is the platform's locale-aware one.
bool WideFindCmdLineSwitch(std::u16string_view switchName, std::u16string_view switchChars, bool ignoreCase,
                           std::u16string& value);

// Full path of a module (null: the executable); empty when the platform call fails.
std::u16string WideGetModuleFileName(HMODULE module);
// The executable's folder with a trailing backslash, followed by name.
std::u16string ExeRelativePath(std::u16string_view name);
struct ExeRelativePaths {
    std::u16string Root;
    std::u16string Full;
};
ExeRelativePaths ExeRelativePath2(std::u16string_view first, std::u16string_view second);

// ShellExecuteW with empty texts passed as null pointers; returns the platform's result.
INT_PTR WideShellExecute(HWND window, const std::u16string& operation, const std::u16string& file,
                         const std::u16string& parameters, const std::u16string& directory, int showCommand);

}  // namespace lx
