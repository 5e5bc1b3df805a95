#pragma once
// NextToken: cuts the next delimited token out of a text, from a 1-based position that it advances.

#include <bitset>
#include <string>
#include <string_view>

namespace lx {

// A set of 8-bit character codes; characters of code 256 and above are never in it.
class TSysCharSet {
public:
    TSysCharSet() = default;
    // The set of the given characters (those below 256).
    explicit TSysCharSet(std::u16string_view characters);
    bool Contains(char16_t c) const { return c < 256 && bits_.test(c); }

private:
    std::bitset<256> bits_;
};

// Returns the characters from position up to the next delimiter (empty when a delimiter stands at position)
// and moves position past that delimiter, or returns the rest of the text and moves position past its end.
// A position beyond the end gives an empty token and stays; a position below 1 counts as 1. So consecutive
// delimiters give empty tokens and a delimiter at the end gives no trailing empty token: callers loop while
// position <= the text's length.
std::u16string NextToken(std::u16string_view text, int& position, const TSysCharSet& delimiters);

}  // namespace lx
