#pragma once
// TCaptionButton: one button of a skinned form's caption (system menu icon, minimise, maximise, restore, close or
// a custom one): where it sits in the window, the hit-test code and system command it stands for, its state, and
// the skin part reference it is drawn from.

#include <cstdint>
#include <string>

#include "rtl/Persistent.h"
#include "ui/Geometry.h"

namespace lx {

class TCaptionButton : public TPersistent {
    LX_CLASS(TCaptionButton, TPersistent)
public:
    static constexpr std::int32_t kHitObject = 19;  // HTOBJECT

    TCaptionButton() = default;
    TCaptionButton(std::int32_t hitCode, std::int32_t sysCommand) : hitCode_(hitCode), sysCommand_(sysCommand) {}

    // Copies rectangle, command, hit code, events, state, skin reference and hint.
    void Assign(const TPersistent* source) override;

    // Window coordinates (origin at the window's top-left corner).
    const TRect& ButtonRect() const { return buttonRect_; }
    void SetButtonRect(const TRect& value) { buttonRect_ = value; }
    std::int32_t HitCode() const { return hitCode_; }
    void SetHitCode(std::int32_t value) { hitCode_ = value; }
    // The WM_SYSCOMMAND code a click sends; 0 calls OnClick instead.
    std::int32_t SysCommand() const { return sysCommand_; }
    void SetSysCommand(std::int32_t value) { sysCommand_ = value; }

    // Each state change tells OnStateChange, so that the form recomputes and repaints its frame.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value) { Change(enabled_, value); }
    bool Visible() const { return visible_; }
    void SetVisible(bool value) { Change(visible_, value); }
    bool Hover() const { return hover_; }
    void SetHover(bool value) { Change(hover_, value); }
    bool Pressed() const { return pressed_; }
    void SetPressed(bool value) { Change(pressed_, value); }

    // The skin item reference "name(index)" the button is drawn from; empty: the part the form's item gives.
    const std::u16string& SkinName() const { return skinName_; }
    void SetSkinName(const std::u16string& value) { skinName_ = value; }
    bool IsSkinNameStored() const { return !skinName_.empty(); }
    const std::u16string& Hint() const { return hint_; }
    void SetHint(const std::u16string& value) { hint_ = value; }
    bool IsHintStored() const { return !hint_.empty(); }

    TNotifyEvent OnClick;
    TNotifyEvent OnStateChange;

private:
    void Change(bool& field, bool value);

    TRect buttonRect_{0, 0, 20, 20};
    std::int32_t hitCode_ = kHitObject;
    std::int32_t sysCommand_ = 0;
    bool enabled_ = true;
    bool visible_ = true;
    bool hover_ = false;
    bool pressed_ = false;
    std::u16string skinName_;
    std::u16string hint_;
};

}  // namespace lx
