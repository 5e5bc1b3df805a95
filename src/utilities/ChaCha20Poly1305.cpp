/*
 * Enciphers data with a ChaCha20 key stream and authenticates it with a Poly1305 tag. AeadSeal
 * enciphers first and then has AeadTag compute the tag over the ciphertext; AeadOpen computes the
 * same tag first and deciphers only when it matches. Both share one split of the key stream: block
 * 0 yields the one-time Poly1305 key, and the data uses the blocks from 1 on. A key and nonce pair
 * must therefore serve one message only, since a repeat would reuse both the key stream and the
 * authenticator key.
 */
#include "utilities/ChaCha20Poly1305.h"

#include <algorithm>
#include <cassert>
#include <vector>

namespace lx::utilities {

namespace {

// Built byte by byte, so the result is little-endian on any host and p needs no alignment;
// Poly1305State loads from odd offsets such as 3 and 9.
std::uint32_t Load32(const std::uint8_t* p) noexcept {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

void Store32(std::uint8_t* p, std::uint32_t v) noexcept {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
    p[2] = static_cast<std::uint8_t>(v >> 16);
    p[3] = static_cast<std::uint8_t>(v >> 24);
}

// n must lie between 1 and 31: with 0 the right shift would be by 32, which is undefined.
std::uint32_t Rotl(std::uint32_t v, int n) noexcept {
    return (v << n) | (v >> (32 - n));
}

void QuarterRound(std::uint32_t& a, std::uint32_t& b, std::uint32_t& c, std::uint32_t& d) noexcept {
    a += b;
    d = Rotl(d ^ a, 16);
    c += d;
    b = Rotl(b ^ c, 12);
    a += b;
    d = Rotl(d ^ a, 8);
    c += d;
    b = Rotl(b ^ c, 7);
}

// Poly1305 over 26-bit limbs with 64-bit products: no 128-bit integers, so it builds for 32-bit targets too.
class Poly1305State {
public:
    // Splits the first 16 key bytes into 26-bit limbs and clamps them in the same step. The uneven
    // masks clear the bits that Poly1305 requires to be zero in r, so they are not plain 26-bit
    // masks and must not be evened out.
    explicit Poly1305State(const Poly1305Key& key) noexcept {
        const std::uint8_t* k = key.data();
        r_[0] = Load32(k + 0) & 0x3ffffff;
        r_[1] = (Load32(k + 3) >> 2) & 0x3ffff03;
        r_[2] = (Load32(k + 6) >> 4) & 0x3ffc0ff;
        r_[3] = (Load32(k + 9) >> 6) & 0x3f03fff;
        r_[4] = (Load32(k + 12) >> 8) & 0x00fffff;
        // The second half of the key stays out of the block arithmetic and is added once, in
        // Finish.
        for (int i = 0; i < 4; ++i) pad_[i] = Load32(k + 16 + 4 * i);
    }

    // Absorbs a whole message: its final partial block, if any, gets Poly1305's own 0x01 marker.
    void UpdateMessage(std::span<const std::uint8_t> data) noexcept {
        const std::span<const std::uint8_t> rest = FullBlocks(data);
        if (!rest.empty()) {
            std::uint8_t last[16] = {};
            std::copy(rest.begin(), rest.end(), last);
            // At most 15 bytes are left, so the marker fits in the block. It takes the place of
            // the high bit, hence the 0 passed to Block.
            last[rest.size()] = 1;
            Block(last, 0);
        }
    }

    // Absorbs one part of the cipher's authenticated data, zero-padded to whole 16-byte blocks.
    void UpdateZeroPadded(std::span<const std::uint8_t> data) noexcept {
        const std::span<const std::uint8_t> rest = FullBlocks(data);
        if (!rest.empty()) {
            std::uint8_t last[16] = {};
            std::copy(rest.begin(), rest.end(), last);
            // A zero-padded block counts as a full one, so it gets the high bit. Unlike
            // UpdateMessage, this may be called several times for one tag, as each call ends on a
            // block boundary.
            Block(last, 1u << 24);
        }
    }

    // Reduces the sum fully modulo p = 2^130 - 5, adds the pad and writes the tag. The state is
    // not reset, so an object serves one message.
    Poly1305Tag Finish() noexcept {
        std::uint32_t h0 = h_[0], h1 = h_[1], h2 = h_[2], h3 = h_[3], h4 = h_[4];
        std::uint32_t c = h1 >> 26;
        h1 &= 0x3ffffff;
        h2 += c;
        c = h2 >> 26;
        h2 &= 0x3ffffff;
        h3 += c;
        c = h3 >> 26;
        h3 &= 0x3ffffff;
        h4 += c;
        c = h4 >> 26;
        h4 &= 0x3ffffff;
        // A carry out of the top limb is worth 2^130, which equals 5 modulo p, so it returns to
        // the lowest limb times 5.
        h0 += c * 5;
        c = h0 >> 26;
        h0 &= 0x3ffffff;
        h1 += c;

        // h - p, chosen without a branch when h >= p.
        std::uint32_t g0 = h0 + 5;
        c = g0 >> 26;
        g0 &= 0x3ffffff;
        std::uint32_t g1 = h1 + c;
        c = g1 >> 26;
        g1 &= 0x3ffffff;
        std::uint32_t g2 = h2 + c;
        c = g2 >> 26;
        g2 &= 0x3ffffff;
        std::uint32_t g3 = h3 + c;
        c = g3 >> 26;
        g3 &= 0x3ffffff;
        // g is h + 5 - 2^130, that is h - p. If h is below p the subtraction wraps and sets the
        // top bit of g4.
        const std::uint32_t g4 = h4 + c - (1u << 26);
        // Top bit set gives mask 0 and keeps h; top bit clear gives all ones and takes g. For h =
        // p the added 5 carries through every limb, g4 becomes 0, and the result is 0.
        std::uint32_t mask = (g4 >> 31) - 1;
        h0 = (h0 & ~mask) | (g0 & mask);
        h1 = (h1 & ~mask) | (g1 & mask);
        h2 = (h2 & ~mask) | (g2 & mask);
        h3 = (h3 & ~mask) | (g3 & mask);
        h4 = (h4 & ~mask) | (g4 & mask);

        // Packs the five 26-bit limbs into four 32-bit words. Bits from 2^128 up drop out, as the
        // tag is taken modulo 2^128.
        const std::uint32_t w0 = h0 | (h1 << 26);
        const std::uint32_t w1 = (h1 >> 6) | (h2 << 20);
        const std::uint32_t w2 = (h2 >> 12) | (h3 << 14);
        const std::uint32_t w3 = (h3 >> 18) | (h4 << 8);

        Poly1305Tag tag{};
        // The upper half of f carries from word to word; the carry out of the last word is
        // dropped.
        std::uint64_t f = static_cast<std::uint64_t>(w0) + pad_[0];
        Store32(tag.data() + 0, static_cast<std::uint32_t>(f));
        f = static_cast<std::uint64_t>(w1) + pad_[1] + (f >> 32);
        Store32(tag.data() + 4, static_cast<std::uint32_t>(f));
        f = static_cast<std::uint64_t>(w2) + pad_[2] + (f >> 32);
        Store32(tag.data() + 8, static_cast<std::uint32_t>(f));
        f = static_cast<std::uint64_t>(w3) + pad_[3] + (f >> 32);
        Store32(tag.data() + 12, static_cast<std::uint32_t>(f));
        return tag;
    }

private:
    // Absorbs the full blocks and returns what is left (fewer than 16 bytes).
    std::span<const std::uint8_t> FullBlocks(std::span<const std::uint8_t> data) noexcept {
        while (data.size() >= 16) {
            Block(data.data(), 1u << 24);
            data = data.subspan(16);
        }
        return data;
    }

    // Computes h = (h + block) * r modulo p, leaving the limbs only partly reduced. highBit is 1
    // << 24 for a full block: the top limb starts at bit 104, so this sets bit 128.
    void Block(const std::uint8_t* m, std::uint32_t highBit) noexcept {
        const std::uint32_t r0 = r_[0], r1 = r_[1], r2 = r_[2], r3 = r_[3], r4 = r_[4];
        // Limb products that reach 2^130 wrap round times 5. For example h1 * r4 has weight 2^(26
        // + 104) = 2^130, so it enters d0 as h1 * s4.
        const std::uint32_t s1 = r1 * 5, s2 = r2 * 5, s3 = r3 * 5, s4 = r4 * 5;
        std::uint32_t h0 = h_[0] + (Load32(m + 0) & 0x3ffffff);
        // The loads overlap to reach each limb's first bit: byte 3 starts at bit 24, and a shift
        // by 2 leads to bit 26.
        std::uint32_t h1 = h_[1] + ((Load32(m + 3) >> 2) & 0x3ffffff);
        std::uint32_t h2 = h_[2] + ((Load32(m + 6) >> 4) & 0x3ffffff);
        std::uint32_t h3 = h_[3] + ((Load32(m + 9) >> 6) & 0x3ffffff);
        std::uint32_t h4 = h_[4] + ((Load32(m + 12) >> 8) | highBit);

        using U64 = std::uint64_t;
        U64 d0 = U64{h0} * r0 + U64{h1} * s4 + U64{h2} * s3 + U64{h3} * s2 + U64{h4} * s1;
        U64 d1 = U64{h0} * r1 + U64{h1} * r0 + U64{h2} * s4 + U64{h3} * s3 + U64{h4} * s2;
        U64 d2 = U64{h0} * r2 + U64{h1} * r1 + U64{h2} * r0 + U64{h3} * s4 + U64{h4} * s3;
        U64 d3 = U64{h0} * r3 + U64{h1} * r2 + U64{h2} * r1 + U64{h3} * r0 + U64{h4} * s4;
        U64 d4 = U64{h0} * r4 + U64{h1} * r3 + U64{h2} * r2 + U64{h3} * r1 + U64{h4} * r0;

        d1 += d0 >> 26;
        h0 = static_cast<std::uint32_t>(d0) & 0x3ffffff;
        d2 += d1 >> 26;
        h1 = static_cast<std::uint32_t>(d1) & 0x3ffffff;
        d3 += d2 >> 26;
        h2 = static_cast<std::uint32_t>(d2) & 0x3ffffff;
        d4 += d3 >> 26;
        h3 = static_cast<std::uint32_t>(d3) & 0x3ffffff;
        const std::uint32_t c = static_cast<std::uint32_t>(d4 >> 26);
        h4 = static_cast<std::uint32_t>(d4) & 0x3ffffff;
        h0 += c * 5;
        // The carry stops here, so h1 may slightly exceed 26 bits. The 64-bit products have room
        // for that, and Finish starts its own carry pass at h1.
        h1 += h0 >> 26;
        h0 &= 0x3ffffff;

        h_[0] = h0;
        h_[1] = h1;
        h_[2] = h2;
        h_[3] = h3;
        h_[4] = h4;
    }

    // Limb i of r_ and h_ has weight 2^(26 * i); h_ is the running sum that passes from block to
    // block.
    std::uint32_t r_[5] = {};
    std::uint32_t h_[5] = {};
    std::uint32_t pad_[4] = {};
};

Poly1305Tag AeadTag(const ChaChaKey& key, const ChaChaNonce& nonce, std::span<const std::uint8_t> aad,
                    std::span<const std::uint8_t> ciphertext) {
    // Counter 0 is reserved for this key; only the first 32 of the 64 bytes are used.
    const auto block0 = ChaCha20Block(key, 0, nonce);
    Poly1305Key macKey;
    std::copy_n(block0.begin(), macKey.size(), macKey.begin());
    Poly1305State mac(macKey);
    mac.UpdateZeroPadded(aad);
    mac.UpdateZeroPadded(ciphertext);
    // Both lengths go in as 64-bit little-endian numbers, so that zero padding cannot be mistaken
    // for data. The widening comes before the shift because size_t may have only 32 bits.
    std::uint8_t lengths[16];
    for (int i = 0; i < 8; ++i) {
        lengths[i] = static_cast<std::uint8_t>(static_cast<std::uint64_t>(aad.size()) >> (8 * i));
        lengths[8 + i] = static_cast<std::uint8_t>(static_cast<std::uint64_t>(ciphertext.size()) >> (8 * i));
    }
    mac.UpdateZeroPadded(lengths);
    return mac.Finish();
}

}  // namespace

std::array<std::uint8_t, 64> ChaCha20Block(const ChaChaKey& key, std::uint32_t counter, const ChaChaNonce& nonce) {
    // State layout: four constant words, eight key words, the block counter, then three nonce
    // words.
    std::uint32_t state[16] = {0x61707865, 0x3320646e, 0x79622d32, 0x6b206574};
    for (int i = 0; i < 8; ++i) state[4 + i] = Load32(key.data() + 4 * i);
    state[12] = counter;
    for (int i = 0; i < 3; ++i) state[13 + i] = Load32(nonce.data() + 4 * i);

    std::uint32_t x[16];
    std::copy(std::begin(state), std::end(state), x);
    // Each pass is two rounds, the first four calls on the columns and the last four on the
    // diagonals, which makes 20 rounds.
    for (int round = 0; round < 10; ++round) {
        QuarterRound(x[0], x[4], x[8], x[12]);
        QuarterRound(x[1], x[5], x[9], x[13]);
        QuarterRound(x[2], x[6], x[10], x[14]);
        QuarterRound(x[3], x[7], x[11], x[15]);
        QuarterRound(x[0], x[5], x[10], x[15]);
        QuarterRound(x[1], x[6], x[11], x[12]);
        QuarterRound(x[2], x[7], x[8], x[13]);
        QuarterRound(x[3], x[4], x[9], x[14]);
    }
    std::array<std::uint8_t, 64> block{};
    // Adding the starting state keeps the rounds from simply being run backwards to recover the
    // key.
    for (int i = 0; i < 16; ++i) Store32(block.data() + 4 * i, x[i] + state[i]);
    return block;
}

// Enciphering and deciphering are the same operation. The unused end of a last partial block is
// thrown away, so data split over several calls must be cut at multiples of 64 bytes, with the
// counter advanced to match.
void ChaCha20Xor(const ChaChaKey& key, std::uint32_t counter, const ChaChaNonce& nonce,
                 std::span<const std::uint8_t> input, std::span<std::uint8_t> output) {
    assert(output.size() >= input.size());
    std::size_t done = 0;
    while (done < input.size()) {
        const auto stream = ChaCha20Block(key, counter++, nonce);
        const std::size_t n = std::min<std::size_t>(stream.size(), input.size() - done);
        for (std::size_t i = 0; i < n; ++i) output[done + i] = input[done + i] ^ stream[i];
        done += n;
    }
}

Poly1305Tag Poly1305(const Poly1305Key& key, std::span<const std::uint8_t> message) {
    Poly1305State mac(key);
    mac.UpdateMessage(message);
    return mac.Finish();
}

Poly1305Tag AeadSeal(const ChaChaKey& key, const ChaChaNonce& nonce, std::span<const std::uint8_t> aad,
                     std::span<const std::uint8_t> plaintext, std::span<std::uint8_t> ciphertext) {
    ChaCha20Xor(key, 1, nonce, plaintext, ciphertext);
    // The ciphertext buffer may be longer than the plaintext; only the part just written is
    // authenticated.
    return AeadTag(key, nonce, aad, ciphertext.first(plaintext.size()));
}

bool AeadOpen(const ChaChaKey& key, const ChaChaNonce& nonce, std::span<const std::uint8_t> aad,
              std::span<const std::uint8_t> ciphertext, const Poly1305Tag& tag, std::span<std::uint8_t> plaintext) {
    const Poly1305Tag expected = AeadTag(key, nonce, aad, ciphertext);
    std::uint8_t difference = 0;
    // Collects the differences of all 16 bytes without stopping early, so the time taken does not
    // tell where the first mismatch lies.
    for (std::size_t i = 0; i < tag.size(); ++i) difference |= static_cast<std::uint8_t>(expected[i] ^ tag[i]);
    if (difference != 0) return false;
    ChaCha20Xor(key, 1, nonce, ciphertext, plaintext);
    return true;
}

}  // namespace lx::utilities
