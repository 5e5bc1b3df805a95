#include "foundation/win/SystemLibrary.h"

#include <gtest/gtest.h>

#include <shellapi.h>

namespace lx {
namespace {

TEST(SystemLibrary, FindsExportsOfLoadedAndNotYetLoadedLibraries) {
    // kernel32 is loaded in every process: the same function the import table reaches.
    EXPECT_EQ(reinterpret_cast<void*>(SystemFunction<decltype(&GetTickCount)>(L"kernel32.dll", "GetTickCount")),
              reinterpret_cast<void*>(&GetTickCount));
    // This test imports nothing from the shell: the lookup loads it, and the function works.
    const auto extract = SystemFunction<decltype(&ExtractIconExW)>(L"shell32.dll", "ExtractIconExW");
    ASSERT_NE(extract, nullptr);
    EXPECT_NE(GetModuleHandleW(L"shell32.dll"), nullptr);
    wchar_t self[MAX_PATH];
    ASSERT_GT(GetModuleFileNameW(nullptr, self, MAX_PATH), 0u);
    EXPECT_EQ(extract(self, -1, nullptr, nullptr, 0), 0u);  // the test program has no icons
}

TEST(SystemLibrary, MissingLibraryOrExportGivesNull) {
    struct Case {
        const wchar_t* library;
        const char* name;
    };
    const Case cases[] = {
        {L"kernel32.dll", "NoSuchFunctionAnywhere"},
        {L"no-such-library-lx.dll", "GetTickCount"},
        {L"", "GetTickCount"},
        {nullptr, "GetTickCount"},
        {L"kernel32.dll", nullptr},
        // A bare name only: even a path that leads back into the system folder is refused.
        {L"..\\system32\\kernel32.dll", "GetTickCount"},
        {L"C:kernel32.dll", "GetTickCount"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SystemProcAddress(c.library, c.name), nullptr)
            << (c.library ? std::string(c.library, c.library + wcslen(c.library)) : "(null)") << " "
            << (c.name ? c.name : "(null)");
}

}  // namespace
}  // namespace lx
