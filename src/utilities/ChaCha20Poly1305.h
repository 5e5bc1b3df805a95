#pragma once
// The ChaCha20-Poly1305 authenticated cipher (IETF form: 96-bit nonce, 32-bit block counter), in portable C++.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace lx::utilities {

using ChaChaKey = std::array<std::uint8_t, 32>;
using ChaChaNonce = std::array<std::uint8_t, 12>;
using Poly1305Key = std::array<std::uint8_t, 32>;
using Poly1305Tag = std::array<std::uint8_t, 16>;

// One 64-byte key-stream block.
std::array<std::uint8_t, 64> ChaCha20Block(const ChaChaKey& key, std::uint32_t counter, const ChaChaNonce& nonce);

// XORs data with the key stream that starts at block `counter`; output may be the same memory as input.
void ChaCha20Xor(const ChaChaKey& key, std::uint32_t counter, const ChaChaNonce& nonce,
                 std::span<const std::uint8_t> input, std::span<std::uint8_t> output);

// The one-time authenticator of a message under a key that must never be used twice.
Poly1305Tag Poly1305(const Poly1305Key& key, std::span<const std::uint8_t> message);

// Enciphers plaintext into ciphertext (same length) and returns the tag over aad and ciphertext.
Poly1305Tag AeadSeal(const ChaChaKey& key, const ChaChaNonce& nonce, std::span<const std::uint8_t> aad,
                     std::span<const std::uint8_t> plaintext, std::span<std::uint8_t> ciphertext);

// Checks the tag (in constant time) and only then deciphers; false, with plaintext untouched, when it fails.
bool AeadOpen(const ChaChaKey& key, const ChaChaNonce& nonce, std::span<const std::uint8_t> aad,
              std::span<const std::uint8_t> ciphertext, const Poly1305Tag& tag, std::span<std::uint8_t> plaintext);

}  // namespace lx::utilities
