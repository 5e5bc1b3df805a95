#pragma once
// Builds small PE images for tests: headers, one section with import descriptors, lookup and address tables,
// hint/name entries and module names, laid out as a file or as the loader maps it.

#include "hook/PeImage.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lx::test {

struct ImportSpec {
    std::string module;
    std::vector<std::string> functions;  // "#12" imports ordinal 12
};

struct BuiltPeImage {
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint32_t> entryRvas;  // every address-table entry, module by module
    std::uint32_t importDirectory = 0;
};

BuiltPeImage BuildPeImage(CodeMode mode, PeLayout layout, const std::vector<ImportSpec>& imports);

}  // namespace lx::test
