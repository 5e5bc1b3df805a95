/*
 * Passes the portable file calls on to the platform, a FileHandle being a HANDLE cast to another
 * type. Opening, creating and name lookups go through WideFileUtils, the rest straight to the
 * kernel functions. Reads, writes and truncation act at the handle's current position, which
 * FileSeek moves. A failure shows in the return value, and its reason stays in the thread's last
 * error only until another platform call replaces it.
 */
#include <algorithm>

#include "foundation/FileHandle.h"
#include "foundation/win/WideFileUtils.h"

namespace lx {

namespace {

HANDLE AsHandle(FileHandle handle) {
    return reinterpret_cast<HANDLE>(handle);
}

FileHandle FromHandle(HANDLE handle) {
    return reinterpret_cast<FileHandle>(handle);
}

// ReadFile and WriteFile take 32-bit counts; larger transfers go in pieces of this size.
constexpr std::size_t kMaxChunk = 0x40000000;

}  // namespace

static_assert(sizeof(FileHandle) == sizeof(HANDLE));

bool FileExists(const std::u16string& name) {
    return WideFileExists(name);
}

FileHandle FileOpen(const std::u16string& name, std::uint16_t mode) {
    return FromHandle(WideFileOpen(name, mode));
}

FileHandle FileCreate(const std::u16string& name) {
    return FromHandle(WideFileCreate(name));
}

void FileClose(FileHandle handle) {
    CloseHandle(AsHandle(handle));
}

std::int64_t FileRead(FileHandle handle, void* buffer, std::size_t count) {
    std::size_t done = 0;
    auto* bytes = static_cast<char*>(buffer);
    while (done < count) {
        DWORD n = 0;
        // The minimum is taken before the cast, so no high bits are lost: 2.5 GiB goes in pieces
        // of 1, 1 and 0.5 GiB.
        const auto chunk = static_cast<DWORD>(std::min(count - done, kMaxChunk));
        if (!ReadFile(AsHandle(handle), bytes + done, chunk, &n, nullptr))
            return done > 0 ? static_cast<std::int64_t>(done) : -1;
        // Success with no bytes is the end of the file, so the result can be less than count.
        if (n == 0) break;
        done += n;
    }
    return static_cast<std::int64_t>(done);
}

std::int64_t FileWrite(FileHandle handle, const void* buffer, std::size_t count) {
    std::size_t done = 0;
    const auto* bytes = static_cast<const char*>(buffer);
    while (done < count) {
        DWORD n = 0;
        const auto chunk = static_cast<DWORD>(std::min(count - done, kMaxChunk));
        // A failure after earlier pieces gives the bytes already written, not -1, so a caller has
        // to compare the result with count.
        if (!WriteFile(AsHandle(handle), bytes + done, chunk, &n, nullptr))
            return done > 0 ? static_cast<std::int64_t>(done) : -1;
        if (n == 0) break;
        done += n;
    }
    return static_cast<std::int64_t>(done);
}

std::int64_t FileSeek(FileHandle handle, std::int64_t offset, FileOrigin origin) {
    static constexpr DWORD kMethod[3] = {FILE_BEGIN, FILE_CURRENT, FILE_END};
    LARGE_INTEGER distance;
    distance.QuadPart = offset;
    LARGE_INTEGER result;
    if (!SetFilePointerEx(AsHandle(handle), distance, &result, kMethod[static_cast<int>(origin)])) return -1;
    return result.QuadPart;
}

bool FileTruncate(FileHandle handle) {
    // The file ends at the current position afterwards, so FileSeek comes first.
    return SetEndOfFile(AsHandle(handle)) != FALSE;
}

std::u16string LastFileErrorText() {
    return SysErrorMessage(GetLastError());
}

std::u16string ExpandFileName(const std::u16string& name) {
    return WideExpandFileName(name);
}

}  // namespace lx
