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

TEST(ProgramImports, LibrariesUsedOnlyOnDemandAreNotImported) {
    std::ifstream file(LX_PROGRAM_EXE, std::ios::binary);
    ASSERT_TRUE(file) << LX_PROGRAM_EXE;
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const PeImage image(bytes, PeLayout::File);
    ASSERT_TRUE(image.IsValid());
    std::vector<std::string> modules;
    for (const PeImportModule& module : ReadImports(image)) modules.push_back(Lower(module.moduleName));
    // The read itself works: the program cannot run without these.
    EXPECT_NE(std::find(modules.begin(), modules.end(), "user32.dll"), modules.end());
    EXPECT_NE(std::find(modules.begin(), modules.end(), "kernel32.dll"), modules.end());
    for (const char* onDemand : {"shell32.dll", "oleacc.dll"})
        EXPECT_EQ(std::find(modules.begin(), modules.end(), onDemand), modules.end()) << onDemand;
}

}  // namespace
}  // namespace lx
