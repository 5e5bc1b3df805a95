#pragma once
// Conversions between bytes in a code page and UTF-16, the encoding-name table of XML declarations, and the
// error of encoded text streams.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/Exception.h"

namespace lx {

inline constexpr unsigned kCpUtf16 = 1200;   // UTF-16, little-endian
inline constexpr unsigned kCpUtf32 = 12000;  // UTF-32, little-endian
inline constexpr unsigned kCpUtf8 = 65001;

struct TCodePage {
    std::uint16_t codePage;
    std::u16string_view name;
};

// The encoding names of declarations, in lookup order.
extern const std::array<TCodePage, 23> kXmlCodePages;

// The code page of an encoding name (compared with A-Z folded): from the table above, else from the registered names
// and common aliases of the platform's code pages; 0 for a name neither knows.
unsigned CodePageOfName(std::u16string_view name) noexcept;
bool IsUnicodeCodePage(unsigned codePage) noexcept;
// Whether bytes of this code page can be converted here (the platform's conversions on Windows; natively the
// Unicode code pages and Latin-1).
bool IsCodePageSupported(unsigned codePage) noexcept;
// The ANSI code page of the locale of the current keyboard layout, or 1252 when it cannot be read.
unsigned DefaultAnsiCodePage() noexcept;

// Decodes all `count` bytes, appending UTF-16 to `out`. Malformed or cut-off sequences become U+FFFD; characters
// above U+FFFF become surrogate pairs. `reversed` reads UTF-16 and UTF-32 big-endian.
void DecodeBytes(unsigned codePage, bool reversed, const std::uint8_t* bytes, std::size_t count, std::u16string& out);
// How many leading bytes decode to the first `units` UTF-16 units (all bytes when they make fewer).
std::size_t BytesOfUnits(unsigned codePage, bool reversed, const std::uint8_t* bytes, std::size_t count,
                         std::size_t units);

// Appends the text encoded in the code page. Unless `final`, a high surrogate at the very end is left unencoded so
// that its pair can follow in the next call; `used` tells how many units were taken. Unpaired surrogates become U+FFFD
// in the Unicode code pages. Returns false (with the platform's error code, 0 when it gave none) when the platform's
// conversion fails.
bool EncodeText(unsigned codePage, std::u16string_view text, bool final, std::string& out, std::size_t& used,
                unsigned& errorCode);

// The platform's text for an error code.
std::u16string PlatformErrorText(unsigned errorCode);

// Failures of encoded text streams; the message names the stream, and the help context tells the kind.
class EVxTextStream : public Exception {
public:
    EVxTextStream(std::u16string message, int helpContext) : Exception(std::move(message)), helpContext_(helpContext) {}
    int HelpContext() const noexcept { return helpContext_; }

private:
    int helpContext_;
};

// The platform's default ANSI code page (implemented per platform).
unsigned PlatformDefaultAnsiCodePage() noexcept;

}  // namespace lx
