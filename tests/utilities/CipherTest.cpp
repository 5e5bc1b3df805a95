// The cipher against the published test vectors of ChaCha20, Poly1305 and their AEAD construction, base64
// against its published vectors, and the value format built on them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "utilities/Base64.h"
#include "utilities/ChaCha20Poly1305.h"
#include "utilities/ValueCipher.h"

namespace lx::utilities {
namespace {

// Takes the digits in pairs and ignores a lone last one, so "abc" gives the single byte ab. A pair
// such as "zz" makes std::stoi throw.
std::vector<std::uint8_t> Hex(std::string_view hex) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return bytes;
}

// The text must give at least N bytes, since copy_n reads N without checking: a 32-byte key needs
// 64 digits. Bytes beyond N are dropped.
template <std::size_t N>
std::array<std::uint8_t, N> HexArray(std::string_view hex) {
    const auto bytes = Hex(hex);
    std::array<std::uint8_t, N> out{};
    std::copy_n(bytes.begin(), N, out.begin());
    return out;
}

// Copies the bytes as they are, without a terminator. A view made from a plain literal ends at its
// first NUL, so texts with a NUL must come as std::string with a length.
std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// The text has 114 bytes, which is one full 64-byte ChaCha20 block and 50 bytes of a second.
const std::string_view kSunscreen =
    "Ladies and Gentlemen of the class of '99: If I could offer you only one tip for the future, sunscreen would be "
    "it.";

TEST(ChaCha20, BlockFunctionVector) {
    const auto key = HexArray<32>("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
    const auto nonce = HexArray<12>("000000090000004a00000000");
    const auto block = ChaCha20Block(key, 1, nonce);
    EXPECT_EQ(std::vector<std::uint8_t>(block.begin(), block.end()),
              Hex("10f1e7e4d13b5915500fdd1fa32071c4c7d1f4c733c068030422aa9ac3d46c4ed2826446079faa0914c2d705d98b02a2"
                  "b5129cd1de164eb9cbd083e8a2503c4e"));
}

TEST(ChaCha20, EncryptionVectorAcrossBlocks) {
    const auto key = HexArray<32>("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
    const auto nonce = HexArray<12>("000000000000004a00000000");
    const auto plain = Bytes(kSunscreen);
    std::vector<std::uint8_t> cipher(plain.size());
    // The counter starts at 1 for the first 64 bytes and must step to 2 for the other 50; a
    // counter that stood still would spoil only the tail of the result.
    ChaCha20Xor(key, 1, nonce, plain, cipher);
    EXPECT_EQ(cipher,
              Hex("6e2e359a2568f98041ba0728dd0d6981e97e7aec1d4360c20a27afccfd9fae0bf91b65c5524733ab8f593dabcd62b357"
                  "1639d624e65152ab8f530c359f0861d807ca0dbf500d6a6156a38e088a22b65e52bc514d16ccf806818ce91ab7793736"
                  "5af90bbf74a35be6b40b8eedf2785e42874d"));
}

TEST(Poly1305, TagVector) {
    const auto key = HexArray<32>("85d6be7857556d337f4452fe42d506a80103808afb0db2fd4abff6af4149f51b");
    // The message has 34 bytes, so the tag covers two full 16-byte blocks and a short one of 2
    // bytes.
    const auto tag = Poly1305(key, Bytes("Cryptographic Forum Research Group"));
    EXPECT_EQ(std::vector<std::uint8_t>(tag.begin(), tag.end()), Hex("a8061dc1305136c6c22b8baf0c0127a9"));
}

TEST(Poly1305, ReducesASumOfExactlyTheModulusPlusThree) {
    // With r = 1 and s = 0 the tag is the sum of the padded blocks mod 2^130 - 5. Two blocks of sixteen 0xff bytes
    // are 2^129 - 1 each, together 2^130 - 2 = p + 3: the final reduction must give 3.
    Poly1305Key key{};
    // The first half of the key is r in little-endian order, so this byte alone makes r = 1, a
    // value the clamping of r leaves as it is.
    key[0] = 1;
    const auto tag = Poly1305(key, std::vector<std::uint8_t>(32, 0xff));
    // If the last reduction were left out, the low 128 bits of 2^130 - 2 would remain: fe followed
    // by fifteen ff bytes.
    EXPECT_EQ(std::vector<std::uint8_t>(tag.begin(), tag.end()), Hex("03000000000000000000000000000000"));
}

TEST(Aead, SealVectorAndOpenBack) {
    const auto key = HexArray<32>("808182838485868788898a8b8c8d8e8f909192939495969798999a9b9c9d9e9f");
    const auto nonce = HexArray<12>("070000004041424344454647");
    const auto aad = Hex("50515253c0c1c2c3c4c5c6c7");
    const auto plain = Bytes(kSunscreen);
    // The ciphertext is as long as the plaintext and the tag is returned separately, so the caller
    // sizes the buffer beforehand.
    std::vector<std::uint8_t> cipher(plain.size());
    const auto tag = AeadSeal(key, nonce, aad, plain, cipher);
    EXPECT_EQ(cipher,
              Hex("d31a8d34648e60db7b86afbc53ef7ec2a4aded51296e08fea9e2b5a736ee62d63dbea45e8ca9671282fafb69da92728b"
                  "1a71de0a9e060b2905d6a5b67ecd3b3692ddbd7f2d778b8c9803aee328091b58fab324e4fad675945585808b4831d7bc"
                  "3ff4def08e4b7a9de576d26586cec64b6116"));
    EXPECT_EQ(std::vector<std::uint8_t>(tag.begin(), tag.end()), Hex("1ae10b594f09e26a7e902ecbd0600691"));

    std::vector<std::uint8_t> opened(cipher.size());
    ASSERT_TRUE(AeadOpen(key, nonce, aad, cipher, tag, opened));
    EXPECT_EQ(opened, plain);
}

TEST(Aead, AnyChangedBitIsRejectedAndNothingIsWritten) {
    const auto key = HexArray<32>("808182838485868788898a8b8c8d8e8f909192939495969798999a9b9c9d9e9f");
    const auto nonce = HexArray<12>("070000004041424344454647");
    const auto aad = Hex("50515253c0c1c2c3c4c5c6c7");
    const auto plain = Bytes("short text");
    std::vector<std::uint8_t> cipher(plain.size());
    const auto tag = AeadSeal(key, nonce, aad, plain, cipher);

    // Ten bytes of ciphertext give 80 single-bit changes. Bit 13, for example, is in byte 13 / 8 =
    // 1 under the mask 1 << 5 = 0x20.
    for (std::size_t bit = 0; bit < cipher.size() * 8; ++bit) {
        auto changed = cipher;
        changed[bit / 8] ^= static_cast<std::uint8_t>(1 << (bit % 8));
        // The filler shows whether a failed open wrote anything: decrypted bytes, or a buffer
        // wiped to zero, would differ from 0xAA.
        std::vector<std::uint8_t> out(cipher.size(), 0xAA);
        EXPECT_FALSE(AeadOpen(key, nonce, aad, changed, tag, out)) << "ciphertext bit " << bit;
        EXPECT_EQ(out, std::vector<std::uint8_t>(cipher.size(), 0xAA));
    }
    for (std::size_t bit = 0; bit < tag.size() * 8; ++bit) {
        auto changed = tag;
        changed[bit / 8] ^= static_cast<std::uint8_t>(1 << (bit % 8));
        std::vector<std::uint8_t> out(cipher.size());
        EXPECT_FALSE(AeadOpen(key, nonce, aad, cipher, changed, out)) << "tag bit " << bit;
    }
    auto otherNonce = nonce;
    // The nonce and the additional data are bound to the tag as well: here the last nonce byte
    // turns from 47 to 46, below the last data byte from c7 to c6.
    otherNonce[11] ^= 1;
    std::vector<std::uint8_t> out(cipher.size());
    EXPECT_FALSE(AeadOpen(key, otherNonce, aad, cipher, tag, out));
    EXPECT_FALSE(AeadOpen(key, nonce, Hex("50515253c0c1c2c3c4c5c6c6"), cipher, tag, out));
}

TEST(Base64, PublishedVectorsBothWays) {
    const struct {
        std::string_view plain, encoded;
    } cases[] = {{"", ""},
                 {"f", "Zg=="},
                 {"fo", "Zm8="},
                 {"foo", "Zm9v"},
                 {"foob", "Zm9vYg=="},
                 {"fooba", "Zm9vYmE="},
                 {"foobar", "Zm9vYmFy"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Base64Encode(Bytes(c.plain)), c.encoded) << c.plain;
        const auto decoded = Base64Decode(c.encoded);
        // An empty text must decode to a present but empty result, so success is tested apart from
        // the content.
        ASSERT_TRUE(decoded) << c.encoded;
        EXPECT_EQ(*decoded, Bytes(c.plain)) << c.encoded;
    }
    // The vectors above contain neither '+' nor '/'. The bits of fb ff split into 62, 63 and,
    // filled with two zeros, 60: '+', '/' and '8', then one '='.
    EXPECT_EQ(Base64Encode(std::vector<std::uint8_t>{0xfb, 0xff}), "+/8=");
}

TEST(Base64, RefusesEverythingButCanonicalText) {
    // "Zh==" and "Zm9=" have correct padding but set bits that belong to no byte: 'g' is 32 and
    // leaves the four spare bits zero, while 'h' is 33. Accepting them would give one byte string
    // several spellings. '-' and '_' belong to the URL alphabet and are refused too.
    for (const std::string_view text : {"Zg", "Zg=", "Zg===", "Z===", "====", "Zh==", "Zm9=", "Zm 9v", " Zm9v",
                                        "Zm9v\n", "Zm-v", "Zm_v", "Zg==Zm9v", "Zm=v", "Z\x80=="}) {
        EXPECT_FALSE(Base64Decode(text)) << text;
    }
}

TEST(ValueCipher, RoundTripsAsciiNonAsciiAndEmptyTexts) {
    const ChaChaNonce nonce = HexArray<12>("0102030405060708090a0b0c");
    // The literal with the euro sign is split before its last letter because "\x9Fe" would be read
    // as one longer hex escape.
    for (const std::string_view plain : {"", "https://support.example.com/",
                                         "caf\xC3\xA9 \xE2\x82\xAC Stra\xC3\x9F"
                                         "e",
                                         "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E \xF0\x9F\x98\x80"}) {
        const auto value = EncipherValue(DefaultCipherKey(), plain, nonce);
        ASSERT_TRUE(value) << plain;
        // The value must consist of base64 characters alone, even for the empty text, which still
        // packs to 1 + 12 + 16 = 29 bytes.
        EXPECT_EQ(value->find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
                  std::string::npos);
        const auto back = DecipherValue(DefaultCipherKey(), *value);
        ASSERT_TRUE(back) << plain;
        EXPECT_EQ(*back, plain);
    }
}

TEST(ValueCipher, KnownValueUnderTheDefaultKey) {
    // Pins the documented format: base64 of 01 | nonce | ciphertext | tag, version byte authenticated.
    const ChaChaNonce nonce{};
    const auto value = EncipherValue(DefaultCipherKey(), "0", nonce);
    ASSERT_TRUE(value);
    const auto packed = Base64Decode(*value);
    ASSERT_TRUE(packed);
    ASSERT_EQ(packed->size(), 1u + 12 + 1 + 16);
    EXPECT_EQ((*packed)[0], 1);
    std::vector<std::uint8_t> cipher(1);
    // Seals the same text directly, with the version byte as additional data, so that the parts
    // inside the packed value can be compared.
    const auto tag = AeadSeal(DefaultCipherKey(), nonce, std::vector<std::uint8_t>{1}, Bytes("0"), cipher);
    // The version and nonce take bytes 0 to 12, so the single ciphertext byte is at 13 and the tag
    // starts at 14.
    EXPECT_EQ((*packed)[13], cipher[0]);
    EXPECT_TRUE(std::equal(tag.begin(), tag.end(), packed->begin() + 14));
}

TEST(ValueCipher, RefusesWhatIsNotAValueUnderThisKey) {
    const ChaChaNonce nonce = HexArray<12>("0102030405060708090a0b0c");
    const std::string good = *EncipherValue(DefaultCipherKey(), "https://support.example.com/", nonce);
    auto otherKey = DefaultCipherKey();
    otherKey[0] ^= 1;

    std::string flipped = good;
    // The choice of letter guarantees a real change. Character 20 starts the sixth group of four
    // and so alters byte 15, in the ciphertext behind the 13-byte header; the text stays valid
    // base64 and the tag must catch it.
    flipped[20] = flipped[20] == 'A' ? 'B' : 'A';
    auto versionTwo = *Base64Decode(good);
    versionTwo[0] = 2;
    // One byte fewer than the 29 that an empty text needs. Its first byte is 1, the valid version,
    // so the length has to be what refuses it.
    const std::string shortest = Base64Encode(std::vector<std::uint8_t>(28, 1));

    // The good value packs 1 + 12 + 28 + 16 = 57 bytes into 76 characters without padding. Cutting
    // four characters therefore leaves valid base64 of 54 bytes, which has to fail later than the
    // decoding.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {{"empty", ""},
                 {"plain address", "https://support.example.com/"},
                 {"garbage", "!!not base64!!"},
                 {"changed character", flipped},
                 {"cut", good.substr(0, good.size() - 4)},
                 {"blank appended", good + " "},
                 {"other version", Base64Encode(versionTwo)},
                 {"shorter than header and tag", shortest},
                 {"over-long", std::string(kMaxEncipheredLength + 4, 'A')}};
    for (const auto& c : cases) EXPECT_FALSE(DecipherValue(DefaultCipherKey(), c.text)) << c.name;
    EXPECT_FALSE(DecipherValue(otherKey, good)) << "wrong key";
}

TEST(ValueCipher, PlaintextLimitsOnBothSides) {
    const ChaChaNonce nonce{};
    const std::string longest(kMaxPlaintextBytes, 'x');
    const auto value = EncipherValue(DefaultCipherKey(), longest, nonce);
    ASSERT_TRUE(value);
    // Ties the two limits together: whoever raises the plaintext limit must keep the enciphered
    // limit large enough, or the longest accepted text could not be opened again.
    EXPECT_LE(value->size(), kMaxEncipheredLength);
    EXPECT_EQ(DecipherValue(DefaultCipherKey(), *value), longest);

    EXPECT_FALSE(EncipherValue(DefaultCipherKey(), longest + "x", nonce));
    EXPECT_FALSE(EncipherValue(DefaultCipherKey(), std::string("a\0b", 3), nonce));
    // C3 announces a two-byte UTF-8 sequence, but 28 is not a continuation byte.
    EXPECT_FALSE(EncipherValue(DefaultCipherKey(), "\xC3\x28", nonce));

    // A value sealed around invalid UTF-8 or a NUL (by some other tool) is refused when opened.
    for (const std::string& plain : {std::string("a\0b", 3), std::string("\xED\xA0\x80"), std::string("\xC0\xAF")}) {
        // The value is packed by hand because EncipherValue refuses such texts. Besides the NUL,
        // ED A0 80 encodes the surrogate D800 and C0 AF is an overlong '/'; UTF-8 allows neither.
        std::vector<std::uint8_t> packed(1 + 12 + plain.size() + 16);
        packed[0] = kValueFormatVersion;
        std::vector<std::uint8_t> cipher(plain.size());
        // The tag is genuine, so the refusal must come from the check of the opened text and not
        // from authentication.
        const auto tag = AeadSeal(DefaultCipherKey(), nonce, std::vector<std::uint8_t>{1}, Bytes(plain), cipher);
        std::copy(cipher.begin(), cipher.end(), packed.begin() + 13);
        std::copy(tag.begin(), tag.end(), packed.end() - 16);
        EXPECT_FALSE(DecipherValue(DefaultCipherKey(), Base64Encode(packed)));
    }
}

TEST(ValueCipher, KeysAreSixtyFourHexDigits) {
    const std::string hex = FormatCipherKey(DefaultCipherKey());
    // Pins the default key itself: values enciphered under it stop opening once it changes.
    EXPECT_EQ(hex, "6fca8ee26fbf29f8d03929bbc13d696f4516eb1f52b861ce061188dc6d93c3b5");
    std::string upper = hex;
    // The cast is needed because std::toupper is undefined for negative char values.
    for (auto& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(ParseCipherKey(upper), DefaultCipherKey());
    // The wrong inputs have 0, 62, 64, 66 and 65 characters; the one with the right length fails
    // for its two letters outside the hex digits.
    for (const std::string& bad : {std::string(), hex.substr(0, 62), "zz" + hex.substr(2), hex + "00", " " + hex})
        EXPECT_FALSE(ParseCipherKey(bad)) << bad;
}

}  // namespace
}  // namespace lx::utilities
