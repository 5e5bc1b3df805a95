#pragma once
// TLxButton: the system's push button (TButton: focus, keyboard, Default and Cancel, the screen reader's name)
// with a face from a skin part. While SkinName ("Item(part)") names a part with states, the button draws itself:
// the state for its condition (normal, hot under the mouse, pressed, disabled; state 4, when the skin has it,
// while Enter would press it), the caption in the button's font overlaid by the state's font, and the focus
// rectangle after keyboard use. Without such a part it is the plain system button.

#include <string>

#include "skin/win/ControlSkinPart.h"
#include "ui/win/Button.h"

namespace lx {

class TLxButton : public TButton {
    LX_CLASS(TLxButton, TButton)
public:
    explicit TLxButton(TComponent* owner);

    std::u16string SkinName() const { return face_.GetName(); }
    void SetSkinName(const std::u16string& value);
    // Whether the skin draws the button now.
    bool Skinned() const;
    const TControlSkinPart& FacePart() const { return face_; }

    void Loaded() override;

protected:
    UINT ButtonType(bool asDefault) const override;
    void Dispatch(TMessage& message) override;
    void CMFocusChanged(TMessage& message) override;
    void CMMouseEnter(TMessage& message) override;
    void CMMouseLeave(TMessage& message) override;

private:
    // The part again from the engine; the window turns owner-drawn or back.
    void ResolveFace();
    void DrawFace(const DRAWITEMSTRUCT& item);

    TControlSkinPart face_;
    bool hot_ = false;
};

}  // namespace lx
