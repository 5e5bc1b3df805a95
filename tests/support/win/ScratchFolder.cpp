/*
 * Gives a test its own directory, created in the constructor and emptied and removed in the
 * destructor. The methods take bare file names and join them to the folder path. Failures to
 * create, write or copy are reported as non-fatal gtest expectations, so the test runs on after
 * them.
 */
#include "tests/support/win/ScratchFolder.h"

#include <gtest/gtest.h>

#include "foundation/Text.h"
#include "foundation/win/UniqueHandle.h"

namespace lx::test {

namespace {

TKernelHandle OpenFile(const std::u16string& path, DWORD access, DWORD disposition) {
    const HANDLE handle = CreateFileW(W(path), access, FILE_SHARE_READ, nullptr, disposition, 0, nullptr);
    // CreateFileW reports failure as INVALID_HANDLE_VALUE; null lets callers test the owner as a
    // boolean.
    return TKernelHandle(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

}  // namespace

ScratchFolder::ScratchFolder(const std::u16string& prefix) {
    static int counter = 0;
    wchar_t base[MAX_PATH];
    GetTempPathW(MAX_PATH, base);
    // With prefix "ini" in process 1234 the first folder is "ini-1234-1\". The process id keeps
    // test programs running side by side apart, the counter the folders within one.
    path_ = U(base) + prefix + u"-" + IntToStr(GetCurrentProcessId()) + u"-" + IntToStr(++counter) + u"\\";
    EXPECT_TRUE(CreateDirectoryW(W(path_), nullptr)) << Utf16ToUtf8(path_);
}

ScratchFolder::~ScratchFolder() {
    WIN32_FIND_DATAW data;
    const TFindHandle find(FindFirstFileW(W(path_ + u"*"), &data));
    if (find) {
        do {
            const std::u16string name = U(data.cFileName);
            if (name != u"." && name != u"..") DeleteFileW(W(path_ + name));
        } while (FindNextFileW(find.Get(), &data));
    }
    // RemoveDirectoryW takes only an empty folder, so the files go first.
    RemoveDirectoryW(W(path_));
}

std::u16string ScratchFolder::Write(const std::u16string& name, const std::string& bytes) const {
    const auto file = OpenFile(File(name), GENERIC_WRITE, CREATE_ALWAYS);
    EXPECT_TRUE(file) << Utf16ToUtf8(name);
    DWORD written = 0;
    if (file) WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    EXPECT_EQ(written, bytes.size());
    return File(name);
}

std::string ScratchFolder::Read(const std::u16string& name) const {
    const auto file = OpenFile(File(name), GENERIC_READ, OPEN_EXISTING);
    if (!file) return {};
    std::string bytes;
    char chunk[4096];
    DWORD read = 0;
    while (ReadFile(file.Get(), chunk, sizeof chunk, &read, nullptr) && read > 0) bytes.append(chunk, read);
    return bytes;
}

bool ScratchFolder::Exists(const std::u16string& name) const {
    return GetFileAttributesW(W(File(name))) != INVALID_FILE_ATTRIBUTES;
}

std::u16string ScratchFolder::CopyIn(const std::u16string& source, const std::u16string& name) const {
    // FALSE lets the copy replace an existing file.
    EXPECT_TRUE(CopyFileW(W(source), W(File(name)), FALSE)) << Utf16ToUtf8(source);
    return File(name);
}

}  // namespace lx::test
