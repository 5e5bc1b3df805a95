/*
 * Runs calls from worker threads on the main thread. Synchronize and Queue put a PendingCall in a
 * shared queue, set the event and post to the GUI window; CheckSynchronize, on the main thread,
 * takes the queue and runs it in order. Synchronize then waits for its call to be done and
 * rethrows its error, while Queue returns at once.
 */
#include "rtl/win/Synchronize.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>

#include "rtl/ApplicationExceptionHandler.h"
#include "rtl/win/GuiThread.h"

namespace lx {

namespace {

// Recorded while the program initialises, which happens on its main thread.
const DWORD gMainThreadId = GetCurrentThreadId();

struct PendingCall {
    std::function<void()> method;
    bool waited = false;  // a Synchronize call: the caller waits for done and takes the error
    bool done = false;
    std::exception_ptr error;
};

struct SyncState {
    std::mutex lock;
    std::condition_variable callDone;
    std::deque<std::shared_ptr<PendingCall>> queue;
    // Manual reset: once set, it stays signalled until CheckSynchronize resets it.
    HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
};

SyncState& State() {
    // Never destroyed: worker threads may still signal while the process ends.
    static SyncState* state = new SyncState;
    return *state;
}

void Enqueue(const std::shared_ptr<PendingCall>& call) {
    SyncState& state = State();
    {
        std::lock_guard guard(state.lock);
        state.queue.push_back(call);
    }
    SetEvent(state.event);
    // Wakes the main thread's message loop; its GUI-thread window runs the queue.
    PostToGuiThread();
}

}  // namespace

DWORD MainThreadId() {
    return gMainThreadId;
}

void Synchronize(std::function<void()> method) {
    if (GetCurrentThreadId() == gMainThreadId) {
        method();
        return;
    }
    auto call = std::make_shared<PendingCall>();
    call->method = std::move(method);
    call->waited = true;
    Enqueue(call);
    SyncState& state = State();
    std::unique_lock lock(state.lock);
    // callDone is shared by all waiting callers, so each checks its own done flag after waking.
    state.callDone.wait(lock, [&] { return call->done; });
    if (call->error) std::rethrow_exception(call->error);
}

void Queue(std::function<void()> method) {
    if (GetCurrentThreadId() == gMainThreadId) {
        try {
            method();
        } catch (...) {
            ApplicationHandleException(std::current_exception());
        }
        return;
    }
    auto call = std::make_shared<PendingCall>();
    call->method = std::move(method);
    Enqueue(call);
}

bool CheckSynchronize(DWORD timeout) {
    if (GetCurrentThreadId() != gMainThreadId) return false;
    SyncState& state = State();
    if (timeout != 0) WaitForSingleObject(state.event, timeout);
    std::deque<std::shared_ptr<PendingCall>> calls;
    {
        std::lock_guard guard(state.lock);
        // Reset and swap share the lock. A call queued afterwards sets the event again, so its
        // signal is not lost.
        ResetEvent(state.event);
        calls.swap(state.queue);
    }
    // The calls run without the lock, so workers can go on queueing meanwhile.
    for (const auto& call : calls) {
        try {
            call->method();
        } catch (...) {
            if (call->waited) {
                call->error = std::current_exception();
            } else {
                ApplicationHandleException(std::current_exception());
            }
        }
        if (call->waited) {
            std::lock_guard guard(state.lock);
            // Set after error is stored and under the lock, so the woken caller sees the finished
            // result.
            call->done = true;
            state.callDone.notify_all();
        }
    }
    return !calls.empty();
}

void SignalSyncEvent() {
    SetEvent(State().event);
}

HANDLE SyncEvent() {
    return State().event;
}

}  // namespace lx
