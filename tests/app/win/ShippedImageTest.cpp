// What the program and the utilities library it loads at start cost before their first line runs: every imported
// library is loaded and initialised first, so one needed only on a click (the shell) or by a screen reader (oleacc)
// is looked up on first use instead; and a release image carries no symbols or debug sections, which Wine reads
// into memory with the rest of an image.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "hook/PeImage.h"

namespace lx {
namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

std::vector<std::uint8_t> ReadBinary(const char* path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::uint32_t U32At(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    std::uint32_t value = 0;
    if (offset + sizeof value <= bytes.size()) std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

// The program and the utilities library it loads during start-up.
class ShippedImage : public testing::TestWithParam<const char*> {};

TEST_P(ShippedImage, LibrariesUsedOnlyOnDemandAreNotImported) {
    const std::vector<std::uint8_t> bytes = ReadBinary(GetParam());
    const PeImage image(bytes, PeLayout::File);
    ASSERT_TRUE(image.IsValid()) << GetParam();
    std::vector<std::string> modules;
    for (const PeImportModule& module : ReadImports(image)) modules.push_back(Lower(module.moduleName));
    // The read itself works: neither runs without the kernel.
    EXPECT_NE(std::find(modules.begin(), modules.end(), "kernel32.dll"), modules.end());
    for (const char* onDemand : {"shell32.dll", "oleacc.dll"})
        EXPECT_EQ(std::find(modules.begin(), modules.end(), onDemand), modules.end()) << onDemand;
}

TEST_P(ShippedImage, ReleaseBuildCarriesNoSymbolsOrDebugSections) {
#ifdef NDEBUG
    const std::vector<std::uint8_t> bytes = ReadBinary(GetParam());
    const PeImage image(bytes, PeLayout::File);
    ASSERT_TRUE(image.IsValid()) << GetParam();
    // The COFF header follows the "PE\0\0" signature; its third and fourth fields place and count the symbols.
    const std::size_t coff = U32At(bytes, 0x3C) + 4;
    EXPECT_EQ(U32At(bytes, coff + 8), 0u) << "symbol table";
    EXPECT_EQ(U32At(bytes, coff + 12), 0u) << "symbols";
    // Only the relocations may be discardable; debug sections are too.
    constexpr std::uint32_t kDiscardable = 0x02000000;
    EXPECT_LE(std::count_if(image.Sections().begin(), image.Sections().end(),
                            [](const PeSection& s) { return (s.characteristics & kDiscardable) != 0; }),
              1);
#else
    GTEST_SKIP() << "debug build";
#endif
}

INSTANTIATE_TEST_SUITE_P(StartUp, ShippedImage, testing::Values(LX_PROGRAM_EXE, LX_UTILITIES_DLL));

}  // namespace
}  // namespace lx
