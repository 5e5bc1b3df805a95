#pragma once
// Reading values from ini files through the platform's profile functions.
//
// The program only runs where the wide profile functions exist, so the 8-bit variants that older platforms
// needed are left out: IniReadStringEx always reads through the wide function.

#include <string>

namespace lx {

// A value is read into a buffer of this many characters, so at most one less is seen.
inline constexpr unsigned kIniValueBufferSize = 2048;

// The value as the platform returns it (blanks and one pair of enclosing quotes removed), or defaultValue.
std::u16string IniReadString(const std::u16string& fileName, const std::u16string& section, const std::u16string& key,
                             const std::u16string& defaultValue);
std::u16string IniReadStringEx(const std::u16string& fileName, const std::u16string& section, const std::u16string& key,
                               const std::u16string& defaultValue);
// Asks the platform to flush its cached copy of the file.
void IniFlush(const std::u16string& fileName);

}  // namespace lx
