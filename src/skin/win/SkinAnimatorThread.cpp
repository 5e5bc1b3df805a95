#include "skin/win/SkinAnimatorThread.h"

#include <algorithm>
#include <exception>

#include "rtl/ApplicationExceptionHandler.h"
#include "rtl/Errors.h"
#include "rtl/Published.h"
#include "rtl/win/Synchronize.h"
#include "skin/win/SkinAnimator.h"

namespace lx {

LX_PUBLISHED(TSkinAnimatorThread) {
}

constexpr DWORD kPassMilliseconds = 50;

namespace {

std::atomic<DWORD> idleMilliseconds{8000};

// The worker of the process; made, replaced and freed on the user-interface thread only.
TThreadPtr<TSkinAnimatorThread> animatorThread;
std::uint64_t lastGeneration = 0;
// The repaint hook may run change notifications that let the message loop run (a modal window); a worker that
// ended meanwhile is freed only once the hook has left it.
int hookDepth = 0;
bool releaseAfterHook = false;

// The worker's own request, on the user-interface thread, after it ended by itself.
void ReleaseEndedWorker(std::uint64_t generation) {
    if (!animatorThread || animatorThread->Generation() != generation) return;
    if (hookDepth > 0) {
        releaseAfterHook = true;
        return;
    }
    FreeSkinAnimatorThread();
}

// Frees the worker and returns the animators it still held, which are no longer registered.
std::vector<TSkinAnimator*> ReleaseWorker() {
    if (!animatorThread) return {};
    TThreadPtr<TSkinAnimatorThread> worker = std::move(animatorThread);
    worker->Shutdown();
    std::vector<TSkinAnimator*> left = worker->List().TakeAll();
    worker.reset();
    return left;
}

}  // namespace

void TSkinAniImageList::Add(TSkinAnimator& animator) {
    TWriteLock lock(lock_);
    items_.push_back(&animator);
    animator.registeredIn_ = this;
}

void TSkinAniImageList::Remove(TSkinAnimator& animator) {
    TWriteLock lock(lock_);
    std::erase(items_, &animator);
    if (animator.registeredIn_.load() == this) animator.registeredIn_ = nullptr;
}

int TSkinAniImageList::Count() const {
    TReadLock lock(lock_);
    return static_cast<int>(items_.size());
}

bool TSkinAniImageList::Contains(const TSkinAnimator& animator) const {
    TReadLock lock(lock_);
    return std::find(items_.begin(), items_.end(), &animator) != items_.end();
}

std::vector<TSkinAnimator*> TSkinAniImageList::Snapshot() const {
    TReadLock lock(lock_);
    return items_;
}

void TSkinAniImageList::TickAll(std::uint32_t now, const TThread& worker) {
    TReadLock lock(lock_);
    for (TSkinAnimator* animator : items_) {
        if (worker.Terminated()) break;
        animator->Tick(now);
    }
}

std::vector<TSkinAnimator*> TSkinAniImageList::TakeAll() {
    TWriteLock lock(lock_);
    std::vector<TSkinAnimator*> items = std::move(items_);
    items_.clear();
    for (TSkinAnimator* animator : items) animator->registeredIn_ = nullptr;
    return items;
}

TSkinAnimatorThread::TSkinAnimatorThread()
    : TLxThread(true), wakeEvent_(CreateEventW(nullptr, TRUE, FALSE, nullptr)), generation_(++lastGeneration) {
    if (!wakeEvent_) throw EThread(SysErrorMessage(GetLastError()));
    hook_ = std::make_unique<TGuiThreadHook>([this] {
        if (!Terminated()) RunPendingChanges();
    });
    appWindow_ = GuiThreadWindow();
}

// Freed on the user-interface thread only, after the thread has ended (TThread::Free waits first).
TSkinAnimatorThread::~TSkinAnimatorThread() = default;

bool TSkinAnimatorThread::Add(TSkinAnimator& animator) {
    {
        // Decided under the write lock, which the worker holds when it decides to end.
        TWriteLock lock(list_.Lock());
        if (Terminated()) return false;
        list_.Add(animator);
    }
    if (Suspended())
        Resume();
    else
        SetEvent(wakeEvent_.Get());
    return true;
}

void TSkinAnimatorThread::Shutdown() {
    shutdown_ = true;
    Terminate();
    SetEvent(wakeEvent_.Get());
}

void TSkinAnimatorThread::Execute() {
    try {
        while (!Terminated()) {
            while (!Terminated() && list_.Count() > 0) {
                list_.TickAll(GetTickCount(), *this);
                // However many animators changed in the pass, one message; none while the last is unhandled.
                if (!Terminated() && list_.RepaintPending && !messagePosted_.exchange(true)) {
                    if (PostToGuiThread())
                        ++postedMessages_;
                    else
                        messagePosted_ = false;
                }
                Sleep(kPassMilliseconds);
            }
            if (Terminated()) break;
            WaitForSingleObject(wakeEvent_.Get(), idleMilliseconds.load());
            {
                TWriteLock lock(list_.Lock());
                if (list_.Count() == 0) Terminate();
            }
            ResetEvent(wakeEvent_.Get());
        }
    } catch (...) {
        // Any error ends the worker; the next registration makes a new one.
    }
    {
        TWriteLock lock(list_.Lock());
        Terminate();
    }
    if (!shutdown_) {
        const std::uint64_t generation = generation_;
        Queue([generation] { ReleaseEndedWorker(generation); });
    }
}

void TSkinAnimatorThread::RunPendingChanges() {
    messagePosted_ = false;
    if (!list_.RepaintPending.exchange(false)) return;
    ++hookDepth;
    for (TSkinAnimator* animator : list_.Snapshot()) {
        // An earlier notification may have freed this animator (which took it out of the list first).
        TReadLock lock(list_.Lock());
        if (!list_.Contains(*animator)) continue;
        try {
            animator->DoChange();
        } catch (...) {
            // A failing repaint must not keep the other animators from theirs; the error is reported as any
            // error of a GUI-thread handler is.
            ApplicationHandleException(std::current_exception());
        }
    }
    if (--hookDepth == 0 && releaseAfterHook) {
        releaseAfterHook = false;
        // Nothing of this worker may be touched once it is freed.
        if (animatorThread.get() == this && Terminated()) FreeSkinAnimatorThread();
    }
}

void SetSkinAnimatorIdleTime(DWORD milliseconds) {
    idleMilliseconds = milliseconds;
}

DWORD SkinAnimatorIdleTime() {
    return idleMilliseconds;
}

TSkinAnimatorThread* AnimatorThread() {
    return animatorThread.get();
}

void FreeSkinAnimatorThread() {
    ReleaseWorker();
}

void RegisterSkinAnimator(TSkinAnimator& animator) {
    std::vector<TSkinAnimator*> moving;
    for (;;) {
        if (animatorThread && animatorThread->Terminated()) {
            // A worker that is ending takes no animator, so a new one serves this animator and the running ones
            // the ending worker still held.
            for (TSkinAnimator* left : ReleaseWorker()) {
                if (left != &animator && left->Running()) moving.push_back(left);
            }
        }
        if (!animatorThread) animatorThread = MakeThread<TSkinAnimatorThread>();
        if (animatorThread->Add(animator)) break;
    }
    for (TSkinAnimator* left : moving) animatorThread->Add(*left);
}

void UnregisterSkinAnimator(TSkinAnimator& animator) {
    if (animatorThread) animatorThread->Remove(animator);
}

}  // namespace lx
