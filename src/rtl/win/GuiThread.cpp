#include "rtl/win/GuiThread.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <vector>

#include "rtl/ApplicationExceptionHandler.h"
#include "rtl/win/Synchronize.h"

namespace lx {

struct detail::TGuiThreadHandler {
    std::function<void()> handler;
    bool registered = true;
};

namespace {

constexpr wchar_t kWindowClass[] = L"LxGuiThreadWindow";

// Read by any thread, written once on the GUI thread. The window is never destroyed: workers may post to it
// while the process ends, and the system removes it with its thread.
std::atomic<HWND> gWindow{nullptr};

// Used on the GUI thread only. Never destroyed: a hook may end with the process, after static objects.
std::vector<std::shared_ptr<detail::TGuiThreadHandler>>& Hooks() {
    static auto* hooks = new std::vector<std::shared_ptr<detail::TGuiThreadHandler>>;
    return *hooks;
}

void RunHooks() {
    CheckSynchronize();
    // A copy: a handler may add or remove hooks, its own among them, while it runs.
    const std::vector<std::shared_ptr<detail::TGuiThreadHandler>> hooks = Hooks();
    for (const auto& entry : hooks) {
        if (!entry->registered) continue;
        try {
            entry->handler();
        } catch (...) {
            ApplicationHandleException(std::current_exception());
        }
    }
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != kGuiThreadMessage) return DefWindowProcW(window, message, wParam, lParam);
    RunHooks();
    return 0;
}

}  // namespace

HWND GuiThreadWindow() {
    if (HWND window = gWindow.load()) return window;
    if (GetCurrentThreadId() != MainThreadId()) return nullptr;
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kWindowClass;
    RegisterClassExW(&windowClass);
    // A message-only window: never shown, never enumerated, it only receives what is posted to it.
    HWND window =
        CreateWindowExW(0, kWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, windowClass.hInstance, nullptr);
    gWindow = window;
    return window;
}

bool PostToGuiThread() {
    HWND window = gWindow.load();
    return window && PostMessageW(window, kGuiThreadMessage, 0, 0);
}

TGuiThreadHook::TGuiThreadHook(std::function<void()> handler) : entry_(std::make_shared<detail::TGuiThreadHandler>()) {
    entry_->handler = std::move(handler);
    GuiThreadWindow();
    Hooks().push_back(entry_);
}

TGuiThreadHook::~TGuiThreadHook() {
    entry_->registered = false;
    std::erase(Hooks(), entry_);
}

}  // namespace lx
