// Code pages other than the Unicode ones and Latin-1, through the platform's conversions.

#include <climits>

#include "foundation/CodePages.h"
#include "foundation/win/Win32.h"

namespace lx::detail {

namespace {

// Code pages for which the conversion flags must be 0 (the platform refuses any other flags for them).
bool TakesNoFlags(unsigned codePage) {
    return codePage == 42 || (codePage >= 50220 && codePage <= 50229) || codePage == 52936 || codePage == 54936 ||
           (codePage >= 57002 && codePage <= 57011) || codePage == 65000;
}

}  // namespace

bool PlatformCodePageToUtf16(std::string_view bytes, unsigned codePage, std::u16string& text, std::uint32_t& error) {
    text.clear();
    if (bytes.size() > INT_MAX || !IsValidCodePage(codePage)) {
        error = ERROR_INVALID_PARAMETER;
        return false;
    }
    const DWORD flags = TakesNoFlags(codePage) ? 0 : MB_PRECOMPOSED;
    if (bytes.empty()) return true;
    const int count = static_cast<int>(bytes.size());
    const int needed = MultiByteToWideChar(codePage, flags, bytes.data(), count, nullptr, 0);
    if (needed > 0) {
        text.resize(static_cast<std::size_t>(needed));
        if (MultiByteToWideChar(codePage, flags, bytes.data(), count, W(text.data()), needed) == needed) return true;
    }
    error = GetLastError();
    text.clear();
    return false;
}

bool PlatformUtf16ToCodePage(std::u16string_view text, unsigned codePage, std::string& bytes, std::uint32_t& error) {
    bytes.clear();
    if (text.size() > INT_MAX || !IsValidCodePage(codePage)) {
        error = ERROR_INVALID_PARAMETER;
        return false;
    }
    // Composite characters are checked and replaced by the code page's default character where needed.
    const DWORD flags = TakesNoFlags(codePage) ? 0 : WC_COMPOSITECHECK | WC_DISCARDNS | WC_SEPCHARS | WC_DEFAULTCHAR;
    if (text.empty()) return true;
    const int count = static_cast<int>(text.size());
    const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
    const int needed = WideCharToMultiByte(codePage, flags, wide, count, nullptr, 0, nullptr, nullptr);
    if (needed > 0) {
        bytes.resize(static_cast<std::size_t>(needed));
        if (WideCharToMultiByte(codePage, flags, wide, count, bytes.data(), needed, nullptr, nullptr) == needed)
            return true;
    }
    error = GetLastError();
    bytes.clear();
    return false;
}

}  // namespace lx::detail
