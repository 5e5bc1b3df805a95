#pragma once
// The one way a worker thread hands work to the GUI thread. The worker records what changed in data it shares
// with the GUI side (flags, counters, a queue under a lock) and posts message 2025 (kGuiThreadMessage, both
// parameters 0) to one hidden window of the GUI thread with PostToGuiThread. There, on the GUI thread, the
// window runs the queued Synchronize and Queue calls (Synchronize.h) and then every handler registered with a
// TGuiThreadHook, in the order they were registered. A worker never paints, never touches a window, a control or
// a GDI object; a handler never blocks on a worker.
//
//   // the worker, every tick:                    // the GUI side, owning the worker:
//   animator->FramePending = true;                TGuiThreadHook hook_{[this] { ShowPendingFrames(); }};
//   PostToGuiThread();
//
// Posts are cheap and may pile up: a handler looks at its flags and does nothing when nothing is pending. Code
// entered on any thread (the scroll hooks) posts the same way when it needs the GUI thread.
//
// The GUI thread is the main thread (MainThreadId). The window is made there on first use: by the application
// object, or by the first hook.

#include <functional>
#include <memory>

#include "foundation/win/Win32.h"

namespace lx {

// WM_USER + 1001.
inline constexpr UINT kGuiThreadMessage = 2025;

// The hidden window of the GUI thread. On the GUI thread it is made when it does not exist yet; on any other
// thread it is null until then.
HWND GuiThreadWindow();
// Any thread: posts kGuiThreadMessage to the window. False when the window does not exist yet or the post failed.
bool PostToGuiThread();

namespace detail {
struct TGuiThreadHandler;
}

// Runs the handler on the GUI thread for every kGuiThreadMessage, for as long as the hook lives. Made and
// destroyed on the GUI thread; a handler may destroy its own hook (or another) while it runs. An exception a
// handler raises goes to the application's exception handler.
class TGuiThreadHook {
public:
    explicit TGuiThreadHook(std::function<void()> handler);
    TGuiThreadHook(const TGuiThreadHook&) = delete;
    TGuiThreadHook& operator=(const TGuiThreadHook&) = delete;
    ~TGuiThreadHook();

private:
    std::shared_ptr<detail::TGuiThreadHandler> entry_;
};

}  // namespace lx
