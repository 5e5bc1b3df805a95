/*
 * Finds the program's folder through /proc and tests or lists folders, turning backslashes into
 * slashes and UTF-16 into UTF-8 before each lookup.
 */
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "foundation/Text.h"
#include "skin/SkinFolders.h"

namespace lx {

std::u16string SkinExeFolder() {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::u16string(u".") : Utf8ToUtf16(exe.parent_path().string());
}

bool SkinFolderExists(const std::u16string& path) {
    std::error_code error;
    return std::filesystem::is_directory(Utf16ToUtf8(SkinNativePath(path)), error);
}

std::vector<std::u16string> SkinSubFolders(const std::u16string& path) {
    std::vector<std::u16string> names;
    std::error_code error;
    // With the error code, a folder that cannot be opened yields an end iterator, so the result is
    // an empty list and not an exception.
    for (const auto& entry : std::filesystem::directory_iterator(Utf16ToUtf8(SkinNativePath(path)), error)) {
        if (entry.is_directory(error)) names.push_back(Utf8ToUtf16(entry.path().filename().string()));
    }
    // Directory order is arbitrary here; sorted names make runs repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

std::u16string SkinNativePath(const std::u16string& path) {
    std::u16string native = path;
    // Skins\Blue becomes Skins/Blue; other characters stay as they are.
    std::replace(native.begin(), native.end(), u'\\', u'/');
    return native;
}

}  // namespace lx
