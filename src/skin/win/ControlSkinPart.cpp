/*
 * Ties controls to skin parts. A binding keeps a name and number, Resolve looks them up in the
 * global engine and stores a borrowed part pointer, and ApplyTo lets that part change a control
 * through a short-lived adapter. SetName leaves the earlier part in place until Resolve runs, and
 * BroadcastSkinChanged tells a whole control tree that the skin changed.
 */
#include "skin/win/ControlSkinPart.h"

#include "skin/LxSkinEngine.h"
#include "skin/SkinItemPart.h"
#include "skin/SkinPartName.h"
#include "skin/SkinnedControl.h"
#include "ui/win/Control.h"
#include "ui/win/Messages.h"
#include "ui/win/WinControl.h"

namespace lx {

bool TSkinnedControlOf::HasParent() const {
    return control_.Parent() != nullptr;
}

TSize TSkinnedControlOf::ParentClientSize() const {
    const TWinControl* parent = control_.Parent();
    return parent ? TSize{parent->ClientWidth(), parent->ClientHeight()} : TSize{};
}

TRect TSkinnedControlOf::BoundsRect() const {
    return control_.BoundsRect();
}

void TSkinnedControlOf::SetBounds(int left, int top, int width, int height) {
    control_.SetBounds(left, top, width, height);
}

void TSkinnedControlOf::SetAnchors(TAnchors anchors) {
    control_.SetAnchors(anchors);
}

void TSkinnedControlOf::SetColor(TColor color) {
    control_.SetColor(color);
}

void TSkinnedControlOf::Disable() {
    control_.SetEnabled(false);
}

void TSkinnedControlOf::Hide() {
    control_.Hide();
}

TFont& TSkinnedControlOf::Font() {
    return *control_.Font();
}

// Comes before the first UpdateAnimator, which hands Control over only when it makes the animator;
// an existing one keeps its old control.
void TControlSkinPart::Init(TControl* control) {
    Clear();
    Control = control;
}

void TControlSkinPart::Clear() {
    SkinName.clear();
    PartId = 0;
    Part = nullptr;
}

std::u16string TControlSkinPart::GetName() const {
    return FormatSkinPartName(SkinName, PartId);
}

void TControlSkinPart::SetName(const std::u16string& text) {
    if (text == GetName()) return;
    TSkinPartName name = ParseSkinPartName(text);
    SkinName = std::move(name.SkinName);
    PartId = name.PartId;
}

void TControlSkinPart::Resolve() {
    TLxSkinEngine* engine = SkinEngine();
    Part = engine ? engine->GetPart(SkinName, PartId) : nullptr;
    // Repaints even when no part was found, so the earlier part's look does not stay on screen.
    if (Control) Control->Invalidate();
}

void TControlSkinPart::ApplyTo(TControl& control) const {
    if (!Part) return;
    TSkinnedControlOf target(control);
    Part->ApplyToControl(&target);
}

void TControlSkinPart::UpdateAnimator(const TSkinItemState* state, bool active) {
    if (!Animator)
        Animator = std::make_unique<TControlSkinFrameAnimator>(Control, active);
    else if (state)
        Animator->SetActive(active);
    // A new animator is not running and so not registered yet; Setup starts it for more than one
    // frame and registers it if active. A null state leaves the active setting alone.
    Animator->Setup(state);
}

void BroadcastSkinChanged(TControl& control) {
    control.Perform(CM_SKINCHANGED, 0, 0);
    auto* container = dynamic_cast<TWinControl*>(&control);
    if (!container) return;
    // A handler may add or remove controls; the count is read again at every step.
    for (int i = 0; i < container->ControlCount(); ++i) {
        if (TControl* child = container->Controls(i)) BroadcastSkinChanged(*child);
    }
}

}  // namespace lx
