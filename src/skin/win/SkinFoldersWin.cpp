/*
 * Answers folder questions from the Windows file system: where the program lies, whether a folder
 * exists and which subfolders it has.
 */
#include "foundation/win/WideFileUtils.h"
#include "skin/SkinFolders.h"

namespace lx {

std::u16string SkinExeFolder() {
    return WideExtractFileDir(WideParamStr(0));
}

bool SkinFolderExists(const std::u16string& path) {
    return WideDirectoryExists(path);
}

std::vector<std::u16string> SkinSubFolders(const std::u16string& path) {
    std::vector<std::u16string> names;
    TSearchRecW record;
    DWORD result = WideFindFirst(WideIncludeTrailingBackslash(path) + u"*", FILE_ATTRIBUTE_DIRECTORY, record);
    // A search that fails at once yields an empty list.
    while (result == 0) {
        // The pattern * also matches the folder itself and its parent.
        if ((record.Attr & FILE_ATTRIBUTE_DIRECTORY) && record.Name != u"." && record.Name != u"..")
            names.push_back(record.Name);
        result = WideFindNext(record);
    }
    WideFindClose(record);
    return names;
}

std::u16string SkinNativePath(const std::u16string& path) {
    return path;
}

}  // namespace lx
