// Entry of the error-report program: unit initialisation, the single-instance rule and the message loop.

#include "foundation/win/WideFileUtils.h"

namespace {

constexpr wchar_t kMutexName[] = L"ZrErrorMutex";

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// The main window of this stage of the program: a plain window until the error dialog takes its place.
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

int RunMessageLoop() {
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    lx::InitWideFileUtils();

    HANDLE mutex = CreateMutexW(nullptr, FALSE, kMutexName);
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        // Another copy is running: end at once, silently.
        if (mutex) CloseHandle(mutex);
        return 0;
    }

    HWND window = CreateMainWindow(instance);
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    RunMessageLoop();

    if (mutex) CloseHandle(mutex);
    return 0;
}
