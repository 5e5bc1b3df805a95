/*
 * Wraps the platform's wide file, search, command-line and shell functions for UTF-16 strings.
 * Failures are passed on in the platform's own form (INVALID_HANDLE_VALUE, an error code) or as an
 * empty text. A search keeps its state in a TSearchRecW: WideFindFirst opens it, WideFindNext
 * advances it and WideFindClose ends it. The command-line routines hand the process's own line to
 * the shared parser, and the paths relative to the executable build on parameter 0.
 */
#include "foundation/win/WideFileUtils.h"

#include <shellapi.h>

#include "foundation/win/SystemLibrary.h"

namespace lx {

bool UseWideApi = true;

void InitWideFileUtils() {
    OSVERSIONINFOW info{};
    // The platform checks this size to learn which structure it was given, so it is set before the
    // call.
    info.dwOSVersionInfoSize = sizeof info;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    UseWideApi = GetVersionExW(&info) && info.dwPlatformId == VER_PLATFORM_WIN32_NT;
#pragma GCC diagnostic pop
}

std::u16string WideExpandFileName(const std::u16string& name) {
    wchar_t buffer[1024];
    wchar_t* filePart = nullptr;
    // On success the count leaves out the terminator; when the buffer is too small it is the size
    // needed, so 1023 characters is the longest result.
    const DWORD n = GetFullPathNameW(W(name), 1024, buffer, &filePart);
    // A full path that needs more than the buffer holds comes back as an empty text rather than a cut one.
    if (n == 0 || n >= 1024) return {};
    return U(buffer, n);
}

DWORD WideFileGetAttr(const std::u16string& name) {
    return GetFileAttributesW(W(name));
}

bool WideFileExists(const std::u16string& name) {
    const DWORD attributes = WideFileGetAttr(name);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool WideDirectoryExists(const std::u16string& name) {
    const DWORD attributes = WideFileGetAttr(name);
    // INVALID_FILE_ATTRIBUTES has all bits set, the directory bit among them; without the first
    // test a missing name would count as a directory.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

HANDLE WideFileCreate(const std::u16string& name) {
    // CREATE_ALWAYS empties an existing file, and the share mode of 0 keeps others from opening it
    // while the handle is open.
    return CreateFileW(W(name), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
}

HANDLE WideFileOpen(const std::u16string& name, std::uint16_t mode) {
    static constexpr DWORD kAccess[4] = {GENERIC_READ, GENERIC_WRITE, GENERIC_READ | GENERIC_WRITE, 0};
    static constexpr DWORD kShare[5] = {0, 0, FILE_SHARE_READ, FILE_SHARE_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE};
    // The low two bits of mode choose the access and bits 4 to 7 the sharing: 0x42 gives
    // kAccess[2], read and write, with kShare[4], shared for both. Sharing values above 4 fall
    // back to exclusive.
    const unsigned share = (mode & 0xF0) >> 4;
    return CreateFileW(W(name), kAccess[mode & 3], share < 5 ? kShare[share] : 0, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

namespace {

// Moves to the first entry at or after the current one that has none of the excluded attributes.
DWORD FindMatchingFile(TSearchRecW& record) {
    // Entries are skipped in place, so when the search runs out the caller gets the platform's
    // code for no more files and the record's Name, Size and Time keep their earlier values.
    while (record.FindData.dwFileAttributes & record.ExcludeAttr) {
        if (!FindNextFileW(record.FindHandle, &record.FindData)) return GetLastError();
    }
    FILETIME local;
    FileTimeToLocalFileTime(&record.FindData.ftLastWriteTime, &local);
    WORD date = 0;
    WORD time = 0;
    FileTimeToDosDateTime(&local, &date, &time);
    // 5 March 2024, 14:30:10 packs to date 0x5865 and time 0x73C5, so Time is 0x586573C5. Later
    // times give larger values until 2044, when the year reaches the sign bit and Time turns
    // negative.
    record.Time = static_cast<std::int32_t>((static_cast<std::uint32_t>(date) << 16) | time);
    // The high half is widened before the shift, or it would be lost: high 1 and low 0x40000000
    // give 5 GiB.
    record.Size = static_cast<std::int64_t>((static_cast<std::uint64_t>(record.FindData.nFileSizeHigh) << 32) |
                                            record.FindData.nFileSizeLow);
    record.Attr = record.FindData.dwFileAttributes;
    record.Name = U(record.FindData.cFileName);
    return 0;
}

}  // namespace

DWORD WideFindFirst(const std::u16string& pattern, std::uint32_t attributes, TSearchRecW& record) {
    constexpr std::uint32_t kSpecial = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DIRECTORY;
    // Attributes add kinds of entry to the plain files, they do not filter for them: 0 leaves out
    // hidden, system and directory entries, while FILE_ATTRIBUTE_DIRECTORY still leaves out hidden
    // and system ones.
    record.ExcludeAttr = ~attributes & kSpecial;
    // The old handle is overwritten here, so a record with a search still open must go through
    // WideFindClose first.
    record.FindHandle = FindFirstFileW(W(pattern), &record.FindData);
    if (record.FindHandle == INVALID_HANDLE_VALUE) return GetLastError();
    const DWORD result = FindMatchingFile(record);
    if (result != 0) WideFindClose(record);
    return result;
}

DWORD WideFindNext(TSearchRecW& record) {
    // Unlike in WideFindFirst, the end of the search leaves the handle open; the caller still has
    // to call WideFindClose.
    if (!FindNextFileW(record.FindHandle, &record.FindData)) return GetLastError();
    return FindMatchingFile(record);
}

void WideFindClose(TSearchRecW& record) {
    if (record.FindHandle != INVALID_HANDLE_VALUE) {
        FindClose(record.FindHandle);
        // Marking the handle as closed makes a second call do nothing.
        record.FindHandle = INVALID_HANDLE_VALUE;
    }
}

namespace {

std::u16string_view ProcessCommandLine() {
    return reinterpret_cast<const char16_t*>(GetCommandLineW());
}

bool LocaleEqualsIgnoringCase(std::u16string_view a, std::u16string_view b) {
    // The lengths are passed because views need not end in a null. A failed comparison returns 0,
    // which is not CSTR_EQUAL, and so counts as different.
    return CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, reinterpret_cast<const wchar_t*>(a.data()),
                          static_cast<int>(a.size()), reinterpret_cast<const wchar_t*>(b.data()),
                          static_cast<int>(b.size())) == CSTR_EQUAL;
}

}  // namespace

int WideParamCount() {
    return ParamCountOf(ProcessCommandLine());
}

std::u16string WideParamStr(int index) {
    if (index == 0) return WideGetModuleFileName(nullptr);
    return ParamStrOf(ProcessCommandLine(), index);
}

bool WideFindCmdLineSwitch(std::u16string_view switchName, std::u16string_view switchChars, bool ignoreCase,
                           std::u16string& value) {
    return FindCmdLineSwitchIn(ProcessCommandLine(), switchName, switchChars, ignoreCase, value,
                               LocaleEqualsIgnoringCase);
}

std::u16string WideGetModuleFileName(HMODULE module) {
    wchar_t buffer[261];
    const DWORD n = GetModuleFileNameW(module, buffer, 261);
    if (n == 0) return {};
    // Stops at the terminator, the reported count or the buffer's end, whichever is first; a path
    // too long for the buffer comes back cut, not empty.
    std::size_t length = 0;
    while (length < 261 && length < n && buffer[length] != 0) ++length;
    return U(buffer, length);
}

std::u16string ExeRelativePath(std::u16string_view name) {
    return WideIncludeTrailingBackslash(WideExtractFileDir(WideParamStr(0))) + std::u16string(name);
}

ExeRelativePaths ExeRelativePath2(std::u16string_view first, std::u16string_view second) {
    ExeRelativePaths paths;
    paths.Root = ExeRelativePath(first);
    // For a program in C:\App, "Data" and "a.txt" give the Root C:\App\Data and the Full path
    // C:\App\Data\a.txt.
    paths.Full = WideIncludeTrailingBackslash(paths.Root) + std::u16string(second);
    return paths;
}

INT_PTR WideShellExecute(HWND window, const std::u16string& operation, const std::u16string& file,
                         const std::u16string& parameters, const std::u16string& directory, int showCommand) {
    // The shell is loaded on the first call (a click on a link), not at every start.
    static const auto shellExecute = SystemFunction<decltype(&ShellExecuteW)>(L"shell32.dll", "ShellExecuteW");
    // ShellExecuteW reports success with values above 32, so this code reads as an ordinary
    // failure. The lookup runs once, and a null result is kept as well.
    if (!shellExecute) return SE_ERR_OOM;
    const HINSTANCE result = shellExecute(window, W(WideNullIfEmpty(operation)), W(WideNullIfEmpty(file)),
                                          W(WideNullIfEmpty(parameters)), W(WideNullIfEmpty(directory)), showCommand);
    return reinterpret_cast<INT_PTR>(result);
}

}  // namespace lx
