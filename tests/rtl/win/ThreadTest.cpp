/*
 * Tests worker threads and the ways they hand work to the main thread: synchronised calls that
 * wait, queued calls that do not, and posts to the GUI thread's window. Each test starts a thread
 * whose Execute is a lambda and then, as the main thread, either serves those calls or
 * deliberately holds them back. WaitFor and CheckSynchronize run waiting calls, and DispatchUntil
 * delivers window messages; a bare WaitForSingleObject does neither. State shared with a running
 * worker is atomic, or is read only after the worker has ended.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EventHandler.h"
#include "rtl/ApplicationExceptionHandler.h"
#include "rtl/Errors.h"
#include "rtl/win/GuiThread.h"
#include "rtl/win/LxThread.h"
#include "rtl/win/Synchronize.h"

namespace lx {
namespace {

// A thread whose Execute is a lambda; the base class is a template parameter so both classes are tested alike.
template <class Base>
class LambdaThread : public Base {
public:
    // The body gets the thread object itself, so it can ask for Terminated or set the return
    // value. Bodies capture locals of the test by reference, so the thread must have ended before
    // those locals go out of scope.
    LambdaThread(bool createSuspended, std::function<void(LambdaThread&)> body)
        : Base(createSuspended), body_(std::move(body)) {}
    // A derived destructor runs before that of its base, so the flag tells that destruction has
    // begun. The flag must outlive the thread.
    ~LambdaThread() override {
        if (destroyed) *destroyed = true;
    }
    using Base::SetReturnValue;
    std::atomic<bool>* destroyed = nullptr;

protected:
    void Execute() override { body_(*this); }

private:
    std::function<void(LambdaThread&)> body_;
};

using Worker = LambdaThread<TThread>;
using LxWorker = LambdaThread<TLxThread>;

// Installs an application exception handler for one test and records the messages it receives.
class RecordingHandler {
public:
    // The handler captures this, so the object has to stay where it is until its destructor
    // removes the handler.
    RecordingHandler() {
        SetApplicationExceptionHandler([this](std::exception_ptr error) {
            try {
                std::rethrow_exception(error);
            } catch (const Exception& e) {
                // The semicolon ends each message, so a test comparing the whole string also sees
                // how many errors arrived.
                messages += e.Message() + u";";
            }
        });
    }
    // Leaves no handler installed, which the last test requires before it starts.
    ~RecordingHandler() { SetApplicationExceptionHandler(nullptr); }
    std::u16string messages;
};

TEST(Thread, RunsExecuteAndReportsItsReturnValue) {
    std::atomic<DWORD> ranOn{0};
    auto thread = MakeThread<Worker>(false, [&](Worker& self) {
        ranOn = GetCurrentThreadId();
        self.SetReturnValue(42);
    });
    EXPECT_EQ(thread->WaitFor(), 42u);
    EXPECT_TRUE(thread->Finished());
    EXPECT_EQ(thread->ReturnValue(), 42);
    EXPECT_EQ(ranOn, thread->ThreadID());
    EXPECT_NE(ranOn, GetCurrentThreadId());
    EXPECT_FALSE(thread->FatalException());
}

TEST(Thread, CreatedSuspendedWaitsForStart) {
    std::atomic<bool> ran{false};
    auto thread = MakeThread<Worker>(true, [&](Worker&) { ran = true; });
    // Gives a thread that wrongly started time to set the flag before it is checked.
    Sleep(50);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(thread->Suspended());
    thread->Start();
    thread->WaitFor();
    EXPECT_TRUE(ran);
    EXPECT_FALSE(thread->Suspended());
}

TEST(Thread, FreeingANeverStartedThreadSkipsExecute) {
    std::atomic<bool> ran{false};
    std::atomic<bool> destroyed{false};
    auto thread = MakeThread<Worker>(true, [&](Worker&) { ran = true; });
    thread->destroyed = &destroyed;
    thread.reset();
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(ran);
}

TEST(Thread, FreeingARunningThreadTerminatesAndWaits) {
    std::atomic<bool> started{false};
    std::atomic<bool> destroyed{false};
    auto thread = MakeThread<Worker>(false, [&](Worker& self) {
        // This loop ends only through Terminated, so freeing the thread must request termination
        // before waiting, or both sides would wait forever. The test first waits for started,
        // because otherwise the thread could be freed before Execute has begun.
        started = true;
        while (!self.Terminated()) Sleep(1);
    });
    thread->destroyed = &destroyed;
    while (!started) Sleep(1);
    thread.reset();
    EXPECT_TRUE(destroyed);
}

TEST(Thread, AnExceptionInExecuteBecomesTheFatalException) {
    auto thread = MakeThread<Worker>(false, [](Worker&) { throw EInvalidOperation(u"broken"); });
    // WaitFor returns normally although Execute threw; the exception is kept in the thread object.
    thread->WaitFor();
    EXPECT_TRUE(thread->Finished());
    // Stops the test if nothing was stored, since rethrowing a null exception pointer is
    // undefined.
    ASSERT_TRUE(thread->FatalException());
    try {
        std::rethrow_exception(thread->FatalException());
    } catch (const EInvalidOperation& e) {
        EXPECT_EQ(e.Message(), u"broken");
    }
}

TEST(Thread, OnTerminateRunsOnTheMainThreadWhileItWaits) {
    std::atomic<DWORD> notifiedOn{0};
    EventHandler<TObject*> onTerminate([&](TObject* sender) {
        notifiedOn = GetCurrentThreadId();
        EXPECT_FALSE(static_cast<TThread*>(sender)->Finished());  // the notification comes before Finished
    });
    // Created suspended so that OnTerminate is in place before the thread can reach its end.
    auto thread = MakeThread<Worker>(true, [](Worker&) {});
    thread->OnTerminate = onTerminate.Bind<TNotifyEvent>();
    thread->Start();
    thread->WaitFor();  // serves the synchronised call, or this would never return
    EXPECT_EQ(notifiedOn, MainThreadId());
    EXPECT_EQ(notifiedOn, GetCurrentThreadId());
}

TEST(Thread, FreeOnTerminateDestroysItselfAfterOnTerminate) {
    std::atomic<bool> destroyed{false};
    std::atomic<bool> notified{false};
    auto owned = MakeThread<Worker>(true, [](Worker&) {});
    owned->destroyed = &destroyed;
    owned->SetFreeOnTerminate(true);
    EventHandler<TObject*> onTerminate([&](TObject*) { notified = true; });
    owned->OnTerminate = onTerminate.Bind<TNotifyEvent>();
    Worker* thread = owned.release();  // it frees itself: nobody holds it
    thread->Start();
    // Without WaitFor, the main thread itself has to serve the synchronised OnTerminate call. The
    // thread object may vanish at any moment, so the loop looks only at the test's own flag. The
    // limit on rounds turns a thread that never ends into a failed test.
    for (int i = 0; i < 2000 && !destroyed; ++i) CheckSynchronize(10);
    EXPECT_TRUE(notified);
    EXPECT_TRUE(destroyed);
}

TEST(Thread, SynchronizeRunsOnTheMainThreadAndCarriesExceptionsBack) {
    std::atomic<DWORD> ranOn{0};
    std::u16string caught;
    auto thread = MakeThread<Worker>(false, [&](Worker&) {
        Synchronize([&] { ranOn = GetCurrentThreadId(); });
        try {
            // The exception is thrown on the main thread but raised again in the worker that waits
            // for the call, so it can be caught here by its own type.
            Synchronize([] { throw EListError(u"from the main thread"); });
        } catch (const EListError& e) {
            caught = e.Message();
        }
    });
    thread->WaitFor();
    EXPECT_EQ(ranOn, GetCurrentThreadId());
    EXPECT_EQ(caught, u"from the main thread");
}

TEST(Thread, QueuedCallsRunWhenTheMainThreadChecks) {
    RecordingHandler handler;
    std::atomic<int> runs{0};
    auto thread = MakeThread<Worker>(false, [&](Worker&) {
        Queue([&] { ++runs; });
        Queue([] { throw EListError(u"queued"); });
    });
    // Not WaitFor: the calls must wait for the main thread's own check.
    WaitForSingleObject(thread->Handle(), INFINITE);
    EXPECT_EQ(runs, 0);
    // Both calls run in this one check, and the result tells that there was work. The second check
    // below finds nothing left and returns false.
    EXPECT_TRUE(CheckSynchronize());
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(handler.messages, u"queued;");  // a queued call's exception has no waiter to go to
    EXPECT_FALSE(CheckSynchronize());
}

// Dispatches the messages of this thread until the condition holds (at most two seconds).
bool DispatchUntil(const std::function<bool()>& condition) {
    for (int round = 0; round < 400 && !condition(); ++round) {
        // The null window below accepts messages for any window of this thread. Each round empties
        // the queue before it sleeps, and the condition is tested again between rounds.
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
        Sleep(5);
    }
    return condition();
}

TEST(GuiThread, QueuedCallsAndHooksRunWhenTheWindowGetsTheWorkersPost) {
    ASSERT_NE(GuiThreadWindow(), nullptr);
    std::atomic<int> runs{0};
    std::vector<DWORD> hookThreads;
    const TGuiThreadHook hook([&] { hookThreads.push_back(GetCurrentThreadId()); });
    std::atomic<HWND> seen{nullptr};
    std::atomic<bool> posted{false};
    auto thread = MakeThread<Worker>(false, [&](Worker&) {
        seen = GuiThreadWindow();  // the one window; no other thread makes another
        Queue([&] { ++runs; });    // posts once to wake the GUI thread
        posted = PostToGuiThread();
    });
    // This wait dispatches no messages, so the queued call is still pending when runs is checked.
    WaitForSingleObject(thread->Handle(), INFINITE);
    EXPECT_EQ(seen, GuiThreadWindow());
    EXPECT_TRUE(posted);
    EXPECT_EQ(runs, 0);
    // Queue's own post and the explicit one make two messages. The hook runs for each, giving two
    // entries, while the queued call runs just once.
    EXPECT_TRUE(DispatchUntil([&] { return runs == 1 && hookThreads.size() == 2; }));
    // The parentheses matter: they make two elements equal to the thread id, where braces would
    // make a list of 2 and the id.
    EXPECT_EQ(hookThreads, std::vector<DWORD>(2, GetCurrentThreadId()));
}

TEST(GuiThread, AHookMayEndItselfWhileItRuns) {
    int ending = 0;
    int staying = 0;
    std::unique_ptr<TGuiThreadHook> endingHook;
    // This hook removes itself during its first call, while the hooks are being run. The one
    // registered after it must still be called for both messages, so the counts end at 1 and 2.
    endingHook = std::make_unique<TGuiThreadHook>([&] {
        ++ending;
        endingHook.reset();
    });
    const TGuiThreadHook stayingHook([&] {
        ++staying;
        // Only the first call throws, which shows that a failed hook stays registered for the next
        // message.
        if (staying == 1) throw EInvalidOperation(u"hook failed");
    });
    RecordingHandler handler;
    ASSERT_TRUE(PostToGuiThread());
    ASSERT_TRUE(PostToGuiThread());
    EXPECT_TRUE(DispatchUntil([&] { return staying == 2; }));
    EXPECT_EQ(ending, 1);
    EXPECT_EQ(endingHook, nullptr);
    // A hook's error goes to the application's handler; the next message runs the hooks again.
    EXPECT_EQ(handler.messages, u"hook failed;");
}

TEST(LxThread, AFailingEndNotificationGoesToTheApplicationHandler) {
    RecordingHandler handler;
    auto thread = MakeThread<LxWorker>(true, [](LxWorker&) {});
    EventHandler<TObject*> onTerminate([](TObject*) { throw EInvalidOperation(u"end failed"); });
    thread->OnTerminate = onTerminate.Bind<TNotifyEvent>();
    thread->Start();
    // The failure of the notification does not come out of WaitFor, and the thread still reaches
    // Finished.
    thread->WaitFor();
    EXPECT_TRUE(thread->Finished());
    EXPECT_EQ(handler.messages, u"end failed;");
}

TEST(LxThread, WithoutAHandlerTheFailureStopsInTheThread) {
    // The test means something only with no handler installed, so it stops at once if an earlier
    // test left one behind.
    ASSERT_FALSE(HasApplicationExceptionHandler());
    std::atomic<bool> destroyed{false};
    auto owned = MakeThread<LxWorker>(true, [](LxWorker&) {});
    owned->destroyed = &destroyed;
    EventHandler<TObject*> onTerminate([](TObject*) { throw EInvalidOperation(u"nobody listens"); });
    owned->OnTerminate = onTerminate.Bind<TNotifyEvent>();
    owned->SetFreeOnTerminate(true);
    // Everything is set before this line, because the thread may free itself as soon as it has
    // started. Releasing the pointer first keeps it from being freed twice.
    owned.release()->Start();
    // Steps after the failed notification still run: the thread frees itself.
    for (int i = 0; i < 2000 && !destroyed; ++i) CheckSynchronize(10);
    EXPECT_TRUE(destroyed);
}

}  // namespace
}  // namespace lx
