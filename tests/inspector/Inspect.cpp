/*
 * Starts another program and works with it from outside, through its process handles, its windows,
 * the mouse and the screen. A test can start a Process, wait for its window, look up a control
 * with FindChild, click it and then read pixels or save a PNG. WindowInfo trees are snapshots and
 * do not follow later changes. Mouse input and pixel reads use the real cursor and the visible
 * screen, so the target must not be covered, and the pauses give the other program time to react.
 */
#include "tests/inspector/Inspect.h"

#include "foundation/win/GdiPlus.h"

#include <memory>

#include "foundation/Format.h"
#include "foundation/Text.h"

namespace lx::inspect {

Process::Process(Process&& other) noexcept : info_(other.info_) {
    // The source gives up its handles, so that only one object closes them.
    other.info_ = {};
}

Process& Process::operator=(Process&& other) noexcept {
    // Without this test, assigning an object to itself would close its handles and then lose them.
    if (this != &other) {
        this->~Process();
        info_ = other.info_;
        other.info_ = {};
    }
    return *this;
}

// Closing the handles does not end the program; it runs on unless Kill was called.
Process::~Process() {
    if (info_.hThread) CloseHandle(info_.hThread);
    if (info_.hProcess) CloseHandle(info_.hProcess);
}

Process Process::Start(const std::u16string& exe, const std::u16string& parameters, const std::u16string& workingDir) {
    Process process;
    // The quotes keep a path with spaces together. The command line is a local string because
    // CreateProcessW may write into its buffer.
    std::u16string commandLine = u"\"" + exe + u"\"";
    if (!parameters.empty()) commandLine += u" " + parameters;
    std::u16string directory = workingDir;
    if (directory.empty()) {
        const auto slash = exe.find_last_of(u'\\');
        if (slash != std::u16string::npos) directory = exe.substr(0, slash);
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (!CreateProcessW(W(exe), W(commandLine.data()), nullptr, nullptr, FALSE, 0, nullptr,
                        directory.empty() ? nullptr : W(directory), &startup, &process.info_)) {
        process.info_ = {};
    }
    return process;
}

// False means either that the time ran out or that the process was never started.
bool Process::WaitForExit(DWORD timeoutMs) const {
    return info_.hProcess && WaitForSingleObject(info_.hProcess, timeoutMs) == WAIT_OBJECT_0;
}

DWORD Process::ExitCode() const {
    // Also the answer for a process that is still running, so wait for the exit before relying on
    // the code.
    DWORD code = STILL_ACTIVE;
    if (info_.hProcess) GetExitCodeProcess(info_.hProcess, &code);
    return code;
}

void Process::Kill() const {
    if (info_.hProcess) {
        TerminateProcess(info_.hProcess, 1);
        // TerminateProcess only begins the termination. The wait lets the process be gone, and its
        // files released, when Kill returns, unless that takes longer than five seconds.
        WaitForSingleObject(info_.hProcess, 5000);
    }
}

namespace {

// GetClientRect is relative to the window, so its origin is moved to the screen. A client area of
// 200 by 100 whose corner is at (50, 80) gives (50, 80, 250, 180).
RECT ClientOnScreen(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    POINT topLeft{client.left, client.top};
    ClientToScreen(window, &topLeft);
    return RECT{topLeft.x, topLeft.y, topLeft.x + client.right - client.left, topLeft.y + client.bottom - client.top};
}

BOOL CALLBACK CollectChild(HWND child, LPARAM param) {
    auto* parent = reinterpret_cast<WindowInfo*>(param);
    // EnumChildWindows visits every descendant; keep only direct children here, Describe recurses.
    if (GetParent(child) == parent->Handle) parent->Children.push_back(Describe(child));
    // TRUE keeps the enumeration going; FALSE would end it at this window.
    return TRUE;
}

// Passed through the LPARAM of EnumWindows: processId goes in and the matching windows come out.
struct TopLevelSearch {
    DWORD processId;
    std::vector<HWND> windows;
};

BOOL CALLBACK CollectTopLevel(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<TopLevelSearch*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search->processId) search->windows.push_back(window);
    return TRUE;
}

}  // namespace

// Builds the whole tree below the window, as CollectChild calls back into this function for each
// direct child. The text is fetched by messages because GetWindowText does not read controls of
// another process. A window that does not answer ends up with an empty text instead of blocking
// the caller for good.
WindowInfo Describe(HWND window) {
    WindowInfo info;
    info.Handle = window;
    wchar_t buffer[1024];
    info.ClassName = U(buffer, static_cast<std::size_t>(GetClassNameW(window, buffer, 1024)));
    // SendMessageTimeoutW returns whether the call succeeded; the message's own result comes back in its last
    // argument.
    DWORD_PTR length = 0;
    SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length);
    // WM_GETTEXT counts the terminator in the buffer size but not in its result. A text of 4
    // characters needs a buffer of 5 and is cut back to the 4 reported as copied.
    std::u16string text(static_cast<std::size_t>(length) + 1, u'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG, 2000,
                        &copied);
    text.resize(static_cast<std::size_t>(copied));
    info.Text = text;
    GetWindowRect(window, &info.WindowRect);
    info.ClientRect = ClientOnScreen(window);
    info.Visible = IsWindowVisible(window) != FALSE;
    EnumChildWindows(window, CollectChild, reinterpret_cast<LPARAM>(&info));
    return info;
}

