#pragma once
// The XML 1.0 (second edition) character classes for every UTF-16 code unit, as the parser tests them. Surrogate
// code units are not Char; 0xFFFE and 0xFFFF have no class.

#include <array>
#include <cstdint>

namespace lx {

enum : std::uint8_t {
    xcBaseChar = 1,
    xcCombiningChar = 2,
    xcDigit = 4,
    xcIdeographic = 8,
    xcLetter = 16,  // BaseChar or Ideographic
    xcExtender = 32,
    xcChar = 64,
    xcNameChar = 128,  // Letter, Digit, ".", "-", "_", ":", CombiningChar, Extender
};

// One class byte per code unit, expanded from the run-length list while compiling.
extern const std::array<std::uint8_t, 65536> kXmlCharClasses;

inline bool IsXmlWhiteSpace(char16_t c) noexcept {
    return c == u' ' || c == u'\n' || c == u'\r' || c == u'\t';
}
inline bool IsXmlLetter(char16_t c) noexcept {
    return (kXmlCharClasses[c] & xcLetter) != 0;
}
inline bool IsXmlNameChar(char16_t c) noexcept {
    return (kXmlCharClasses[c] & xcNameChar) != 0;
}
inline bool IsXmlChar(char16_t c) noexcept {
    return (kXmlCharClasses[c] & xcChar) != 0;
}
inline bool IsXmlNameStart(char16_t c) noexcept {
    return IsXmlLetter(c) || c == u'_' || c == u':';
}

}  // namespace lx
