#pragma once
// TLxHintWindow: the application's hint window in the skinned program (installed at start-up, and asked for by
// the skinned forms for their own hints, the caption buttons' among them). A short hint that follows a pause
// slides or fades in as the user's tooltip settings say; hints in quick succession and long ones appear at once.
// Clicking the frame closes it, moving over the frame does not.

#include <string>

#include "ui/win/HintWindow.h"

namespace lx {

class TLxHintWindow : public THintWindow {
    LX_CLASS(TLxHintWindow, THintWindow)
public:
    explicit TLxHintWindow(TComponent* owner);

    void ActivateHint(const TRect& rect, const std::u16string& hint) override;
    bool IsHintMsg(const MSG& msg) override;

protected:
    void CMTextChanged(TMessage& message) override;

private:
    bool activating_ = false;
};

// Makes TLxHintWindow the application's hint window class (a step of the program's start-up).
void InstallLxHintWindow();

}  // namespace lx
