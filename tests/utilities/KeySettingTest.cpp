/*
 * Checks how KeyFromSettingText turns the text of a settings file into a key, keeping three
 * outcomes apart. A Key entry under [Cipher] that parses gives that key, a text without such an
 * entry gives DefaultCipherKey, and an entry that does not parse gives nothing. The texts are
 * passed in directly, so no file is involved.
 */
#include <gtest/gtest.h>

#include <string>

#include "utilities/KeySetting.h"

namespace lx::utilities {
namespace {

const std::string kKeyHex = "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff";

TEST(KeySetting, FindsTheKeyInItsUsualForms) {
    const CipherKey expected = *ParseCipherKey(kKeyHex);
    // The same setting as little-endian UTF-16: the mark FF FE, then each ASCII character followed
    // by a zero byte, so "K" becomes 4B 00.
    const std::string utf16 = [] {
        std::string bytes = "\xFF\xFE";
        for (const char c : "[Cipher]\r\nKey=" + kKeyHex + "\r\n") {
            bytes += c;
            bytes += '\0';
        }
        return bytes;
    }();
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"plain", "[Cipher]\nKey=" + kKeyHex + "\n"},
        {"CRLF, blanks, other case", "[Other]\r\nKey=junk\r\n  [ cipher ]  \r\n  KEY  =  " + kKeyHex + "  \r\n"},
        {"comment and quotes", "; key of the suite\n[Cipher]\n;Key=junk\nKey=\"" + kKeyHex + "\"\n"},
        {"UTF-8 byte-order mark", "\xEF\xBB\xBF[Cipher]\nKey=" + kKeyHex},
        {"UTF-16 with byte-order mark", utf16},
        {"first value counts", "[Cipher]\nKey=" + kKeyHex + "\nKey=junk\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(KeyFromSettingText(c.text), expected) << c.name;
}

TEST(KeySetting, NoValueMeansTheDefaultKey) {
    // A Key line ahead of any section header, or one named Keys, does not count as an entry
    // either.
    for (const std::string& text : {std::string(), std::string("[Cipher]\n"), "[Other]\nKey=" + kKeyHex + "\n",
                                    "Key=" + kKeyHex + "\n", "[Cipher]\nKeys=" + kKeyHex + "\n"})
        EXPECT_EQ(KeyFromSettingText(text), DefaultCipherKey()) << text;
}

TEST(KeySetting, AValueThatIsNoKeyMeansNoKeyAtAll) {
    // kKeyHex has 64 digits. Dropping one leaves 63 and appending "0" makes 65; both must be
    // refused, not padded or cut.
    for (const std::string& text : {std::string("[Cipher]\nKey=\n"), "[Cipher]\nKey=" + kKeyHex.substr(1) + "\n",
                                    "[Cipher]\nKey=" + kKeyHex + "0\n", std::string("[Cipher]\nKey=secret\n")})
        EXPECT_FALSE(KeyFromSettingText(text)) << text;
}

}  // namespace
}  // namespace lx::utilities
