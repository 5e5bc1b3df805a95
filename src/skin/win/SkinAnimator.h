#pragma once
// Animators of skinned controls. A running animator is ticked by the process's one animation worker
// (SkinAnimatorThread.h), which only counts time and raises flags; the change notification (DoChange: a repaint)
// runs on the user-interface thread. TSkinFrameAnimator steps through the frames of a state's animation strip;
// TSkinFadeAnimator (SkinFadeAnimator.h) cross-fades a control between its normal and hot looks.
//
// An animator registers with the worker while it is Active and Running, and leaves it when it is made inactive or
// freed, so that the worker never ticks a freed animator. Every class derived from an animator leaves the worker
// first thing in its destructor (Unregister), before the worker could tick a half-destroyed object.

#include <atomic>
#include <cstdint>

#include "rtl/Object.h"
#include "rtl/TypeInfo.h"

namespace lx {

class TSkinAnimator;
class TSkinAniImageList;
class TSkinItemState;

// Told on the user-interface thread that the animator changed since the last call.
using TSkinAnimatorEvent = TEvent<void(TSkinAnimator* Animator)>;

class TSkinAnimator : public TObject {
    LX_CLASS(TSkinAnimator, TObject)
public:
    // `control` is what a change repaints: a control for the control variants, any object or null otherwise.
    TSkinAnimator(TObject* control, bool active, TSkinAnimatorEvent onChange = {});
    // Leaves the worker first (waiting for a pass that is ticking it), so that it is never ticked once gone.
    ~TSkinAnimator() override;

    TObject* Control() const { return control_; }
    void SetControl(TObject* control) { control_ = control; }
    // Whether the animator may be ticked; making it active registers a running animator, making it inactive
    // takes it out of the worker.
    bool Active() const { return active_; }
    void SetActive(bool active);
    // Whether it is in the worker's list; a stopped animator may stay there until it is made inactive or freed.
    bool Registered() const { return registeredIn_.load() != nullptr; }
    bool Running() const { return running_; }
    // Whether it changed since the last change notification.
    bool Dirty() const { return dirty_; }

    // Marks a change of a running animator. A registered one leaves the notification to the worker's next
    // repaint message; one that is not registered is told at once.
    void Changed();
    // The change notification (user-interface thread): OnChange when the animator is dirty.
    virtual void DoChange();
    // One step of the worker thread at the time `now` (milliseconds of GetTickCount); the base does nothing.
    virtual void Tick(std::uint32_t now);
    virtual void Stop();

    TSkinAnimatorEvent OnChange;

protected:
    // Into the worker's list (making a worker when there is none), when running and not registered yet.
    void Register();
    void Unregister();
    // Clears Dirty and answers whether it was set.
    bool TakeDirty() { return dirty_.exchange(false); }

    // Written by both threads, each a whole value.
    std::atomic<bool> running_{false};
    std::atomic<bool> dirty_{false};

private:
    friend class TSkinAniImageList;

    TObject* control_;
    bool active_;
    // The worker's list that holds the animator; set and cleared by the list under its write lock.
    std::atomic<TSkinAniImageList*> registeredIn_{nullptr};
};

class TSkinFrameAnimator : public TSkinAnimator {
    LX_CLASS(TSkinFrameAnimator, TSkinAnimator)
public:
    using TSkinAnimator::TSkinAnimator;
    ~TSkinFrameAnimator() override;

    // Points the animator at a state: its strip's FrameCount and FrameDelay; it runs when the strip has more than
    // one frame (and registers when active). The frame index stays: painting shows the first frame for an index
    // beyond the strip, and the next step wraps. Without a state it stops at frame 0 of 1.
    void Setup(const TSkinItemState* state);
    // Shows frame `index` when it is another one within 0..FrameCount-1.
    void SetFrame(int index);
    // The frame painting draws.
    int FrameIndex() const { return frameIndex_; }
    int FrameCount() const { return frameCount_; }
    // Milliseconds between frames.
    int FrameDelay() const { return frameDelay_; }
    std::uint32_t LastTick() const { return lastTick_; }

    // The next frame (0 after the last) once FrameDelay milliseconds have passed since the last step.
    void Tick(std::uint32_t now) override;
    // Not running, not dirty, frame 0.
    void Stop() override;

private:
    std::atomic<int> frameIndex_{0};
    std::atomic<int> frameDelay_{0};
    std::atomic<std::uint32_t> lastTick_{0};
    std::atomic<int> frameCount_{0};
};

// The frame animator of a control's skin binding: a change repaints Control when that is a control (else OnChange
// is told, as for any animator).
class TControlSkinFrameAnimator : public TSkinFrameAnimator {
    LX_CLASS(TControlSkinFrameAnimator, TSkinFrameAnimator)
public:
    TControlSkinFrameAnimator(TObject* control, bool active) : TSkinFrameAnimator(control, active) {}
    ~TControlSkinFrameAnimator() override;

    void DoChange() override;
};

}  // namespace lx
