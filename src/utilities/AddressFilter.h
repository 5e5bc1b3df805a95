#pragma once
// Which addresses the library hands to the shell: web pages and mail addresses, nothing that could name a
// program, a file or a command.

#include <cstddef>
#include <string_view>

namespace lx::utilities {

// Longer addresses are refused; browsers do not take more.
inline constexpr std::size_t kMaxAddressLength = 2083;

// True for "http://host...", "https://host..." and "mailto:..." (scheme in any case) written only with characters
// that a well-formed address may hold: no blanks or control characters, none of  " < > \ ^ ` { | }, and valid
// UTF-16. Everything else (paths, other schemes, commands, empty hosts) is false.
bool IsOpenableAddress(std::u16string_view address) noexcept;

}  // namespace lx::utilities
