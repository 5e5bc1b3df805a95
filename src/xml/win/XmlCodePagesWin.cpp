// Code-page conversions through the platform (MultiByteToWideChar / WideCharToMultiByte).
#include "foundation/win/Win32.h"
#include "xml/XmlCodec.h"

namespace lx {

namespace {

// Code pages that refuse every conversion flag (the platform answers ERROR_INVALID_FLAGS otherwise).
bool TakesNoFlags(unsigned codePage) {
    return (codePage >= 50220 && codePage <= 50229) || codePage == 52936 || codePage == 54936 ||
           (codePage >= 57002 && codePage <= 57011) || codePage == 65000 || codePage == 42;
}

}  // namespace

bool PlatformSupportsCodePage(unsigned codePage) noexcept {
    return IsValidCodePage(codePage) != FALSE;
}

unsigned PlatformDefaultAnsiCodePage() noexcept {
    const LCID locale = LOWORD(reinterpret_cast<ULONG_PTR>(GetKeyboardLayout(0)));
    wchar_t text[8] = {};
    if (GetLocaleInfoW(locale, LOCALE_IDEFAULTANSICODEPAGE, text, 8) > 0) {
        unsigned value = 0;
        for (const wchar_t* p = text; *p >= L'0' && *p <= L'9'; ++p) value = value * 10 + (*p - L'0');
        if (value != 0) return value;
    }
    return 1252;
}

bool PlatformDecode(unsigned codePage, const std::uint8_t* bytes, std::size_t count, std::u16string& out) {
    if (count == 0) return true;
    const DWORD flags = TakesNoFlags(codePage) ? 0 : MB_PRECOMPOSED;
    const char* source = reinterpret_cast<const char*>(bytes);
    const int length = MultiByteToWideChar(codePage, flags, source, static_cast<int>(count), nullptr, 0);
    if (length <= 0) return false;
    const std::size_t start = out.size();
    out.resize(start + static_cast<std::size_t>(length));
    MultiByteToWideChar(codePage, flags, source, static_cast<int>(count), reinterpret_cast<wchar_t*>(&out[start]),
                        length);
    return true;
}

bool PlatformEncode(unsigned codePage, std::u16string_view text, std::string& out, unsigned& errorCode) {
    errorCode = 0;
    if (text.empty()) return true;
    const DWORD flags = TakesNoFlags(codePage) ? 0 : WC_COMPOSITECHECK | WC_DISCARDNS | WC_SEPCHARS | WC_DEFAULTCHAR;
    const wchar_t* source = reinterpret_cast<const wchar_t*>(text.data());
    const int units = static_cast<int>(text.size());
    const int length = WideCharToMultiByte(codePage, flags, source, units, nullptr, 0, nullptr, nullptr);
    if (length <= 0) {
        errorCode = GetLastError();
        return false;
    }
    const std::size_t start = out.size();
    out.resize(start + static_cast<std::size_t>(length));
    if (WideCharToMultiByte(codePage, flags, source, units, &out[start], length, nullptr, nullptr) <= 0) {
        errorCode = GetLastError();
        out.resize(start);
        return false;
    }
    return true;
}

std::u16string PlatformErrorText(unsigned errorCode) {
    return SysErrorMessage(errorCode);
}

}  // namespace lx