std::vector<WindowInfo> TopLevelWindows(DWORD processId) {
    TopLevelSearch search{processId, {}};
    EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&search));
    std::vector<WindowInfo> result;
    for (HWND window : search.windows) result.push_back(Describe(window));
    return result;
}

// Looks at least once, even with a timeout of 0, and gives nullptr if no visible window of the
// process turns up in time.
HWND WaitForVisibleWindow(DWORD processId, DWORD timeoutMs) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    do {
        TopLevelSearch search{processId, {}};
        EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&search));
        for (HWND window : search.windows)
            if (IsWindowVisible(window)) return window;
        Sleep(50);
    } while (GetTickCount64() < deadline);
    return nullptr;
}

// Searches breadth first, taking candidates from the front and adding their children at the back,
// so a direct child is found before a deeper match. An empty class name or text matches anything,
// and the parent itself is not a candidate. The pointers stay valid because info is not changed
// while they are in use.
HWND FindChild(HWND parent, const std::u16string& className, const std::u16string& text) {
    const WindowInfo info = Describe(parent);
    std::vector<const WindowInfo*> pending;
    for (const auto& child : info.Children) pending.push_back(&child);
    while (!pending.empty()) {
        const WindowInfo* candidate = pending.front();
        pending.erase(pending.begin());
        if ((className.empty() || candidate->ClassName == className) && (text.empty() || candidate->Text == text))
            return candidate->Handle;
        for (const auto& child : candidate->Children) pending.push_back(&child);
    }
    return nullptr;
}

namespace {

// Absolute mouse positions run from 0 to 65535 across the primary screen, whatever its resolution.
// Half the width is added to round the result: on a screen 1920 wide, x = 0 gives 0 and x = 1919
// gives 65535.
void SendMouse(DWORD flags, POINT screen) {
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = static_cast<LONG>((screen.x * 65535LL + width / 2) / (width - 1));
    input.mi.dy = static_cast<LONG>((screen.y * 65535LL + height / 2) / (height - 1));
    input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &input, sizeof input);
}

}  // namespace

void MoveMouse(HWND window, POINT clientPoint) {
    ClientToScreen(window, &clientPoint);
    SendMouse(MOUSEEVENTF_MOVE, clientPoint);
    Settle(100);
}

void ClickAt(HWND window, POINT clientPoint) {
    ClientToScreen(window, &clientPoint);
    // The move must come first: the button events carry no MOUSEEVENTF_MOVE and take effect where
    // the cursor already is.
    SendMouse(MOUSEEVENTF_MOVE, clientPoint);
    Settle(100);
    SendMouse(MOUSEEVENTF_LEFTDOWN, clientPoint);
    Settle(50);
    SendMouse(MOUSEEVENTF_LEFTUP, clientPoint);
    Settle(200);
}

// Leaves the button down, for the whole system, until ReleaseMouse is called.
void PressMouse(HWND window, POINT clientPoint) {
    ClientToScreen(window, &clientPoint);
    SendMouse(MOUSEEVENTF_MOVE, clientPoint);
    Settle(100);
    SendMouse(MOUSEEVENTF_LEFTDOWN, clientPoint);
    Settle(200);
}

void ReleaseMouse(HWND window, POINT clientPoint) {
    ClientToScreen(window, &clientPoint);
    SendMouse(MOUSEEVENTF_LEFTUP, clientPoint);
    Settle(200);
}

// Right and bottom are exclusive, so adding 1 selects a single pixel. CLR_INVALID means that
// nothing could be captured.
COLORREF ScreenPixel(POINT screenPoint) {
    const std::vector<COLORREF> pixels = ScreenPixels({screenPoint.x, screenPoint.y, screenPoint.x + 1, screenPoint.y + 1});
    return pixels.empty() ? CLR_INVALID : pixels.front();
}

// The result runs row by row from the top, so the pixel at (x, y) within the rectangle is at index
// y * width + x. It is empty for an empty rectangle or if the bitmap cannot be created.
std::vector<COLORREF> ScreenPixels(const RECT& screenRect) {
    const int width = screenRect.right - screenRect.left;
    const int height = screenRect.bottom - screenRect.top;
    if (width <= 0 || height <= 0) return {};
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    // The negative height makes the bitmap top-down; with a positive one the first row in memory
    // would be the lowest.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    std::vector<COLORREF> pixels;
    if (bitmap) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, width, height, screen, screenRect.left, screenRect.top, SRCCOPY);
        // GDI may batch its calls, so the copy has to be finished before the bits are read
        // directly.
        GdiFlush();
        const auto* bgra = static_cast<const std::uint32_t*>(bits);
        pixels.reserve(static_cast<size_t>(width) * height);
        // The bitmap holds 0x00RRGGBB but a COLORREF is 0x00BBGGRR, so 0x00FF8000 becomes
        // 0x000080FF.
        for (int i = 0; i < width * height; ++i)
            pixels.push_back(RGB((bgra[i] >> 16) & 0xFF, (bgra[i] >> 8) & 0xFF, bgra[i] & 0xFF));
        // A bitmap cannot be deleted properly while it is selected into a device context.
        SelectObject(memory, old);
        DeleteObject(bitmap);
    }
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}

