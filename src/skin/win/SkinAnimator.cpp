/*
 * Advances animators on the worker thread and repaints on the user-interface thread. Tick moves a
 * frame and calls Changed, which only raises flags while the animator is registered; DoChange
 * later clears the dirty flag and notifies. Registration needs an animator both active and
 * running, so SetActive and Setup each attempt it.
 */
#include "skin/win/SkinAnimator.h"

#include <algorithm>

#include "rtl/Published.h"
#include "skin/SkinItemState.h"
#include "skin/win/SkinAnimatorThread.h"
#include "ui/win/Control.h"

namespace lx {

LX_PUBLISHED(TSkinAnimator) {
}

LX_PUBLISHED(TSkinFrameAnimator) {
}

LX_PUBLISHED(TControlSkinFrameAnimator) {
}

TSkinAnimator::TSkinAnimator(TObject* control, bool active, TSkinAnimatorEvent onChange)
    : OnChange(onChange), control_(control), active_(active) {
}

TSkinAnimator::~TSkinAnimator() {
    SetActive(false);
}

void TSkinAnimator::SetActive(bool active) {
    if (active == active_) return;
    active_ = active;
    if (active)
        Register();
    else
        Unregister();
}

void TSkinAnimator::Register() {
    if (running_ && !Registered()) RegisterSkinAnimator(*this);
}

void TSkinAnimator::Unregister() {
    if (Registered()) UnregisterSkinAnimator(*this);
}

void TSkinAnimator::Changed() {
    if (!running_) return;
    // Set before the list's flag: in the other order the user-interface thread could take that
    // flag, find nothing dirty and leave this change unnotified until another one.
    dirty_ = true;
    // The worker ticks only registered animators, and their list stays put while it ticks them.
    if (TSkinAniImageList* list = registeredIn_.load())
        list->RepaintPending = true;
    else
        DoChange();
}

void TSkinAnimator::DoChange() {
    if (TakeDirty()) OnChange(this);
}

void TSkinAnimator::Tick(std::uint32_t) {
}

void TSkinAnimator::Stop() {
    running_ = false;
}

TSkinFrameAnimator::~TSkinFrameAnimator() {
    Unregister();
}

void TSkinFrameAnimator::Setup(const TSkinItemState* state) {
    if (!state) {
        running_ = false;
        frameIndex_ = 0;
        frameCount_ = 1;
        return;
    }
    frameCount_ = state->Animation().FrameCount();
    frameDelay_ = state->Animation().FrameDelay();
    running_ = frameCount_ > 1;
    if (Active()) Register();
}

void TSkinFrameAnimator::SetFrame(int index) {
    if (index == frameIndex_ || index < 0 || index >= frameCount_) return;
    frameIndex_ = index;
    Changed();
}

void TSkinFrameAnimator::Tick(std::uint32_t now) {
    if (!running_) return;
    // Unsigned difference: right across the wrap of the tick count after 49.7 days. A skin's negative delay
    // counts as none.
    if (now - lastTick_ < static_cast<std::uint32_t>(std::max(0, frameDelay_.load()))) return;
    // Counts from this tick, not from when the step was due, so lateness is not made up: with a
    // delay of 120, ticks 50, 100 and 150 after the last step advance only at 150.
    lastTick_ = now;
    const int next = frameIndex_ + 1;
    SetFrame(next < frameCount_ ? next : 0);
}

void TSkinFrameAnimator::Stop() {
    running_ = false;
    dirty_ = false;
    frameIndex_ = 0;
}

TControlSkinFrameAnimator::~TControlSkinFrameAnimator() {
    Unregister();
}

void TControlSkinFrameAnimator::DoChange() {
    auto* control = dynamic_cast<TControl*>(Control());
    if (!control) {
        TSkinFrameAnimator::DoChange();
        return;
    }
    // Changes made since the last notification share one repaint, and OnChange is not called for a
    // control.
    if (TakeDirty()) control->Invalidate();
}

}  // namespace lx
