#include "imaging/win/GPImageAnimator.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "foundation/win/GdiPlus.h"
#include "foundation/win/UniqueHandle.h"
#include "imaging/win/GPImage.h"
#include "rtl/Errors.h"
#include "rtl/MultiReadExclusiveWriteSynchronizer.h"
#include "rtl/win/GuiThread.h"
#include "rtl/win/Thread.h"

namespace lx {

namespace {

constexpr DWORD kTickMilliseconds = 50;
constexpr DWORD kIdleMilliseconds = 8000;

void OnGuiThreadMessage();

class TGPAnimatorThread : public TThread {
public:
    TGPAnimatorThread();
    ~TGPAnimatorThread() override;

    // Adds the animator after removing those of the same image and callback; false (nothing added) when the
    // worker has decided to end.
    bool Add(std::unique_ptr<TGPImageAnimator>& animator);
    // Removes the image's animators with that callback (any callback when empty); answers whether none is left.
    bool Remove(const TGPImage& image, TNotifyEvent callback);
    void Wake() { SetEvent(idleEvent_.Get()); }
    // Asks the worker to end at once: terminated, no animators, woken.
    void Shutdown();
    // The worker has ended by itself after a while without animators; the user-interface thread frees it.
    bool EndedByItself() const { return endedByItself_; }
    // On the user-interface thread: switches the pending frames and calls the callbacks.
    void ShowPendingFrames();

protected:
    void Execute() override;

private:
    bool Contains(const TGPImageAnimator* animator) const;
    void EndByItself();

    std::vector<std::unique_ptr<TGPImageAnimator>> animators_;
    mutable TMultiReadExclusiveWriteSynchronizer sync_;
    std::atomic<bool> listChanged_{false};
    std::atomic<bool> ending_{false};
    std::atomic<bool> endedByItself_{false};
    TKernelHandle idleEvent_;
    // The worker's posts arrive here, on the user-interface thread.
    TGuiThreadHook hook_{[] { OnGuiThreadMessage(); }};
};

// The worker of the process; used on the user-interface thread only.
TThreadPtr<TGPAnimatorThread> animatorThread;
// Callbacks may stop the last animation while the GUI-thread handler still uses the worker: freeing waits until
// the handler is done.
int dispatchDepth = 0;
bool freeAfterDispatch = false;

TGPAnimatorThread::TGPAnimatorThread() : TThread(true), idleEvent_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
    if (!idleEvent_) throw EThread(u"The frame animator cannot make its event");
}

TGPAnimatorThread::~TGPAnimatorThread() = default;

bool TGPAnimatorThread::Add(std::unique_ptr<TGPImageAnimator>& animator) {
    TWriteLock lock(sync_);
    if (ending_) return false;
    std::erase_if(animators_, [&](const std::unique_ptr<TGPImageAnimator>& a) {
        return a->Image == animator->Image && a->Callback == animator->Callback;
    });
    animators_.push_back(std::move(animator));
    return true;
}

bool TGPAnimatorThread::Remove(const TGPImage& image, TNotifyEvent callback) {
    TWriteLock lock(sync_);
    std::erase_if(animators_, [&](const std::unique_ptr<TGPImageAnimator>& a) {
        return a->Image == &image && (!callback || a->Callback == callback);
    });
    return animators_.empty();
}

void TGPAnimatorThread::Shutdown() {
    Terminate();
    {
        TWriteLock lock(sync_);
        ending_ = true;
        animators_.clear();
    }
    Wake();
}

void TGPAnimatorThread::EndByItself() {
    Terminate();
    endedByItself_ = true;
    PostToGuiThread();
}

void TGPAnimatorThread::Execute() {
    try {
        while (!Terminated()) {
            bool empty;
            {
                TReadLock lock(sync_);
                empty = animators_.empty();
                for (const auto& animator : animators_) {
                    if (Terminated()) break;
                    if (animator->Tick()) listChanged_ = true;
                }
            }
            if (!empty) {
                if (listChanged_) PostToGuiThread();
                Sleep(kTickMilliseconds);
                continue;
            }
            WaitForSingleObject(idleEvent_.Get(), kIdleMilliseconds);
            {
                // Decided under the write lock, so that no animator is added to a worker that is ending.
                TWriteLock lock(sync_);
                if (animators_.empty()) ending_ = true;
            }
            if (ending_) break;
            ResetEvent(idleEvent_.Get());
        }
    } catch (...) {
        TWriteLock lock(sync_);
        ending_ = true;
    }
    EndByItself();
}

bool TGPAnimatorThread::Contains(const TGPImageAnimator* animator) const {
    return std::any_of(animators_.begin(), animators_.end(),
                       [&](const std::unique_ptr<TGPImageAnimator>& a) { return a.get() == animator; });
}

void TGPAnimatorThread::ShowPendingFrames() {
    if (!listChanged_.exchange(false)) return;
    std::vector<TGPImageAnimator*> pending;
    {
        TReadLock lock(sync_);
        for (const auto& animator : animators_) {
            if (animator->FramePending && animator->Callback) pending.push_back(animator.get());
        }
    }
    for (TGPImageAnimator* animator : pending) {
        TNotifyEvent callback;
        {
            TReadLock lock(sync_);
            // An earlier callback may have stopped this animation.
            if (!Contains(animator)) continue;
            try {
                animator->Image->SelectActiveFrame(Gdiplus::FrameDimensionTime,
                                                   static_cast<UINT>(animator->CurrentFrame.load()));
            } catch (...) {
                // A frame the codec cannot show keeps the frame shown before.
            }
            animator->FramePending = false;
            callback = animator->Callback;
        }
        callback(nullptr);
    }
}

void OnGuiThreadMessage() {
    TGPAnimatorThread* worker = animatorThread.get();
    if (!worker) return;
    if (worker->EndedByItself()) {
        // The hook goes with the worker: nothing may touch the worker afterwards.
        if (dispatchDepth == 0) FreeAnimatorThread();
        return;
    }
    if (worker->Terminated()) return;
    ++dispatchDepth;
    try {
        worker->ShowPendingFrames();
    } catch (...) {
        // A callback's error must not keep the other animations (and hooks) from running.
    }
    if (--dispatchDepth == 0 && freeAfterDispatch) {
        freeAfterDispatch = false;
        FreeAnimatorThread();
    }
}

// The frame delays in hundredths of a second: from the codec's delay property when it holds one value per frame
// (a delay of 0 shows the frame for 10), else 0 for every frame.
std::vector<int> ReadDelays(const TGPImage& image, int frameCount) {
    std::vector<int> delays(static_cast<std::size_t>(frameCount), 0);
    std::vector<std::uint8_t> value;
    try {
        value = image.PropertyValue(PropertyTagFrameDelay);
    } catch (...) {
        return delays;
    }
    if (value.size() / 4 < delays.size()) return delays;
    for (std::size_t i = 0; i < delays.size(); ++i) {
        std::uint32_t delay = 0;
        std::memcpy(&delay, value.data() + i * 4, 4);
        delays[i] = delay == 0 ? kZeroDelayHundredths : static_cast<int>(std::min<std::uint32_t>(delay, 1 << 30));
    }
    return delays;
}

}  // namespace

