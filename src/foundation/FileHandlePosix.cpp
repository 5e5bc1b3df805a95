/*
 * Implements the file routines over POSIX descriptors, converting UTF-16 names to UTF-8 for the
 * system calls. A FileHandle is the descriptor itself, held by the caller from FileOpen or
 * FileCreate until FileClose. The reason for a failed system call stays in errno, which
 * LastFileErrorText reads, so another call in between may replace it.
 */
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>

#include "foundation/FileHandle.h"
#include "foundation/Text.h"

namespace lx {

namespace {

int AsDescriptor(FileHandle handle) {
    return static_cast<int>(handle);
}

}  // namespace

// Follows symbolic links, so a link to a folder, or one whose target is gone, gives false.
bool FileExists(const std::u16string& name) {
    struct stat info {};
    return ::stat(Utf16ToUtf8(name).c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

FileHandle FileOpen(const std::u16string& name, std::uint16_t mode) {
    // POSIX has no sharing modes: only the access bits apply.
    static constexpr int kAccess[4] = {O_RDONLY, O_WRONLY, O_RDWR, O_RDONLY};
    const std::string path = Utf16ToUtf8(name);
    // The two low bits of mode index the table. O_CLOEXEC keeps the descriptor from passing to
    // programs started by exec.
    const int fd = ::open(path.c_str(), kAccess[mode & 3] | O_CLOEXEC);
    if (fd < 0) return kInvalidFileHandle;
    // Windows refuses to open a folder as a file; so do we, so that both platforms fail alike.
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        // Set after close, which may itself change errno, so that LastFileErrorText reports the
        // folder.
        errno = EISDIR;
        return kInvalidFileHandle;
    }
    return fd;
}

FileHandle FileCreate(const std::u16string& name) {
    const std::string path = Utf16ToUtf8(name);
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    return fd < 0 ? kInvalidFileHandle : fd;
}

void FileClose(FileHandle handle) {
    ::close(AsDescriptor(handle));
}

std::int64_t FileRead(FileHandle handle, void* buffer, std::size_t count) {
    std::size_t done = 0;
    auto* bytes = static_cast<char*>(buffer);
    // One read may return fewer bytes than asked, so it is repeated until count is reached or the
    // file ends; a call interrupted by a signal is retried.
    while (done < count) {
        const ssize_t n = ::read(AsDescriptor(handle), bytes + done, std::min<std::size_t>(count - done, INT_MAX));
        if (n < 0) {
            if (errno == EINTR) continue;
            // Bytes already read are reported rather than the error; -1 means that nothing was
            // read.
            return done > 0 ? static_cast<std::int64_t>(done) : -1;
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<std::int64_t>(done);
}

std::int64_t FileWrite(FileHandle handle, const void* buffer, std::size_t count) {
    std::size_t done = 0;
    const auto* bytes = static_cast<const char*>(buffer);
    // Same scheme as FileRead: a failure after a partial write shows only as a count below the one
    // requested.
    while (done < count) {
        const ssize_t n = ::write(AsDescriptor(handle), bytes + done, std::min<std::size_t>(count - done, INT_MAX));
        if (n < 0) {
            if (errno == EINTR) continue;
            return done > 0 ? static_cast<std::int64_t>(done) : -1;
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<std::int64_t>(done);
}

std::int64_t FileSeek(FileHandle handle, std::int64_t offset, FileOrigin origin) {
    // Indexed by the FileOrigin value, so the order must follow the enum.
    static constexpr int kWhence[3] = {SEEK_SET, SEEK_CUR, SEEK_END};
    const off_t result = ::lseek(AsDescriptor(handle), static_cast<off_t>(offset), kWhence[static_cast<int>(origin)]);
    return result < 0 ? -1 : static_cast<std::int64_t>(result);
}

bool FileTruncate(FileHandle handle) {
    // A seek by 0 from the current position moves nothing and returns where the file is to end.
    const off_t position = ::lseek(AsDescriptor(handle), 0, SEEK_CUR);
    return position >= 0 && ::ftruncate(AsDescriptor(handle), position) == 0;
}

std::u16string LastFileErrorText() {
    return Utf8ToUtf16(std::strerror(errno));
}

std::u16string ExpandFileName(const std::u16string& name) {
    if (!name.empty() && name.front() == u'/') return name;
    char buffer[PATH_MAX];
    if (!::getcwd(buffer, sizeof buffer)) return name;
    // The parts are only joined, so "." and ".." stay in the result.
    std::u16string full = Utf8ToUtf16(buffer);
    if (full.empty() || full.back() != u'/') full += u'/';
    return full + name;
}

}  // namespace lx
