#include "tests/e2e/E2eSupport.h"

namespace lx::e2e {

std::u16string ProgramPath() {
    return inspect::FromHostPath(LX_ZRERROR_EXE);
}

std::u16string ScreenshotPath(const std::u16string& name) {
    return inspect::FromHostPath(LX_SHOT_DIR) + u"\\" + name;
}

RunningProgram::RunningProgram(const std::u16string& parameters)
    : process_(inspect::Process::Start(ProgramPath(), parameters)) {
}

RunningProgram::~RunningProgram() {
    if (process_.Started() && !process_.WaitForExit(0)) process_.Kill();
}

HWND RunningProgram::WaitForWindow(DWORD timeoutMs) {
    return inspect::WaitForVisibleWindow(process_.Id(), timeoutMs);
}

}  // namespace lx::e2e
