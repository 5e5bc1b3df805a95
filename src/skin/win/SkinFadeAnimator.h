#pragma once
// TSkinFadeAnimator: a control that becomes hot or stops being hot cross-fades between a picture of its normal look
// and a picture of its hot look instead of switching at once (4 steps in, 10 steps out, one step per worker pass).
//
// How a control paints with one (the three-key Update for controls without an enabled state):
//
//   fade.Update(Enabled(), mouseOver, pressed, false);
//   if (fade.BeginPaint(canvas, ClientRect())) {   // the canvas may now draw into a capture of this look
//       PaintNormally(canvas);
//       fade.EndPaint(true);                        // shows the capture, or the first blend of a new fade
//   }                                               // false: a blended step was drawn, paint nothing
//
// Every paint of a control at rest goes into a capture of its current look, so the two pictures stay fresh; while
// a fade runs, its steps are composed from the two pictures without painting the control. A change of the enabled,
// pressed or extra key ends a fade at once, and the next paint shows the new look directly.

#include <atomic>
#include <cstdint>
#include <memory>

#include "foundation/win/Win32.h"
#include "skin/win/SkinAnimator.h"
#include "ui/Geometry.h"
#include "ui/win/Bitmap.h"

namespace lx {

class TCanvas;
class TControl;
class TMemoryDC;
class TSelectObject;

class TSkinFadeAnimator : public TSkinAnimator {
    LX_CLASS(TSkinFadeAnimator, TSkinAnimator)
public:
    static constexpr int FadeInSteps = 4;
    static constexpr int FadeInDelay = 15;
    static constexpr int FadeOutSteps = 10;
    static constexpr int FadeOutDelay = 15;

    TSkinFadeAnimator(TObject* control, bool active, TSkinAnimatorEvent onChange = {});
    ~TSkinFadeAnimator() override;

    // The control's condition now: a change of enabled, pressed or extra since the last call ends a running fade;
    // otherwise becoming hot fades in and stopping being hot fades out.
    void Update(bool enabled, bool hot, bool pressed, bool extra);
    // The same without the enabled key (caption buttons).
    void Update(bool hot, bool pressed, bool extra);
    // Stops a running fade at once.
    void Reset();

    // Starts painting over `rect` of the canvas. True: paint the control normally on the canvas (whose handle may
    // now be a capture), then call EndPaint(true). False: the animator drew the blended step itself.
    bool BeginPaint(TCanvas& canvas, const TRect& rect);
    // The same on a device context (non-client painting). The context to paint on is CaptureDC() when it is set,
    // else dc itself.
    bool BeginPaint(HDC dc, const TRect& rect);
    // Ends the painting begun: with commit, the captured picture (or a new fade's first blend) is drawn where it
    // belongs. Answers whether BeginPaint had a context.
    bool EndPaint(bool commit);
    // The memory context the control paints into between BeginPaint and EndPaint, or null.
    HDC CaptureDC() const;

    // The next step once StepDelay milliseconds have passed since the last; after the last step the fade ends
    // without a further repaint.
    void Tick(std::uint32_t now) override;
    // Shows step `step` when it is another one within 0..StepCount-1.
    void SetStep(int step);

    int Step() const { return step_; }
    int StepCount() const { return stepCount_; }
    int StepDelay() const { return stepDelay_; }
    std::uint32_t LastTick() const { return lastTick_; }
    // Whether the control counts as hot (the target of the running or last fade).
    bool Hot() const { return hot_; }
    // The fade runs from the hot look to the normal one.
    bool Reverse() const { return reverse_; }
    // The opacity of the target look at the current step: MulDiv(Step + 1, 255, StepCount).
    std::uint8_t Alpha() const;
    // Never redirects or blends: every paint is a normal one (a control being designed).
    bool NoFade() const { return noFade_; }
    void SetNoFade(bool value) { noFade_ = value; }
    // The last captured pictures of each look (32 bits, opaque once a paint was committed).
    const TBitmap& BitmapHot() const { return bitmapHot_; }
    const TBitmap& BitmapNormal() const { return bitmapNormal_; }

private:
    void Fade(bool hot);
    bool BlendPossible();
    void ReleaseCapture();
    // `start` blended with `target` at the current alpha, drawn onto dc at rect.
    void DrawBlend(HDC dc, const TRect& rect, TBitmap& start, TBitmap& target);

    std::atomic<int> step_{0};
    std::atomic<int> stepCount_{0};
    std::atomic<int> stepDelay_{0};
    std::atomic<std::uint32_t> lastTick_{0};

    HDC targetDC_ = nullptr;
    std::unique_ptr<TMemoryDC> memDC_;
    std::unique_ptr<TSelectObject> captureSelection_;
    bool captured_ = false;
    TCanvas* canvas_ = nullptr;
    TRect rect_;

    bool lastEnabled_ = false;
    bool hot_ = false;
    bool lastPressed_ = false;
    bool lastExtra_ = false;
    bool prevHot_ = false;
    bool needCapture_ = true;
    TBitmap bitmapHot_;
    TBitmap bitmapNormal_;
    bool reverse_ = false;
    bool noFade_ = false;
};

// The fade animator of a control: a step repaints the control.
class TControlSkinFadeAnimator : public TSkinFadeAnimator {
    LX_CLASS(TControlSkinFadeAnimator, TSkinFadeAnimator)
public:
    TControlSkinFadeAnimator(TControl* control, bool active);
    ~TControlSkinFadeAnimator() override;

    void DoChange() override;
};

}  // namespace lx
