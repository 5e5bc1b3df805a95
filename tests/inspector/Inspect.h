#pragma once
// Looks at and drives another process's windows, for end-to-end tests of the real executable: lists windows
// and child controls, clicks, closes, and saves what a window looks like on the screen as a PNG file.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/win/Win32.h"

namespace lx::inspect {

struct WindowInfo {
    HWND Handle = nullptr;
    std::u16string ClassName;
    std::u16string Text;
    RECT WindowRect{};  // screen coordinates
    RECT ClientRect{};  // screen coordinates
    bool Visible = false;
    std::vector<WindowInfo> Children;
};

// A started process; the handles are closed when it goes.
class Process {
public:
    Process() = default;
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    Process(Process&& other) noexcept;
    Process& operator=(Process&& other) noexcept;
    ~Process();

    // Starts exe with the given parameter text (already quoted as needed) in workingDir (empty: exe's folder).
    static Process Start(const std::u16string& exe, const std::u16string& parameters,
                         const std::u16string& workingDir = {});

    bool Started() const { return info_.hProcess != nullptr; }
    DWORD Id() const { return info_.dwProcessId; }
    // Waits for the end of the process; false on timeout.
    bool WaitForExit(DWORD timeoutMs) const;
    // The exit code, or STILL_ACTIVE while it runs.
    DWORD ExitCode() const;
    void Kill() const;

private:
    PROCESS_INFORMATION info_{};
};

// Top-level windows of a process, each with its child controls.
std::vector<WindowInfo> TopLevelWindows(DWORD processId);
// Waits until the process has a visible top-level window and returns it; null on timeout.
HWND WaitForVisibleWindow(DWORD processId, DWORD timeoutMs);
// Describes one window and its children.
WindowInfo Describe(HWND window);
// The first child (at any depth) of the given class and text; either may be empty to match any.
HWND FindChild(HWND parent, const std::u16string& className, const std::u16string& text);

// Moves the real mouse pointer to a point given in the window's client coordinates.
void MoveMouse(HWND window, POINT clientPoint);
// Clicks with the real mouse at a point in client coordinates: move there, press, release.
void ClickAt(HWND window, POINT clientPoint);
// Drags with the real mouse from one point to another, both in the window's client coordinates: move, press,
// move, release. The input is queued without waiting for it to be handled, so the caller's own message loop
// (or a modal loop it runs into) takes it.
void DragMouse(HWND window, POINT fromClient, POINT toClient);
// Presses or releases the left button of the real mouse at a point in client coordinates (moving there first), for
// a look at what a held press shows.
void PressMouse(HWND window, POINT clientPoint);
void ReleaseMouse(HWND window, POINT clientPoint);
// The colour the screen shows at a point (screen coordinates).
COLORREF ScreenPixel(POINT screenPoint);
// The colours the screen shows in a rectangle (screen coordinates), row by row, in one capture.
std::vector<COLORREF> ScreenPixels(const RECT& screenRect);
// Clicks the middle of a window (usually a control).
void Click(HWND control);
// Asks a window to close (WM_CLOSE).
void Close(HWND window);
// Lets pending input and painting settle.
void Settle(DWORD milliseconds = 300);

// Saves the window as seen on the screen (frame included) to a PNG file.
bool SaveWindowImage(HWND window, const std::u16string& pngPath);
// Saves a bitmap (not selected into a DC) to a PNG file.
bool SaveBitmapImage(HBITMAP bitmap, const std::u16string& pngPath);

// "Z:\..." form of a Unix path, as Wine maps it; other paths are returned unchanged.
std::u16string FromHostPath(const std::string& path);

// A multi-line description for logs and the command-line tool.
std::u16string ToText(const WindowInfo& info, int indent = 0);

}  // namespace lx::inspect
