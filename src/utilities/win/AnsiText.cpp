/*
 * Converts UTF-8 to the ANSI code page by way of UTF-16, measuring each result with a first call
 * before filling it with a second. Invalid UTF-8 and characters without an exact form both give
 * nothing.
 */
#include "utilities/win/AnsiText.h"

#include "foundation/win/Win32.h"

namespace lx::utilities {

std::optional<std::string> Utf8ToAnsi(std::string_view utf8) {
    // Handled apart because the Windows conversion calls treat a length of 0 as an error.
    if (utf8.empty()) return std::string();
    const int utf8Length = static_cast<int>(utf8.size());
    const int wideLength = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), utf8Length, nullptr, 0);
    if (wideLength <= 0) return std::nullopt;
    std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), utf8Length, wide.data(), wideLength);

    // A system whose ANSI code page is UTF-8 takes the text as it is.
    if (GetACP() == CP_UTF8) return std::string(utf8);

    // CP_UTF8 does not allow the used-default argument, so that code page has to be dealt with
    // before this point.
    BOOL usedDefault = FALSE;
    const int ansiLength =
        WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), wideLength, nullptr, 0, nullptr, &usedDefault);
    if (ansiLength <= 0 || usedDefault) return std::nullopt;
    std::string ansi(static_cast<std::size_t>(ansiLength), '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), wideLength, ansi.data(), ansiLength, nullptr,
                        &usedDefault);
    if (usedDefault) return std::nullopt;
    return ansi;
}

}  // namespace lx::utilities
