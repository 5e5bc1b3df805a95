#pragma once
// The library's key setting: "ZrUtilities.ini" beside the library, section [Cipher], value Key (64 hexadecimal
// digits). No file, or a file without that value, means the documented default key; a value that is not a key
// means no key at all, so that a mistyped key never silently falls back to the published one.

#include <cstddef>
#include <optional>
#include <string_view>

#include "utilities/ValueCipher.h"

namespace lx::utilities {

inline constexpr char kKeySettingFileName[] = "ZrUtilities.ini";
// Larger settings files are not read: the file holds one short value.
inline constexpr std::size_t kMaxKeySettingFileBytes = 64 * 1024;

// The key that a settings file's contents name; nothing when the Key value is present but not a key. Reads the
// usual ini forms: an optional UTF-8 or UTF-16LE byte-order mark, ";" comments, names in any case, blanks around
// names and values, a value in one pair of quotes.
std::optional<CipherKey> KeyFromSettingText(std::string_view fileBytes);

}  // namespace lx::utilities
