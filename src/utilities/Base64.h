#pragma once
// Base64 with the standard alphabet and "=" padding.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lx::utilities {

std::string Base64Encode(std::span<const std::uint8_t> data);

// Strict: only the alphabet, a length that is a multiple of 4, correct padding and zero unused bits are
// accepted, so that every byte sequence has exactly one text; anything else (blanks included) gives nothing.
std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text);

}  // namespace lx::utilities
