#include "skin/win/ControlSkinPart.h"

#include "skin/LxSkinEngine.h"
#include "skin/SkinItemPart.h"
#include "skin/SkinPartName.h"
#include "skin/SkinnedControl.h"
#include "ui/win/Control.h"
#include "ui/win/Messages.h"
#include "ui/win/WinControl.h"

namespace lx {

namespace {

// A control as the skin model places and styles it.
class TSkinnedControlOf final : public ISkinnedControl {
public:
    explicit TSkinnedControlOf(TControl& control) : control_(control) {}

    bool HasParent() const override { return control_.Parent() != nullptr; }
    TSize ParentClientSize() const override {
        const TWinControl* parent = control_.Parent();
        return parent ? TSize{parent->ClientWidth(), parent->ClientHeight()} : TSize{};
    }
    TRect BoundsRect() const override { return control_.BoundsRect(); }
    void SetBounds(int left, int top, int width, int height) override { control_.SetBounds(left, top, width, height); }
    void SetAnchors(TAnchors anchors) override { control_.SetAnchors(anchors); }
    void SetColor(TColor color) override { control_.SetColor(color); }
    void Disable() override { control_.SetEnabled(false); }
    void Hide() override { control_.Hide(); }
    TFont& Font() override { return *control_.Font(); }

private:
    TControl& control_;
};

}  // namespace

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
