#pragma once
// Start-up steps of the error-report program: languages, skin, and opening the log folder.

#include <string>

namespace lx {

struct TConfig;

// Loads the language files of the Languages folder beside the executable; returns how many were accepted.
int LoadLanguageFolder();
// Selects the language the configuration names (System/DefLanguage, default "ENU").
bool ApplyDefaultLanguage(const TConfig& config);
// Loads the skin the configuration names (System/DefSkin, default "English").
void ApplyDefaultSkin(const TConfig& config);
// Points the skin engine at <exe folder>\<SkinPath>\<name>, SkinPath from the configuration (default "Skin"), and
// loads the skin file "Controls" from there.
bool LoadSkinByName(const TConfig& config, const std::u16string& name);
// Opens a folder in the shell; the executable's folder when the path is no existing folder.
void OpenFolder(const std::u16string& path);

}  // namespace lx
