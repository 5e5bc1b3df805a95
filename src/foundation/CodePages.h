#pragma once
// Conversions between UTF-16 text and the bytes of a code page. UTF-8, UTF-16, UTF-32 (both byte orders) and
// Latin-1 are converted here on every platform; on Windows every other code page the system has goes through
// MultiByteToWideChar and WideCharToMultiByte, while natively other code pages are not supported.

#include <cstdint>
#include <string>
#include <string_view>

namespace lx {

inline constexpr unsigned kCodePageUtf16 = 1200;  // little-endian
inline constexpr unsigned kCodePageUtf16BigEndian = 1201;
inline constexpr unsigned kCodePageUtf32 = 12000;  // little-endian
inline constexpr unsigned kCodePageUtf32BigEndian = 12001;
inline constexpr unsigned kCodePageLatin1 = 28591;
inline constexpr unsigned kCodePageUtf8 = 65001;

// The platform's error code for a code page it does not know (ERROR_INVALID_PARAMETER on Windows).
inline constexpr std::uint32_t kUnsupportedCodePage = 87;

// Bytes to text. Bytes that form no character become U+FFFD (a trailing part of a character too). Returns false
// when the code page cannot be converted; error (when given) then receives the platform's error code.
bool CodePageToUtf16(std::string_view bytes, unsigned codePage, std::u16string& text, std::uint32_t* error = nullptr);
// Text to bytes. Characters the code page cannot hold become its default character ("?" for Latin-1; the
// platform's choice elsewhere). Returns false as above.
bool Utf16ToCodePage(std::u16string_view text, unsigned codePage, std::string& bytes, std::uint32_t* error = nullptr);

namespace detail {
// The platform's half: code pages other than those converted in CodePages.cpp.
bool PlatformCodePageToUtf16(std::string_view bytes, unsigned codePage, std::u16string& text, std::uint32_t& error);
bool PlatformUtf16ToCodePage(std::u16string_view text, unsigned codePage, std::string& bytes, std::uint32_t& error);
}  // namespace detail

}  // namespace lx
