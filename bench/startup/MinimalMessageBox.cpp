// The start-up peer: the least a Windows program can do to show a window, one MessageBoxW. Linked like the product
// (static runtime, same toolchain), so the ratio measures what the product adds on top of the process itself.

#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    MessageBoxW(nullptr, L"The program encountered an unknown error and closed.", L"Error", MB_OK | MB_ICONERROR);
    return 0;
}
