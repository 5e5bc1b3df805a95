#pragma once
// TLxHintWindow: the application's hint window in the skinned program (installed at start-up, and asked for by
// the skinned forms for their own hints, the caption buttons' among them). A short hint that follows a pause
// slides or fades in as the user's tooltip settings say; hints in quick succession and long ones appear at once.
// Clicking the frame closes it, moving over the frame does not. The skin's "HintWindow" item (part 0, state 0)
// draws its background and border and gives its font; without it the hint keeps the system's tooltip look.

#include <string>

#include "skin/win/ControlSkinPart.h"
#include "ui/win/HintWindow.h"

namespace lx {

class TLxHintWindow : public THintWindow {
    LX_CLASS(TLxHintWindow, THintWindow)
public:
    explicit TLxHintWindow(TComponent* owner);

    TRect CalcHintRect(int maxWidth, const std::u16string& hint, void* data) override;
    void ActivateHint(const TRect& rect, const std::u16string& hint) override;
    bool IsHintMsg(const MSG& msg) override;

protected:
    void CreateParams(TCreateParams& params) override;
    void CMTextChanged(TMessage& message) override;
    void Paint() override;

private:
    // Binds the skin's look again (the skin may have changed since the last hint): border, font.
    void ApplySkin();
    TSkinItemState* SkinState() const;

    TControlSkinPart skin_;
    bool activating_ = false;
};

// Makes TLxHintWindow the application's hint window class (a step of the program's start-up).
void InstallLxHintWindow();

}  // namespace lx
