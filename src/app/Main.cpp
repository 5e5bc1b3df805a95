// Entry of the error-report program: unit initialisation, the single-instance rule, configuration, language and
// skin, the dialog and its message loop, and shutdown.

#include "app/ErrorUtils.h"
#include "app/SysConfigs.h"
#include "app/UnitInitialization.h"
#include "app/uError.h"
#include "controls/win/LxCommon.h"
#include "foundation/win/UniqueHandle.h"
#include "foundation/win/WideFileUtils.h"
#include "rtl/ExitProcs.h"
#include "ui/win/Application.h"

namespace {

constexpr wchar_t kMutexName[] = L"ZrErrorMutex";

int RunProgram() {
    using namespace lx;
    TKernelHandle mutex(CreateMutexW(nullptr, FALSE, kMutexName));
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        // Another copy is running: end at once, silently.
        return 0;
    }
    // This toolchain's runtime has no report of unfreed memory at shutdown; the sanitizer builds of the portable
    // code and the tests find leaks instead.

    SetToolWindowStyle();
    Application().SetMainFormOnTaskbar(true);

    int exitCode = 0;
    try {
        SysConfig = ConfigOpen(FindConfigFile(WideParamStr(1)));
        DebugOutput(u"ZrError: configuration \"" + SysConfig.FileName + u"\"");
        // A developer switch may export the language resources here and end the program (Halt).
        LoadLanguageFolder();
        ApplyDefaultLanguage(SysConfig);
        ApplyDefaultSkin(SysConfig);

        Application().Initialize();
        TfrmError* form = nullptr;
        Application().CreateForm(form);
        Application().Run();
    } catch (const TProgramHalt& halt) {
        exitCode = halt.ExitCode;
    } catch (...) {
        // An unexpected error (a damaged resource, an export file that cannot be created) is reported, then the
        // program ends.
        Application().HandleException(std::current_exception());
        exitCode = 1;
    }
    // The dialog and the application window go before the units they use finalise.
    DoneApplication();

    mutex.Reset();
    ConfigClose(SysConfig);
    return exitCode;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    lx::InitializeUnits();
    const int exitCode = RunProgram();
    // Exit procedures (the language manager) go before the units they use finalise.
    lx::RunExitProcs();
    lx::FinalizeUnits();
    return exitCode;
}
