// The error-report program loads at start only the libraries the dialog needs to appear: every imported library is
// loaded and initialised before the program's first line, so one needed only on a click (the shell) or by a
// screen reader (oleacc) costs every start time and memory. Such libraries are looked up on first use.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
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

// The program and the utilities library it loads during start-up.
class ProgramImports : public testing::TestWithParam<const char*> {};

TEST_P(ProgramImports, LibrariesUsedOnlyOnDemandAreNotImported) {
    std::ifstream file(GetParam(), std::ios::binary);
    ASSERT_TRUE(file) << GetParam();
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const PeImage image(bytes, PeLayout::File);
    ASSERT_TRUE(image.IsValid());
    std::vector<std::string> modules;
    for (const PeImportModule& module : ReadImports(image)) modules.push_back(Lower(module.moduleName));
    // The read itself works: neither runs without the kernel.
    EXPECT_NE(std::find(modules.begin(), modules.end(), "kernel32.dll"), modules.end());
    for (const char* onDemand : {"shell32.dll", "oleacc.dll"})
        EXPECT_EQ(std::find(modules.begin(), modules.end(), onDemand), modules.end()) << onDemand;
}

INSTANTIATE_TEST_SUITE_P(StartUp, ProgramImports, testing::Values(LX_PROGRAM_EXE, LX_UTILITIES_DLL));

}  // namespace
}  // namespace lx
