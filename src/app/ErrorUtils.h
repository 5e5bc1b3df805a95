#pragma once
// Start-up steps of the error-report program: languages, skin, and opening the log folder.

#include <string>

namespace lx {

// Loads the language files of the Languages folder beside the executable; returns how many were accepted.
int LoadLanguageFolder();
// Selects the configured language (System/DefLanguage, default "ENU").
bool ApplyDefaultLanguage();
// Loads the configured skin (System/DefSkin, default "English").
void ApplyDefaultSkin();
// Points the skin engine at <exe folder>\<SkinPath>\<name> and loads the skin file "Controls" from there.
bool LoadSkinByName(const std::u16string& name);
// Opens a folder in the shell; the executable's folder when the path is no existing folder.
void OpenFolder(const std::u16string& path);

}  // namespace lx
