#include "skin/win/SkinFadeAnimator.h"

#include "imaging/win/ColorBlendDC.h"
#include "rtl/Published.h"
#include "ui/win/Canvas.h"
#include "ui/win/Control.h"
#include "ui/win/GdiObjects.h"

namespace lx {

LX_PUBLISHED(TSkinFadeAnimator) {
}

LX_PUBLISHED(TControlSkinFadeAnimator) {
}

namespace {

// Captures come from GDI drawing, which leaves the alpha bytes of a 32-bit bitmap undefined.
void MakeOpaque(TBitmap& bitmap) {
    GdiFlush();
    for (int y = 0; y < bitmap.Height(); ++y) {
        auto* row = static_cast<std::uint32_t*>(bitmap.ScanLine(y));
        for (int x = 0; x < bitmap.Width(); ++x) row[x] |= 0xFF000000u;
    }
}

void DrawBitmap(HDC dc, const TRect& rect, TBitmap& bitmap) {
    TMemoryDC source;
    TSelectObject selection(source.Get(), bitmap.Handle());
    if (!selection.Selected()) return;
    StretchBlt(dc, rect.Left, rect.Top, rect.Width(), rect.Height(), source.Get(), 0, 0, bitmap.Width(),
               bitmap.Height(), SRCCOPY);
}

}  // namespace

TSkinFadeAnimator::TSkinFadeAnimator(TObject* control, bool active, TSkinAnimatorEvent onChange)
    : TSkinAnimator(control, active, onChange) {
    bitmapHot_.SetPixelFormat(pf32bit);
    bitmapNormal_.SetPixelFormat(pf32bit);
}

TSkinFadeAnimator::~TSkinFadeAnimator() {
    // Out of the worker before any part of this object goes, so that no pass ticks it while it is destroyed.
    Unregister();
    if (targetDC_) EndPaint(false);
}

void TSkinFadeAnimator::Update(bool enabled, bool hot, bool pressed, bool extra) {
    if (enabled != lastEnabled_ || pressed != lastPressed_ || extra != lastExtra_)
        Reset();
    else
        Fade(hot);
    lastEnabled_ = enabled;
    lastPressed_ = pressed;
    lastExtra_ = extra;
}

void TSkinFadeAnimator::Update(bool hot, bool pressed, bool extra) {
    Update(lastEnabled_, hot, pressed, extra);
}

// Towards the hot look (fading in) or away from it (fading out, from the hot look back to the normal one); nothing
// when the control is already on that side.
void TSkinFadeAnimator::Fade(bool hot) {
    if (hot == hot_) return;
    running_ = false;
    dirty_ = false;
    stepCount_ = hot ? FadeInSteps : FadeOutSteps;
    stepDelay_ = hot ? FadeInDelay : FadeOutDelay;
    hot_ = hot;
    reverse_ = !hot;
    step_ = 0;
    needCapture_ = true;
    lastTick_ = GetTickCount();
    running_ = true;
    if (Active() && stepCount_ > 0) Register();
}

void TSkinFadeAnimator::Reset() {
    if (!running_) return;
    running_ = false;
    step_ = 0;
    stepCount_ = 0;
    dirty_ = false;
}

void TSkinFadeAnimator::Tick(std::uint32_t now) {
    if (!running_) return;
    if (now - lastTick_ < static_cast<std::uint32_t>(stepDelay_)) return;
    lastTick_ = now;
    if (step_ < stepCount_ - 1)
        SetStep(step_ + 1);
    else
        Reset();
}

void TSkinFadeAnimator::SetStep(int step) {
    if (step == step_ || step < 0 || step >= stepCount_) return;
    step_ = step;
    Changed();
}

std::uint8_t TSkinFadeAnimator::Alpha() const {
    const int count = stepCount_;
    if (count <= 0) return 255;
    return static_cast<std::uint8_t>(MulDiv(step_ + 1, 255, count));
}

bool TSkinFadeAnimator::BlendPossible() {
    return running_ && bitmapHot_.Handle() && bitmapNormal_.Handle();
}

HDC TSkinFadeAnimator::CaptureDC() const {
    return memDC_ ? memDC_->Get() : nullptr;
}

void TSkinFadeAnimator::ReleaseCapture() {
    captureSelection_.reset();
    memDC_.reset();
}

bool TSkinFadeAnimator::BeginPaint(TCanvas& canvas, const TRect& rect) {
    TCanvasLock lock(canvas);
    const bool paint = BeginPaint(canvas.Handle(), rect);
    if (paint && memDC_) {
        canvas_ = &canvas;
        canvas.SetHandle(memDC_->Get());
    }
    return paint;
}

bool TSkinFadeAnimator::BeginPaint(HDC dc, const TRect& rect) {
    ReleaseCapture();
    targetDC_ = dc;
    rect_ = rect;
    if (noFade_) return true;
    if (!dc) return false;
    if (hot_ != prevHot_ || needCapture_ || !running_) {
        // The control paints into a picture of its current look, over a copy of what lies below it.
        TBitmap& look = hot_ ? bitmapHot_ : bitmapNormal_;
        look.SetSize(rect.Width(), rect.Height());
        if (look.Empty()) return true;
        memDC_ = std::make_unique<TMemoryDC>();
        captureSelection_ = std::make_unique<TSelectObject>(memDC_->Get(), look.Handle());
        if (!*memDC_ || !captureSelection_->Selected()) {
            ReleaseCapture();
            return true;
        }
        BitBlt(memDC_->Get(), 0, 0, rect.Width(), rect.Height(), dc, rect.Left, rect.Top, SRCCOPY);
        // The control's own coordinates land in the picture.
        SetWindowOrgEx(memDC_->Get(), rect.Left, rect.Top, nullptr);
        captured_ = true;
        return true;
    }
    if (BlendPossible()) {
        DrawBlend(dc, rect, reverse_ ? bitmapHot_ : bitmapNormal_, reverse_ ? bitmapNormal_ : bitmapHot_);
        return false;
    }
    return true;
}

bool TSkinFadeAnimator::EndPaint(bool commit) {
    ReleaseCapture();
    const bool hadTarget = targetDC_ != nullptr;
    if (hadTarget) {
        if (canvas_) {
            TCanvasLock lock(*canvas_);
            canvas_->SetHandle(targetDC_);
        }
        if (commit && captured_) {
            TBitmap& captured = hot_ ? bitmapHot_ : bitmapNormal_;
            MakeOpaque(captured);
            if (hot_ != prevHot_)
                // The first picture of a new fade: its first step from the look it starts at.
                DrawBlend(targetDC_, rect_, reverse_ ? bitmapHot_ : bitmapNormal_, captured);
            else
                DrawBitmap(targetDC_, rect_, captured);
        }
    }
    needCapture_ = false;
    prevHot_ = hot_;
    captured_ = false;
    targetDC_ = nullptr;
    canvas_ = nullptr;
    return hadTarget;
}

void TSkinFadeAnimator::DrawBlend(HDC dc, const TRect& rect, TBitmap& start, TBitmap& target) {
    const std::uint8_t alpha = Alpha();
    // Without a picture to start from (the control never painted in that look) the target look shows as it is.
    if (alpha == 255 || start.Empty() || start.Width() != target.Width() || start.Height() != target.Height()) {
        DrawBitmap(dc, rect, target);
        return;
    }
    TBitmap blend;
    blend.Assign(&start);
    if (!BlendBitmaps(blend, target, 0, 0, blend.Width(), blend.Height(), 0, 0, alpha)) {
        DrawBitmap(dc, rect, target);
        return;
    }
    DrawBitmap(dc, rect, blend);
}

TControlSkinFadeAnimator::TControlSkinFadeAnimator(TControl* control, bool active)
    : TSkinFadeAnimator(control, active) {
}

TControlSkinFadeAnimator::~TControlSkinFadeAnimator() {
    Unregister();
}

void TControlSkinFadeAnimator::DoChange() {
    if (!TakeDirty()) return;
    if (auto* control = dynamic_cast<TControl*>(Control())) control->Invalidate();
}

}  // namespace lx
