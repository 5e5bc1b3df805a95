#pragma once
// Files by handle, for the streams of the class library. On Windows these go through the UTF-16 routines of
// WideFileUtils (CreateFileW and friends); natively through POSIX with UTF-8 names. Names are passed as they
// are: Windows callers use backslashes, native callers the host's slashes.

#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/FileModes.h"

namespace lx {

// A platform file handle: a HANDLE on Windows, a file descriptor natively.
using FileHandle = std::intptr_t;
// INVALID_HANDLE_VALUE on Windows; the failure value of open() natively.
inline constexpr FileHandle kInvalidFileHandle = -1;

enum class FileOrigin { Beginning = 0, Current = 1, End = 2 };

// True when the name is an existing file (a folder is not a file). Asks for the file's attributes only, so a file
// that is locked or not readable still exists.
bool FileExists(const std::u16string& name);
// Opens an existing file with an open mode of FileModes.h (not fmCreate); kInvalidFileHandle on failure.
FileHandle FileOpen(const std::u16string& name, std::uint16_t mode);
// Creates a file, or empties an existing one, for reading and writing; kInvalidFileHandle on failure.
FileHandle FileCreate(const std::u16string& name);
void FileClose(FileHandle handle);
// Bytes transferred (0 at the end of the file), or -1 on failure.
std::int64_t FileRead(FileHandle handle, void* buffer, std::size_t count);
std::int64_t FileWrite(FileHandle handle, const void* buffer, std::size_t count);
// The new position, or -1 on failure.
std::int64_t FileSeek(FileHandle handle, std::int64_t offset, FileOrigin origin);
// Ends the file at the current position; false on failure.
bool FileTruncate(FileHandle handle);
// The system's text for the last failure of the routines above; read it before calling anything else.
std::u16string LastFileErrorText();
// The full path of a name relative to the current folder, as the platform forms it.
std::u16string ExpandFileName(const std::u16string& name);

}  // namespace lx
