// Platform answers on Windows: the ANSI code page of the keyboard's locale and system error texts.
#include "foundation/win/Win32.h"
#include "xml/XmlCodec.h"

namespace lx {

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

std::u16string PlatformErrorText(unsigned errorCode) {
    return SysErrorMessage(errorCode);
}

}  // namespace lx
