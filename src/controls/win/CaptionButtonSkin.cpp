/*
 * Ties a caption button to a skin part and paints it as part of the form's frame. The part comes
 * from the form's skin item or, once the button has a SkinName, from that name; both routes end in
 * skinPart_, which Paint reads. Changing the part also sets the button's visibility and enabling
 * and has the frame computed again. Paint picks the state from the button's flags and draws it
 * through a cross-fade and a frame animator, both made on first need and both calling back to
 * repaint the frame alone.
 */
#include "controls/win/CaptionButtonSkin.h"

#include "controls/CaptionButton.h"
#include "controls/win/BaseForm.h"
#include "rtl/Published.h"
#include "skin/SkinItem.h"
#include "skin/SkinItemPart.h"
#include "skin/win/SkinStateDrawing.h"
#include "ui/win/Application.h"
#include "ui/win/Canvas.h"

namespace lx {

LX_PUBLISHED(TCaptionButtonSkin) {
}

TCaptionButtonSkin::TCaptionButtonSkin(TBaseForm& form, TCaptionButton& button) : form_(form), button_(button) {
    skinPart_.Init(&form);
}

TCaptionButtonSkin::~TCaptionButtonSkin() = default;

bool TCaptionButtonSkin::IsSysMenuIcon() const {
    return &button_ == form_.SysMenuIcon();
}

void TCaptionButtonSkin::SetFormPart(TSkinItem* item, int partId) {
    // formPart_ keeps its earlier value here, and SkinNameChanged falls back on it when the name
    // resolves to no part.
    if (!button_.SkinName().empty()) return;
    formPart_ = item ? item->PartById(partId) : nullptr;
    ApplyPart();
}

void TCaptionButtonSkin::ApplyPart() {
    skinPart_.Part = formPart_;
    if (formPart_) {
        button_.SetVisible(formPart_->Position().IsSet() && formPart_->Visible());
        button_.SetEnabled(formPart_->Enabled());
    } else {
        button_.SetVisible(false);
        button_.SetEnabled(false);
    }
    form_.FrameChanged();
}

void TCaptionButtonSkin::SkinNameChanged() {
    skinPart_.SetName(button_.SkinName());
    skinPart_.Resolve();
    TSkinItemPart* part = skinPart_.Part;
    if (!part) {
        ApplyPart();
        return;
    }
    button_.SetVisible(part->Position().IsSet() && part->Visible());
    button_.SetEnabled(part->Enabled());
    // Placed from the form's full window size, before the frame is computed again; ApplyPart
    // leaves the rectangle as it is.
    button_.SetButtonRect(CaptionButtonRect(part->Position(), {form_.Width(), form_.Height()}));
    form_.FrameChanged();
}

void TCaptionButtonSkin::StopFade() {
    if (fade_) fade_->Reset();
}

void TCaptionButtonSkin::AnimatorChanged(TSkinAnimator* /*animator*/) {
    // A step of an animation: the frame alone is painted again.
    form_.RepaintNonClient();
}

bool TCaptionButtonSkin::Paint(TCanvas& canvas) {
    const TRect rect = button_.ButtonRect();
    // Nothing to draw counts as painted, so the caller does not draw its own look instead.
    if (!button_.Visible() || IsRectEmpty(rect)) return true;
    // The icon always shows as enabled, never hot or pressed.
    const bool icon = IsSysMenuIcon();
    const bool enabled = icon || button_.Enabled();
    const bool hot = !icon && button_.Hover();
    // Pressed counts only under the mouse: with Pressed() true and Hover() false, both flags are
    // false and the normal look is chosen.
    const bool pressed = hot && button_.Pressed();
    TSkinItemPart* part = skinPart_.Part;
    TSkinItemState* state = part ? part->GetState(enabled, hot, pressed, false) : nullptr;
    if (!state) {
        if (!icon) return false;
        DrawIcon(canvas.Handle());
        return true;
    }
    HDC dc = canvas.Handle();
    bool fading = false;
    if (part->StateCount() > 0) {
        if (!fade_)
            fade_ = std::make_unique<TSkinFadeAnimator>(&form_, true,
                                                        TSkinAnimatorEvent::Of<&TCaptionButtonSkin::AnimatorChanged>(this));
        fade_->Update(hot, pressed, false);
        // False: the fade drew a blended step itself.
        if (!fade_->BeginPaint(dc, rect)) return true;
        fading = true;
        // The state goes into the fade's capture DC if there is one, else straight to the canvas;
        // EndPaint is called only after BeginPaint returned true.
        if (const HDC capture = fade_->CaptureDC()) dc = capture;
    }
    if (!skinPart_.Animator)
        skinPart_.Animator = std::make_unique<TSkinFrameAnimator>(
            &form_, true, TSkinAnimatorEvent::Of<&TCaptionButtonSkin::AnimatorChanged>(this));
    // Updated before FrameIndex() is read, so that the frame drawn belongs to this state.
    skinPart_.UpdateAnimator(state, true);
    DrawDC(state, dc, rect, skinPart_.FrameIndex());
    if (fading) fade_->EndPaint(true);
    return true;
}

void TCaptionButtonSkin::DrawIcon(HDC dc) {
    if (!iconCopy_) {
        // The window's own icon (WM_SETICON from anywhere), else the form's, the application's, the system's.
        HICON source = nullptr;
        if (form_.HandleAllocated()) {
            source = reinterpret_cast<HICON>(SendMessageW(form_.Handle(), WM_GETICON, ICON_SMALL, 0));
            if (!source) source = reinterpret_cast<HICON>(SendMessageW(form_.Handle(), WM_GETICON, ICON_BIG, 0));
        }
        if (!source) source = form_.Icon();
        if (!source) source = Application().Icon();
        if (!source) source = LoadIconW(nullptr, IDI_APPLICATION);
        // The source icon stays with its owner; only the copy is held here. If copying fails,
        // nothing is drawn and the next call tries again.
        iconCopy_.Reset(static_cast<HICON>(CopyImage(source, IMAGE_ICON, 16, 16, LR_COPYFROMRESOURCE)));
    }
    const TRect r = button_.ButtonRect();
    if (iconCopy_) DrawIconEx(dc, r.Left, r.Top, iconCopy_.Get(), r.Width(), r.Height(), 0, nullptr, DI_NORMAL);
}

}  // namespace lx
