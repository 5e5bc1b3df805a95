// Code-page conversions for native builds: Latin-1 and windows-1252, the single-byte code pages that matter for
// tests; the Windows build converts every code page through the platform.
#include <array>

#include "foundation/Format.h"
#include "xml/XmlCodec.h"

namespace lx {

namespace {

constexpr unsigned kLatin1 = 28591;
constexpr unsigned kWindows1252 = 1252;

// windows-1252 bytes 0x80-0x9F; 0 marks the five unassigned bytes, which map to themselves.
constexpr std::array<char16_t, 32> k1252High = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char16_t Decode1252(std::uint8_t b) {
    if (b < 0x80 || b > 0x9F || k1252High[b - 0x80] == 0) return b;
    return k1252High[b - 0x80];
}

char Encode1252(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (std::size_t i = 0; i < k1252High.size(); ++i) {
        if (k1252High[i] == c || (k1252High[i] == 0 && c == 0x80 + i)) return static_cast<char>(0x80 + i);
    }
    return '?';
}

}  // namespace

bool PlatformSupportsCodePage(unsigned codePage) noexcept {
    return codePage == kLatin1 || codePage == kWindows1252;
}

unsigned PlatformDefaultAnsiCodePage() noexcept {
    return kWindows1252;
}

bool PlatformDecode(unsigned codePage, const std::uint8_t* bytes, std::size_t count, std::u16string& out) {
    if (!PlatformSupportsCodePage(codePage)) return false;
    out.reserve(out.size() + count);
    for (std::size_t i = 0; i < count; ++i) out.push_back(codePage == kLatin1 ? bytes[i] : Decode1252(bytes[i]));
    return true;
}

bool PlatformEncode(unsigned codePage, std::u16string_view text, std::string& out, unsigned& errorCode) {
    if (!PlatformSupportsCodePage(codePage)) {
        errorCode = 0;
        return false;
    }
    for (char16_t c : text) {
        if (codePage == kLatin1) {
            out.push_back(c <= 0xFF ? static_cast<char>(c) : '?');
        } else {
            out.push_back(Encode1252(c));
        }
    }
    return true;
}

std::u16string PlatformErrorText(unsigned errorCode) {
    return Format(u"error %d", {errorCode});
}

}  // namespace lx
