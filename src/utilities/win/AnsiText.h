#pragma once
// Conversions between UTF-8 and the system's ANSI code page that refuse what cannot be converted exactly.

#include <optional>
#include <string>
#include <string_view>

namespace lx::utilities {

// The UTF-8 text in the ANSI code page; nothing when a character has no exact form there (no best-fit
// substitutes, no "?"), so a deciphered address is never silently changed.
std::optional<std::string> Utf8ToAnsi(std::string_view utf8);

}  // namespace lx::utilities