bool TGPImageAnimator::Tick() {
    if (!Image || !Animated || FrameCount < 1) return false;
    Elapsed += kTickHundredths;
    const int current = CurrentFrame;
    if (Elapsed < Delays[static_cast<std::size_t>(current)]) return false;
    Elapsed = 0;
    const int next = current + 1 < FrameCount ? current + 1 : 0;
    if (next == current) return false;
    CurrentFrame = next;
    FramePending = true;
    return true;
}

bool IsAnimatedImage(const TGPImage& image) {
    for (const GUID& dimension : image.FrameDimensions()) {
        if (SameFormat(dimension, Gdiplus::FrameDimensionTime)) return image.FrameCount(dimension) > 1;
    }
    return false;
}

TGPImageAnimator* StartImageAnimation(TGPImage& image, TNotifyEvent callback) {
    auto animator = std::make_unique<TGPImageAnimator>();
    animator->Image = &image;
    animator->Animated = IsAnimatedImage(image);
    if (!animator->Animated) {
        StopImageAnimation(image, callback);
        return nullptr;
    }
    animator->FrameCount = static_cast<int>(image.FrameCount(Gdiplus::FrameDimensionTime));
    animator->Delays = ReadDelays(image, animator->FrameCount);
    animator->Callback = callback;
    TGPImageAnimator* result = animator.get();
    for (;;) {
        if (!animatorThread) animatorThread = MakeThread<TGPAnimatorThread>();
        if (animatorThread->Add(animator)) break;
        // The worker is ending by itself: replace it.
        FreeAnimatorThread();
    }
    if (animatorThread->Suspended()) {
        animatorThread->Resume();
    } else {
        animatorThread->Wake();
    }
    return result;
}

void StopImageAnimation(const TGPImage& image, TNotifyEvent callback) {
    if (!animatorThread) return;
    if (!animatorThread->Remove(image, callback)) return;
    if (dispatchDepth > 0) {
        freeAfterDispatch = true;
    } else {
        FreeAnimatorThread();
    }
}

void FreeAnimatorThread() {
    if (!animatorThread) return;
    animatorThread->Shutdown();
    animatorThread.reset();
}

bool AnimatorThreadRunning() {
    return animatorThread != nullptr;
}

}  // namespace lx
