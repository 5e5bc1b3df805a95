#pragma once
// The folder work of the skin reader that differs between platforms: where the executable lies, which skin
// folders exist, and how a skin path (written with "\" as on Windows) reaches the platform's file functions.
// Natively over the POSIX file system (SkinFoldersPosix.cpp), on Windows over the wide file routines
// (win/SkinFoldersWin.cpp), each built into lx_skin for its platform.

#include <string>
#include <vector>

namespace lx {

// The folder of the running executable, without a trailing separator.
std::u16string SkinExeFolder();
// Whether the path names an existing folder.
bool SkinFolderExists(const std::u16string& path);
// The names of the folders inside `path` ("." and ".." left out), in the platform's enumeration order.
std::vector<std::u16string> SkinSubFolders(const std::u16string& path);
// The path as the platform's file functions take it: unchanged on Windows; natively every "\" becomes "/".
std::u16string SkinNativePath(const std::u16string& path);

}  // namespace lx