void DragMouse(HWND window, POINT fromClient, POINT toClient) {
    // Both points are converted before the button goes down, so a window that moves with the drag
    // does not shift the target.
    ClientToScreen(window, &fromClient);
    ClientToScreen(window, &toClient);
    SendMouse(MOUSEEVENTF_MOVE, fromClient);
    Settle(100);
    SendMouse(MOUSEEVENTF_LEFTDOWN, fromClient);
    Settle(50);
    SendMouse(MOUSEEVENTF_MOVE, toClient);
    Settle(50);
    SendMouse(MOUSEEVENTF_LEFTUP, toClient);
}

void Click(HWND control) {
    RECT client{};
    GetClientRect(control, &client);
    ClickAt(control, POINT{(client.right - client.left) / 2, (client.bottom - client.top) / 2});
}

void Close(HWND window) {
    // Posted, so the call returns before the window has reacted, and the window may still refuse
    // to close.
    PostMessageW(window, WM_CLOSE, 0, 0);
}

void Settle(DWORD milliseconds) {
    Sleep(milliseconds);
}

namespace {

// GDI+ for the one job of writing PNG files; started once per process.
bool StartGdiPlus() {
    // The initialiser runs once, so a failed start is remembered and not tried again.
    static const bool started = [] {
        ULONG_PTR token = 0;
        Gdiplus::GdiplusStartupInput input;
        return Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok;
    }();
    return started;
}

// The caller keeps the bitmap. GDI+ makes an image of its own from it, which is disposed of
// whether or not the file could be written.
bool SavePng(HBITMAP bitmap, const std::u16string& path) {
    if (!StartGdiPlus()) return false;
    // {557CF406-1A04-11D3-9A73-0000F81EF32E}: the PNG encoder.
    static const CLSID kPngEncoder = {0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
    Gdiplus::GpBitmap* image = nullptr;
    if (Gdiplus::DllExports::GdipCreateBitmapFromHBITMAP(bitmap, nullptr, &image) != Gdiplus::Ok) return false;
    const bool saved = Gdiplus::DllExports::GdipSaveImageToFile(image, W(path), &kPngEncoder, nullptr) == Gdiplus::Ok;
    Gdiplus::DllExports::GdipDisposeImage(image);
    return saved;
}

}  // namespace

bool SaveWindowImage(HWND window, const std::u16string& pngPath) {
    RECT rect{};
    if (!GetWindowRect(window, &rect)) return false;
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0) return false;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    // What the screen shows is what a person sees: the window's own frame, any shape and whatever covers it.
    BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
    // The bitmap leaves the device context before GDI+ reads it and before it is deleted.
    SelectObject(memory, old);
    const bool saved = SavePng(bitmap, pngPath);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return saved;
}

bool SaveBitmapImage(HBITMAP bitmap, const std::u16string& pngPath) {
    return SavePng(bitmap, pngPath);
}

// Turns an absolute path with forward slashes into one on drive Z, so /tmp/a.png becomes
// Z:\tmp\a.png. Any other path is only converted to UTF-16.
std::u16string FromHostPath(const std::string& path) {
    std::u16string out = Utf8ToUtf16(path);
    if (out.empty() || out[0] != u'/') return out;
    for (auto& c : out)
        if (c == u'/') c = u'\\';
    return u"Z:" + out;
}

// Writes one line per window and indents children by two more spaces per level. Rectangles are
// printed as left, top, width and height, so edges at 10, 20, 110 and 70 appear as (10,20,100,50).
// The client area is in screen coordinates too.
std::u16string ToText(const WindowInfo& info, int indent) {
    const RECT& w = info.WindowRect;
    const RECT& c = info.ClientRect;
    std::u16string text = std::u16string(static_cast<std::size_t>(indent) * 2, u' ');
    text += Format(
        u"%x %s \"%s\" window=(%d,%d,%d,%d) client=(%d,%d,%d,%d) %s\n",
        {reinterpret_cast<std::uintptr_t>(info.Handle), info.ClassName, info.Text, w.left, w.top, w.right - w.left,
         w.bottom - w.top, c.left, c.top, c.right - c.left, c.bottom - c.top, info.Visible ? u"visible" : u"hidden"});
    for (const auto& child : info.Children) text += ToText(child, indent + 1);
    return text;
}

}  // namespace lx::inspect
