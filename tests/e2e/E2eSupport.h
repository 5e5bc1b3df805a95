#pragma once
// Shared pieces of the end-to-end tests: where the program is, and a running copy of it that is always ended.

#include <string>

#include "tests/inspector/Inspect.h"

namespace lx::e2e {

// The program under test, as a Windows path.
std::u16string ProgramPath();
// A file in the screenshot folder of the build tree, as a Windows path.
std::u16string ScreenshotPath(const std::u16string& name);

// A copy of the program that is killed at the end of the test if it still runs.
class RunningProgram {
public:
    explicit RunningProgram(const std::u16string& parameters = {});
    ~RunningProgram();
    inspect::Process& Process() { return process_; }
    // The program's main window once visible; null when none appeared in time.
    HWND WaitForWindow(DWORD timeoutMs = 30000);

private:
    inspect::Process process_;
};

}  // namespace lx::e2e
