#pragma once
// Reading values from ini files through the platform's profile functions: the configuration's routines over the
// class library's one ini reader (TIniFile).
//
// The program only runs where the wide profile functions exist, so the 8-bit variants that older platforms
// needed are left out: IniReadStringEx always reads through the wide function.

#include <string>

#include "rtl/win/IniFiles.h"

namespace lx {

// The value as the platform returns it (blanks and one pair of enclosing quotes removed, at most
// kIniValueBufferSize - 1 characters), or defaultValue.
std::u16string IniReadString(const std::u16string& fileName, const std::u16string& section, const std::u16string& key,
                             const std::u16string& defaultValue);
std::u16string IniReadStringEx(const std::u16string& fileName, const std::u16string& section, const std::u16string& key,
                               const std::u16string& defaultValue);
// Asks the platform to flush its cached copy of the file.
void IniFlush(const std::u16string& fileName);

}  // namespace lx
