// Entry of the error-report program: unit initialisation, the single-instance rule, configuration, language and
// skin, the dialog and its message loop, and shutdown.

#include "app/ErrorUtils.h"
#include "app/SysConfigs.h"
#include "app/UnitInitialization.h"
#include "foundation/win/WideFileUtils.h"
#include "rtl/ExitProcs.h"

namespace {

constexpr wchar_t kMutexName[] = L"ZrErrorMutex";

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// A plain main window until the error dialog and the application object of the class library take its place.
HWND CreateMainWindow(HINSTANCE instance) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = MainWindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"TfrmError";
    RegisterClassExW(&windowClass);
    return CreateWindowExW(0, L"TfrmError", L"Error", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 439,
                           274, 463, 207, nullptr, nullptr, instance, nullptr);
}

void RunMessageLoop() {
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

int RunProgram(HINSTANCE instance, int showCommand) {
    using namespace lx;
    HANDLE mutex = CreateMutexW(nullptr, FALSE, kMutexName);
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        // Another copy is running: end at once, silently.
        if (mutex) CloseHandle(mutex);
        return 0;
    }
    // This toolchain's runtime has no report of unfreed memory at shutdown; the sanitizer builds of the portable
    // code and the tests find leaks instead.

    SysConfig = ConfigOpen(FindConfigFile(WideParamStr(1)));
    DebugOutput(u"ZrError: configuration \"" + SysConfig.FileName + u"\"");
    LoadLanguageFolder();
    ApplyDefaultLanguage();
    ApplyDefaultSkin();

    HWND window = CreateMainWindow(instance);
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    RunMessageLoop();

    if (mutex) CloseHandle(mutex);
    ConfigClose(SysConfig);
    return 0;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    lx::InitializeUnits();
    const int exitCode = RunProgram(instance, showCommand);
    // Exit procedures (the language manager) go before the units they use finalise.
    lx::RunExitProcs();
    lx::FinalizeUnits();
    return exitCode;
}
