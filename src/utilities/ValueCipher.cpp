/*
 * Turns a settings value into one line of base64 text and back. EncipherValue lays out version,
 * nonce, ciphertext and tag in one buffer and encodes it; DecipherValue undoes this in reverse and
 * gives up at the first step that fails. Both apply the same plaintext rules, so whatever one
 * accepts the other can return. Keys pass between bytes and hexadecimal text through
 * ParseCipherKey and FormatCipherKey.
 */
#include "utilities/ValueCipher.h"

#include <algorithm>
#include <vector>

#include "utilities/Base64.h"

namespace lx::utilities {

namespace {

// The version byte and the 12-byte nonce.
constexpr std::size_t kHeaderBytes = 1 + 12;
constexpr std::size_t kTagBytes = 16;

int HexDigitValue(char c) noexcept {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsAcceptablePlaintext(std::string_view text) noexcept {
    return text.size() <= kMaxPlaintextBytes && text.find('\0') == std::string_view::npos && IsValidUtf8(text);
}

}  // namespace

// Parsed once, at the first call. The result is dereferenced unchecked, so the literal must stay
// exactly 64 hexadecimal digits.
const CipherKey& DefaultCipherKey() {
    // Published in docs/AGENT-CIPHER.md. A suite that wants its values kept from readers of that document sets its
    // own key beside the library.
    static const CipherKey key = *ParseCipherKey("6fca8ee26fbf29f8d03929bbc13d696f4516eb1f52b861ce061188dc6d93c3b5");
    return key;
}

std::optional<CipherKey> ParseCipherKey(std::string_view hex) {
    CipherKey key{};
    // The exact length also keeps both digit reads below within the text.
    if (hex.size() != key.size() * 2) return std::nullopt;
    for (std::size_t i = 0; i < key.size(); ++i) {
        const int high = HexDigitValue(hex[2 * i]);
        const int low = HexDigitValue(hex[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        key[i] = static_cast<std::uint8_t>(high << 4 | low);
    }
    return key;
}

std::string FormatCipherKey(const CipherKey& key) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (const std::uint8_t b : key) {
        hex += kDigits[b >> 4];
        hex += kDigits[b & 15];
    }
    return hex;
}

// Decodes each sequence and checks the code point it gives. Empty text is valid.
bool IsValidUtf8(std::string_view text) noexcept {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        const unsigned char lead = *p++;
        if (lead < 0x80) continue;
        int extra;
        char32_t cp;
        char32_t minimum;
        // C0 and C1 could only start overlong forms, so two-byte leads begin at C2.
        if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1;
            cp = lead & 0x1F;
            minimum = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2;
            cp = lead & 0x0F;
            minimum = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3;
            cp = lead & 0x07;
            minimum = 0x10000;
        } else {
            return false;
        }
        if (end - p < extra) return false;
        for (int i = 0; i < extra; ++i) {
            const unsigned char c = *p++;
            if ((c & 0xC0) != 0x80) return false;
            cp = cp << 6 | (c & 0x3F);
        }
        // E0 80 AF decodes to 0x2F, below the minimum 0x800, so it is overlong; F4 90 80 80 gives
        // 0x110000, past the last code point.
        if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    }
    return true;
}

std::optional<std::string> EncipherValue(const CipherKey& key, std::string_view plaintextUtf8,
                                         const ChaChaNonce& nonce) {
    if (!IsAcceptablePlaintext(plaintextUtf8)) return std::nullopt;
    // Sized in full beforehand, since the ciphertext is written straight into its place: 3
    // plaintext bytes make 13 + 3 + 16 = 32 bytes, or 44 characters.
    std::vector<std::uint8_t> packed(kHeaderBytes + plaintextUtf8.size() + kTagBytes);
    packed[0] = kValueFormatVersion;
    std::copy(nonce.begin(), nonce.end(), packed.begin() + 1);
    const auto* plain = reinterpret_cast<const std::uint8_t*>(plaintextUtf8.data());
    const std::span<std::uint8_t> ciphertext(packed.data() + kHeaderBytes, plaintextUtf8.size());
    // Only the version byte is passed as authenticated data. A changed nonce still fails the
    // check, because the authenticator key derives from it.
    const Poly1305Tag tag =
        AeadSeal(key, nonce, std::span(packed.data(), 1), std::span(plain, plaintextUtf8.size()), ciphertext);
    std::copy(tag.begin(), tag.end(), packed.end() - kTagBytes);
    return Base64Encode(packed);
}

std::optional<std::string> DecipherValue(const CipherKey& key, std::string_view enciphered) {
    if (enciphered.size() > kMaxEncipheredLength) return std::nullopt;
    const auto packed = Base64Decode(enciphered);
    // The size is checked before the version byte is read, and it keeps the ciphertext length
    // below from wrapping. Exactly 29 bytes is an enciphered empty value.
    if (!packed || packed->size() < kHeaderBytes + kTagBytes || (*packed)[0] != kValueFormatVersion)
        return std::nullopt;

    ChaChaNonce nonce;
    std::copy_n(packed->begin() + 1, nonce.size(), nonce.begin());
    Poly1305Tag tag;
    std::copy(packed->end() - kTagBytes, packed->end(), tag.begin());
    const std::span<const std::uint8_t> ciphertext(packed->data() + kHeaderBytes,
                                                   packed->size() - kHeaderBytes - kTagBytes);
    std::string plaintext(ciphertext.size(), '\0');
    if (!AeadOpen(key, nonce, std::span(packed->data(), 1), ciphertext, tag,
                  std::span(reinterpret_cast<std::uint8_t*>(plaintext.data()), plaintext.size())))
        return std::nullopt;
    // A matching tag does not prove these rules, as another tool with the key may have enciphered
    // something else. The length matters too: the longest accepted text can decode to 2 bytes more
    // than the limit allows.
    if (!IsAcceptablePlaintext(plaintext)) return std::nullopt;
    return plaintext;
}

}  // namespace lx::utilities
