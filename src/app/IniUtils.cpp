/*
 * Both read routines end in one lookup through a TIniFile built for that call alone, so no reader
 * is kept open between calls.
 */
#include "app/IniUtils.h"

#include "foundation/win/Win32.h"

namespace lx {

std::u16string IniReadString(const std::u16string& fileName, const std::u16string& section, const std::u16string& key,
                             const std::u16string& defaultValue) {
    return TIniFile(fileName).ReadString(section, key, defaultValue);
}

std::u16string IniReadStringEx(const std::u16string& fileName, const std::u16string& section, const std::u16string& key,
                               const std::u16string& defaultValue) {
    return IniReadString(fileName, section, key, defaultValue);
}

void IniFlush(const std::u16string& fileName) {
    // Three nulls write no entry; the zero returned even for a flush cannot signal failure, so it
    // is ignored.
    WritePrivateProfileStringW(nullptr, nullptr, nullptr, W(fileName));
}

}  // namespace lx
