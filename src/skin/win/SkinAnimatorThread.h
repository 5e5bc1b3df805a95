#pragma once
// The skin animation worker: one thread for the whole process that ticks every registered animator once per pass,
// a pass every 50 ms. It never paints and never touches a control or the skin engine: it only counts time, and when
// an animator changed it posts the GUI-thread message (PostToGuiThread, rtl/win/GuiThread.h), once until that is
// handled; there the worker's TGuiThreadHook runs the change notifications (the repaints). The worker is made by
// the first animator that registers and ends by itself 8 seconds after its list became empty; the next
// registration makes a new one. The skin unit's finalisation stops it (FreeSkinAnimatorThread).

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/win/UniqueHandle.h"
#include "rtl/MultiReadExclusiveWriteSynchronizer.h"
#include "rtl/win/GuiThread.h"
#include "rtl/win/LxThread.h"

namespace lx {

class TSkinAnimator;

// The worker's list of animators (not owned). Every access takes the lock: adding and removing for writing,
// counting and walking for reading, so that removing an animator waits until a pass ticking it has finished.
class TSkinAniImageList {
public:
    TSkinAniImageList() = default;
    TSkinAniImageList(const TSkinAniImageList&) = delete;
    TSkinAniImageList& operator=(const TSkinAniImageList&) = delete;

    // Adds the animator, which is registered in this list from now on.
    void Add(TSkinAnimator& animator);
    // Deletes every entry equal to the animator, which is no longer registered.
    void Remove(TSkinAnimator& animator);
    int Count() const;
    bool Contains(const TSkinAnimator& animator) const;
    // The entries as they are now.
    std::vector<TSkinAnimator*> Snapshot() const;
    // Ticks every entry in list order under the read lock, stopping early when the worker is terminated.
    void TickAll(std::uint32_t now, const TThread& worker);
    // Empties the list and returns what it held; the animators are no longer registered.
    std::vector<TSkinAnimator*> TakeAll();

    TMultiReadExclusiveWriteSynchronizer& Lock() const { return lock_; }
    // Some animator changed since the repaint hook last ran.
    std::atomic<bool> RepaintPending{false};

private:
    std::vector<TSkinAnimator*> items_;
    mutable TMultiReadExclusiveWriteSynchronizer lock_;
};

class TSkinAnimatorThread : public TLxThread {
    LX_CLASS(TSkinAnimatorThread, TLxThread)
public:
    // Made suspended, on the user-interface thread; hooks the GUI-thread window (making it when needed).
    TSkinAnimatorThread();
    ~TSkinAnimatorThread() override;

    // Adds the animator and wakes the worker (resuming it the first time); false, adding nothing, once the worker
    // is ending.
    bool Add(TSkinAnimator& animator);
    void Remove(TSkinAnimator& animator) { list_.Remove(animator); }
    // Asks the worker to end at once (terminated and woken); freeing it then waits for it.
    void Shutdown();
    TSkinAniImageList& List() { return list_; }
    // The window the repaint message goes to.
    HWND AppWindow() const { return appWindow_; }
    // Told apart from a later worker at the same address.
    std::uint64_t Generation() const { return generation_; }
    // The repaint messages posted so far; for tests and the benchmark.
    int PostedMessages() const { return postedMessages_; }

protected:
    void Execute() override;

private:
    // User-interface thread, on every GUI-thread message: the change notifications of a pass, when one is due.
    void RunPendingChanges();

    TSkinAniImageList list_;
    TKernelHandle wakeEvent_;
    HWND appWindow_ = nullptr;
    std::uint64_t generation_;
    // A repaint message is on its way; the hook clears it, so that the worker never queues a second one.
    std::atomic<bool> messagePosted_{false};
    std::atomic<int> postedMessages_{0};
    // Set when the worker is ended from outside, so that it does not ask the main thread to free it as well.
    std::atomic<bool> shutdown_{false};
    // Last, so that it goes first: no notification runs on a worker being destroyed.
    std::unique_ptr<TGuiThreadHook> hook_;
};

// How long an idle worker waits for an animator before it ends: 8000 ms. Tests shorten it; a worker reads it when
// it starts waiting.
void SetSkinAnimatorIdleTime(DWORD milliseconds);
DWORD SkinAnimatorIdleTime();

// The worker of the process, or null.
TSkinAnimatorThread* AnimatorThread();
// Stops and frees the worker, waiting for it; animators still in its list are no longer registered. Nothing
// without a worker.
void FreeSkinAnimatorThread();

// Used by the animators: registering adds the animator to the worker, making a worker when there is none (or when
// the one there is ending); unregistering takes it out again.
void RegisterSkinAnimator(TSkinAnimator& animator);
void UnregisterSkinAnimator(TSkinAnimator& animator);

}  // namespace lx
