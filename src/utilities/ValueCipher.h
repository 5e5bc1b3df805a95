#pragma once
// The enciphered form of one settings value: base64 of version | nonce | ciphertext | tag, where the cipher is
// ChaCha20-Poly1305 under the library's key, the version byte (1) is also the authenticated data, and the
// plaintext is UTF-8 without any NUL character. docs/AGENT-CIPHER.md describes the format for other tools.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "utilities/ChaCha20Poly1305.h"

namespace lx::utilities {

using CipherKey = ChaChaKey;

inline constexpr std::uint8_t kValueFormatVersion = 1;
// Longest plaintext, in UTF-8 bytes, that a value may carry.
inline constexpr std::size_t kMaxPlaintextBytes = 32768;
// Longest enciphered text that is looked at; anything longer is refused before decoding.
inline constexpr std::size_t kMaxEncipheredLength = (1 + 12 + kMaxPlaintextBytes + 16 + 2) / 3 * 4;

// The documented key used when no key is configured.
const CipherKey& DefaultCipherKey();

// A key written as exactly 64 hexadecimal digits (either case); nothing for any other text.
std::optional<CipherKey> ParseCipherKey(std::string_view hex);
std::string FormatCipherKey(const CipherKey& key);

// True for well-formed UTF-8 (no overlong forms, surrogates or code points above U+10FFFF).
bool IsValidUtf8(std::string_view text) noexcept;

// The enciphered text of a UTF-8 plaintext; nothing when the plaintext is invalid UTF-8, holds a NUL character or
// is longer than kMaxPlaintextBytes. The nonce must be fresh (random) for every value.
std::optional<std::string> EncipherValue(const CipherKey& key, std::string_view plaintextUtf8,
                                         const ChaChaNonce& nonce);

// The UTF-8 plaintext of an enciphered text; nothing for any text that is not a value enciphered under this key.
std::optional<std::string> DecipherValue(const CipherKey& key, std::string_view enciphered);

}  // namespace lx::utilities
