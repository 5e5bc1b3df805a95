/*
 * Finds the cipher key in the contents of an ini file. KeyFromSettingText converts the bytes to
 * 8-bit text, then walks it line by line, remembering only whether it is inside the right section.
 * The first matching value ends the search, whether it parses or not; the default key is reached
 * only when the whole text holds no such value.
 */
#include "utilities/KeySetting.h"

#include <string>

namespace lx::utilities {

namespace {

// Control characters count as blanks too. The unsigned casts keep bytes from 0x80 up, negative
// where char is signed, from being trimmed.
std::string_view TrimBlanks(std::string_view text) noexcept {
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= 32) text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= 32) text.remove_suffix(1);
    return text;
}

bool SameAsciiText(std::string_view a, std::string_view b) noexcept {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// The file as 8-bit text: UTF-16LE content is narrowed, with anything outside ASCII turned into a character that
// no key contains.
std::string AsNarrowText(std::string_view bytes) {
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xFE) {
        std::string text;
        // Starts after the byte-order mark; an odd byte at the end is ignored.
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
            const unsigned unit = static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8;
            text += unit < 0x80 ? static_cast<char>(unit) : '?';
        }
        return text;
    }
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    return std::string(bytes);
}

}  // namespace

std::optional<CipherKey> KeyFromSettingText(std::string_view fileBytes) {
    // The views below point into this string, so it must outlive the loop.
    const std::string text = AsNarrowText(fileBytes);
    std::string_view rest = text;
    bool inCipherSection = false;
    while (!rest.empty()) {
        const std::size_t lineEnd = rest.find_first_of("\r\n");
        const std::string_view line = TrimBlanks(rest.substr(0, lineEnd));
        // Steps over one line-end character, so CR LF yields an extra empty line, which is
        // skipped.
        rest = lineEnd == std::string_view::npos ? std::string_view() : rest.substr(lineEnd + 1);
        if (line.empty() || line.front() == ';') continue;
        if (line.front() == '[') {
            const std::size_t close = line.find(']');
            // A header without a closing bracket also leaves the section.
            inCipherSection =
                close != std::string_view::npos && SameAsciiText(TrimBlanks(line.substr(1, close - 1)), "Cipher");
            continue;
        }
        const std::size_t equals = line.find('=');
        if (!inCipherSection || equals == std::string_view::npos) continue;
        if (!SameAsciiText(TrimBlanks(line.substr(0, equals)), "Key")) continue;
        std::string_view value = TrimBlanks(line.substr(equals + 1));
        // The length check keeps a single quote character from counting as both ends of a pair. An
        // empty value still goes to ParseCipherKey and gives no key, not the default.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        // The first Key value counts, as with the platform's own ini reading.
        return ParseCipherKey(value);
    }
    return DefaultCipherKey();
}

}  // namespace lx::utilities
