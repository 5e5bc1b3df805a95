#pragma once
// Where the library finds its key: the settings file beside the library's own module.

#include <optional>

#include "foundation/win/Win32.h"
#include "utilities/ValueCipher.h"

namespace lx::utilities {

// The key named by "ZrUtilities.ini" in the folder of module; the default key when that file does not exist;
// nothing when it exists but cannot be read, is too large or names no valid key.
std::optional<CipherKey> LoadConfiguredKey(HMODULE module);

}  // namespace lx::utilities
