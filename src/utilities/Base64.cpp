/*
 * Turns bytes into base64 text and back, three bytes to four characters at a time through a 24-bit
 * number. The encoder pads a short last group with "=", and the decoder takes back only what the
 * encoder could have written. Empty input gives an empty result in both directions, which for the
 * decoder is a success and not a refusal.
 */
#include "utilities/Base64.h"

namespace lx::utilities {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int DigitValue(char c) noexcept {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

std::string Base64Encode(std::span<const std::uint8_t> data) {
    std::string text;
    // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
    text.reserve((data.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= data.size(); i += 3) {
        const std::uint32_t v = std::uint32_t{data[i]} << 16 | std::uint32_t{data[i + 1]} << 8 | data[i + 2];
        text += kAlphabet[v >> 18];
        text += kAlphabet[(v >> 12) & 63];
        text += kAlphabet[(v >> 6) & 63];
        text += kAlphabet[v & 63];
    }
    const std::size_t rest = data.size() - i;
    if (rest == 1) {
        const std::uint32_t v = std::uint32_t{data[i]} << 16;
        text += kAlphabet[v >> 18];
        text += kAlphabet[(v >> 12) & 63];
        text += "==";
    } else if (rest == 2) {
        const std::uint32_t v = std::uint32_t{data[i]} << 16 | std::uint32_t{data[i + 1]} << 8;
        text += kAlphabet[v >> 18];
        text += kAlphabet[(v >> 12) & 63];
        text += kAlphabet[(v >> 6) & 63];
        text += '=';
    }
    return text;
}

std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::vector<std::uint8_t> data;
    data.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool lastGroup = i + 4 == text.size();
        // Padding counts only at the end of the last group. An "=" anywhere else stays among the
        // digits, where DigitValue gives -1 and the text is refused.
        const int padding = lastGroup ? (text[i + 3] == '=') + (text[i + 2] == '=' && text[i + 3] == '=') : 0;
        int digits[4] = {};
        for (int j = 0; j < 4 - padding; ++j) {
            digits[j] = DigitValue(text[i + j]);
            if (digits[j] < 0) return std::nullopt;
        }
        const std::uint32_t v = static_cast<std::uint32_t>(digits[0]) << 18 |
                                static_cast<std::uint32_t>(digits[1]) << 12 |
                                static_cast<std::uint32_t>(digits[2]) << 6 | static_cast<std::uint32_t>(digits[3]);
        data.push_back(static_cast<std::uint8_t>(v >> 16));
        if (padding == 2) {
            // Two digits carry 12 bits for one byte, so 4 bits are left over and must be zero:
            // "TQ==" gives 0x4D, while "TR==" leaves 0x1000 here and is refused.
            if ((v & 0xFFFF) != 0) return std::nullopt;
        } else {
            data.push_back(static_cast<std::uint8_t>(v >> 8));
            if (padding == 1) {
                // Three digits carry 18 bits for two bytes; the 2 spare bits lie in the low byte
                // of v.
                if ((v & 0xFF) != 0) return std::nullopt;
            } else {
                data.push_back(static_cast<std::uint8_t>(v));
            }
        }
    }
    return data;
}

}  // namespace lx::utilities
