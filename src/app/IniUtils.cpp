#include "app/IniUtils.h"

#include "foundation/win/WideFileUtils.h"

namespace lx {

std::u16string IniReadString(const std::u16string& fileName, const std::u16string& section, const std::u16string& key,
                             const std::u16string& defaultValue) {
    wchar_t buffer[kIniValueBufferSize];
    const DWORD copied =
        GetPrivateProfileStringW(W(section), W(key), W(defaultValue), buffer, kIniValueBufferSize, W(fileName));
    return U(buffer, copied);
}

std::u16string IniReadStringEx(const std::u16string& fileName, const std::u16string& section, const std::u16string& key,
                               const std::u16string& defaultValue) {
    return IniReadString(fileName, section, key, defaultValue);
}

void IniFlush(const std::u16string& fileName) {
    WritePrivateProfileStringW(nullptr, nullptr, nullptr, W(fileName));
}

}  // namespace lx
