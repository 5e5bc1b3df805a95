/*
 * Runs an object's Execute on its own platform thread and carries its result and end back to
 * whoever waits. The constructor creates that thread suspended, AfterConstruction starts it, and
 * ThreadProc then runs Execute, the end notification and the final flags in a fixed order. Owner
 * and worker share the object without a lock, through atomic flags, so it must stay alive until
 * ThreadProc is done with it.
 */
#include "rtl/win/Thread.h"

#include "foundation/Format.h"
#include "rtl/Errors.h"
#include "rtl/Published.h"
#include "rtl/win/Synchronize.h"

namespace lx {

LX_PUBLISHED(TThread) {
}

TThread::TThread(bool createSuspended) : createSuspended_(createSuspended) {
    handle_.Reset(CreateThread(nullptr, 0, &ThreadProc, this, CREATE_SUSPENDED, &threadId_));
    if (!handle_) throw EThread(Format(SThreadCreateError, {SysErrorMessage(GetLastError())}));
}

TThread::~TThread() = default;

void TThread::AfterConstruction() {
    if (!createSuspended_) Resume();
}

void TThread::Free(TThread* thread) {
    if (!thread) return;
    // Cleared first, because ThreadProc deletes the object itself when it finds this flag set, and
    // the delete below would then be a second one.
    thread->freeOnTerminate_ = false;
    thread->Terminate();
    // A suspended thread never ends, so the wait below would hang. As Terminate came first, one
    // that never ran skips Execute.
    if (thread->suspended_) thread->Resume();
    // Always wait for the platform thread: after Finished the procedure still signals and reads
    // FreeOnTerminate, so the object must outlive it.
    thread->WaitFor();
    delete thread;
}

void TThread::Resume() {
    const DWORD previous = ResumeThread(handle_.Get());
    if (previous == static_cast<DWORD>(-1)) throw EThread(SysErrorMessage(GetLastError()));
    // ResumeThread returns the suspend count from before the call: 1 means the thread runs now,
    // while 2 leaves it suspended once more and the flag stays true.
    if (previous <= 1) suspended_ = false;
}

std::uint32_t TThread::WaitFor() {
    if (GetCurrentThreadId() == threadId_) throw EThread(u"A thread cannot wait for itself");
    if (GetCurrentThreadId() == MainThreadId()) {
        const HANDLE handles[2] = {handle_.Get(), SyncEvent()};
        for (;;) {
            const DWORD result = MsgWaitForMultipleObjects(2, handles, FALSE, INFINITE, QS_SENDMESSAGE);
            if (result == WAIT_OBJECT_0 || result == WAIT_FAILED) break;
            if (result == WAIT_OBJECT_0 + 1) {
                CheckSynchronize();
            } else {
                // Peeking delivers the messages that other threads sent to this thread's windows.
                MSG message;
                PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
            }
        }
    } else {
        WaitForSingleObject(handle_.Get(), INFINITE);
    }
    DWORD exitCode = 0;
    GetExitCodeThread(handle_.Get(), &exitCode);
    return exitCode;
}

void TThread::DoTerminate() {
    if (OnTerminate) Synchronize([this] { OnTerminate(this); });
}

DWORD WINAPI TThread::ThreadProc(LPVOID parameter) {
    auto* thread = static_cast<TThread*>(parameter);
    if (!thread->terminated_) {
        try {
            thread->Execute();
        } catch (...) {
            thread->fatalException_ = std::current_exception();
        }
    }
    // Taken before the end notification, so a return value set during DoTerminate no longer
    // changes the exit code.
    const auto exitCode = static_cast<DWORD>(thread->returnValue_.load());
    try {
        thread->DoTerminate();
    } catch (...) {
        // The thread ends properly even when its end notification fails.
    }
    thread->finished_ = true;
    SignalSyncEvent();
    if (thread->freeOnTerminate_) delete thread;
    return exitCode;
}

}  // namespace lx
