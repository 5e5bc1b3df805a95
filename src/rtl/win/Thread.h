#pragma once
// TThread: a Windows thread that runs a class's Execute. A descendant overrides Execute and watches Terminated.
//
// Making and ending: MakeThread<T>(args...) builds the object with the platform thread suspended and starts it
// unless T was created suspended, so Execute never runs on a half-built object. TThreadPtr frees the thread
// through TThread::Free: ask it to terminate, start it if it never ran, wait for it, destroy it. A thread with
// FreeOnTerminate destroys itself when it ends and is then released from its TThreadPtr (it must not be held).

#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>

#include "foundation/win/UniqueHandle.h"
#include "foundation/win/Win32.h"
#include "rtl/Object.h"

namespace lx {

class TThread;

// Frees a thread with TThread::Free.
struct TThreadFree {
    void operator()(TThread* thread) const;
};

template <class T>
using TThreadPtr = std::unique_ptr<T, TThreadFree>;

// Builds a T (its platform thread suspended) and starts it unless T was created suspended.
template <class T, class... Args>
TThreadPtr<T> MakeThread(Args&&... args);

class TThread : public TObject {
    LX_CLASS(TThread, TObject)
public:
    // The class library's destruction: FreeOnTerminate is cleared first, then the thread is asked to
    // terminate, resumed when it is suspended, waited for, and destroyed.
    static void Free(TThread* thread);

    // Resumes a suspended thread (one resume per suspension).
    void Resume();
    void Start() { Resume(); }
    void Terminate() { terminated_ = true; }
    // Waits until the thread has ended and returns its exit code. On the main thread, queued synchronised
    // calls and sent messages are served while waiting, so a thread that synchronises as it ends cannot
    // deadlock its waiter. A thread waiting for itself raises EThread.
    std::uint32_t WaitFor();

    bool Terminated() const { return terminated_; }
    bool Finished() const { return finished_; }
    bool Suspended() const { return suspended_; }
    bool FreeOnTerminate() const { return freeOnTerminate_; }
    void SetFreeOnTerminate(bool value) { freeOnTerminate_ = value; }
    int ReturnValue() const { return returnValue_; }
    // The exception that escaped Execute, kept here instead of ending the process.
    std::exception_ptr FatalException() const { return fatalException_; }
    HANDLE Handle() const { return handle_.Get(); }
    DWORD ThreadID() const { return threadId_; }
    // Runs on the main thread when the thread ends (through DoTerminate), with the thread as sender.
    TNotifyEvent OnTerminate;

protected:
    // Creates the platform thread suspended; raises EThread "Thread creation error: %s" when it cannot.
    explicit TThread(bool createSuspended);
    ~TThread() override;

    virtual void Execute() = 0;
    // The end notification: runs OnTerminate on the main thread (Synchronize) when one is set. An exception
    // it raises is dropped by the thread procedure.
    virtual void DoTerminate();
    void SetReturnValue(int value) { returnValue_ = value; }

private:
    template <class T, class... Args>
    friend TThreadPtr<T> MakeThread(Args&&... args);
    void AfterConstruction();
    static DWORD WINAPI ThreadProc(LPVOID parameter);

    TKernelHandle handle_;
    DWORD threadId_ = 0;
    bool createSuspended_;
    std::atomic<bool> suspended_{true};
    std::atomic<bool> terminated_{false};
    std::atomic<bool> finished_{false};
    std::atomic<bool> freeOnTerminate_{false};
    std::atomic<int> returnValue_{0};
    std::exception_ptr fatalException_;
};

inline void TThreadFree::operator()(TThread* thread) const {
    TThread::Free(thread);
}

template <class T, class... Args>
TThreadPtr<T> MakeThread(Args&&... args) {
    TThreadPtr<T> thread(new T(std::forward<Args>(args)...));
    thread->AfterConstruction();
    return thread;
}

}  // namespace lx
