/*
 * Reads ini values and name lists through GetPrivateProfileStringW, asking the platform again on
 * each call and keeping only the file name. ReadInteger and ReadBool build on ReadString. The
 * section and key lists come from ReadNameList, and the two existence tests search those lists.
 */
#include "rtl/win/IniFiles.h"

#include <algorithm>

#include "foundation/Text.h"
#include "foundation/win/Win32.h"

namespace lx {

namespace {

// Name lists grow their buffer up to this many characters; a longer list is cut there.
constexpr DWORD kMaxNameListLength = 1 << 20;

// A double-NUL-terminated list of names from GetPrivateProfileStringW with a null section and/or key.
std::vector<std::u16string> ReadNameList(const wchar_t* section, const std::u16string& fileName) {
    std::u16string buffer;
    DWORD length = 0;
    // The platform does not tell the size needed, so the buffer doubles until the list fits: a
    // result of 4094 at size 4096 leads to another try with 8192. The last try is at 1048576
    // characters.
    for (DWORD size = 4096;; size *= 2) {
        buffer.assign(size, u'\0');
        length = GetPrivateProfileStringW(section, nullptr, nullptr, W(buffer.data()), size, W(fileName));
        // The platform reports size - 2 when the list did not fit.
        if (length < size - 2 || size >= kMaxNameListLength) break;
    }
    std::vector<std::u16string> names;
    std::size_t start = 0;
    while (start < length && buffer[start] != u'\0') {
        // For "A" and "BC" the names start at 0 and 2, and start then moves to 5, past the end.
        // Clamping to length keeps a cut last name inside the text returned.
        const std::size_t end = std::min<std::size_t>(buffer.find(u'\0', start), length);
        names.push_back(buffer.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

}  // namespace

TIniFile::TIniFile(std::u16string fileName) : fileName_(std::move(fileName)) {
}

std::u16string TIniFile::ReadString(const std::u16string& section, const std::u16string& ident,
                                    const std::u16string& defaultValue) const {
    wchar_t buffer[kIniValueBufferSize];
    const DWORD length =
        GetPrivateProfileStringW(W(section), W(ident), W(defaultValue), buffer, kIniValueBufferSize, W(fileName_));
    return U(buffer, std::min<DWORD>(length, kIniValueBufferSize - 1));
}

int TIniFile::ReadInteger(const std::u16string& section, const std::u16string& ident, int defaultValue) const {
    // The default is applied by StrToIntDef, so text that is not a number also gives defaultValue.
    return StrToIntDef(ReadString(section, ident, u""), defaultValue);
}

bool TIniFile::ReadBool(const std::u16string& section, const std::u16string& ident, bool defaultValue) const {
    // The default travels as 1 or 0. A stored 2 or -1 reads as true, while the word "True" is not
    // a number and gives the default.
    return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

std::vector<std::u16string> TIniFile::ReadSection(const std::u16string& section) const {
    return ReadNameList(W(section), fileName_);
}

std::vector<std::u16string> TIniFile::ReadSections() const {
    // A null section asks the platform for section names instead of key names.
    return ReadNameList(nullptr, fileName_);
}

bool TIniFile::SectionExists(const std::u16string& section) const {
    return !ReadSection(section).empty();
}

bool TIniFile::ValueExists(const std::u16string& section, const std::u16string& ident) const {
    // Compares key names, not values, so a key with nothing after its equals sign still exists.
    const auto names = ReadSection(section);
    return std::any_of(names.begin(), names.end(), [&](const std::u16string& name) { return SameText(name, ident); });
}

}  // namespace lx
