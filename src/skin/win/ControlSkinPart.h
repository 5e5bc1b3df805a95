#pragma once
// How a control follows the skin. A control binds itself to one part of one skin item with a TControlSkinPart,
// named "Name(id)" (SkinPartName.h), resolves it against the global engine, and draws the part's states with the
// binding's frame animator. When the skin changes, skinned forms send CM_SKINCHANGED to themselves and to every
// control they hold (BroadcastSkinChanged); each control then resolves its bindings again.
//
//   TControlSkinPart face;                      // a member of the control
//   face.Init(this);                            // in the constructor
//   face.SetName(u"DetailsButton(1)");          // from the published SkinName
//   face.Resolve();                             // now, and on CM_SKINCHANGED
//   if (TSkinItemState* state = face.HasPart() ? face.Part->GetState(enabled, hot, pressed, false) : nullptr) {
//       face.UpdateAnimator(state, true);       // in Paint, with the state about to be drawn
//       ... draw state with face.FrameIndex() ...
//   }

#include <memory>
#include <string>

#include "skin/SkinnedControl.h"
#include "skin/win/SkinAnimator.h"

namespace lx {

class TControl;
class TSkinItemPart;
class TSkinItemState;

// A control as the skin model places and styles it (TSkinItemPart::ApplyToControl).
class TSkinnedControlOf final : public ISkinnedControl {
public:
    explicit TSkinnedControlOf(TControl& control) : control_(control) {}

    bool HasParent() const override;
    TSize ParentClientSize() const override;
    TRect BoundsRect() const override;
    void SetBounds(int left, int top, int width, int height) override;
    void SetAnchors(TAnchors anchors) override;
    void SetColor(TColor color) override;
    void Disable() override;
    void Hide() override;
    TFont& Font() override;

private:
    TControl& control_;
};

struct TControlSkinPart {
    // The control that a new part or a new animation frame repaints, or null.
    TControl* Control = nullptr;
    // The skin item's name and the part's number in it.
    std::u16string SkinName;
    int PartId = 0;
    // The resolved part (owned by the engine's files), or null: the control then draws its unskinned look.
    TSkinItemPart* Part = nullptr;
    // The frame animator of the states drawn, made by UpdateAnimator; owned.
    std::unique_ptr<TSkinFrameAnimator> Animator;

    // Clear, then binds the control.
    void Init(TControl* control);
    // No name, part 0, no part; the animator stays.
    void Clear();
    // "Name(id)", or the name alone for part 0 or no name.
    std::u16string GetName() const;
    // Sets SkinName and PartId from "Name(id)" when the text differs from GetName(); Part is not touched.
    void SetName(const std::u16string& text);
    // Part becomes the global engine's GetPart(SkinName, PartId) (which may load the skin file of that name), and
    // the control repaints.
    void Resolve();
    bool HasPart() const { return Part != nullptr; }
    // Places and styles the control as the part says (bounds, anchors, colour, enabled, visible, font).
    void ApplyTo(TControl& control) const;
    // Points the frame animator at the state about to be drawn, making it (for Control, active or not) the first
    // time; later calls with a state make it active or inactive.
    void UpdateAnimator(const TSkinItemState* state, bool active);
    void FreeAnimator() { Animator.reset(); }
    // The frame of the state's animation strip to draw: 0 without an animator.
    int FrameIndex() const { return Animator ? Animator->FrameIndex() : 0; }
};

// Sends CM_SKINCHANGED (both parameters 0) to the control and then, for a window control, to each of its
// controls in order, each with its own controls in the same way (depth first).
void BroadcastSkinChanged(TControl& control);

}  // namespace lx
