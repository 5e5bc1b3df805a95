#pragma once
// TCaptionButton: one button of a skinned form's caption (system menu icon, minimise, maximise, restore, close or
// a custom one): where it sits in the window, the hit-test code and system command it stands for, its state, and
// the skin part reference it is drawn from.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "controls/HitCodes.h"
#include "rtl/Persistent.h"
#include "skin/SkinItemPos.h"
#include "ui/ControlTypes.h"
#include "ui/Geometry.h"

namespace lx {

// The WM_SYSCOMMAND codes of the caption buttons (the platform's SC_ values).
inline constexpr std::int32_t kSysCommandMinimize = 0xF020;
inline constexpr std::int32_t kSysCommandMaximize = 0xF030;
inline constexpr std::int32_t kSysCommandClose = 0xF060;
inline constexpr std::int32_t kSysCommandRestore = 0xF120;

class TCaptionButton : public TPersistent {
    LX_CLASS(TCaptionButton, TPersistent)
public:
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

    // Each state change tells OnStateChange, so that the form repaints its frame.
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
    // Tells OnSkinNameChange after every write, so that the form resolves the name with the skin engine.
    void SetSkinName(const std::u16string& value) {
        skinName_ = value;
        OnSkinNameChange(this);
    }
    bool IsSkinNameStored() const { return !skinName_.empty(); }
    const std::u16string& Hint() const { return hint_; }
    void SetHint(const std::u16string& value) { hint_ = value; }
    bool IsHintStored() const { return !hint_.empty(); }

    // The mouse over the caption, each point in window coordinates. Over: visible and inside ButtonRect.
    bool Contains(TPoint windowPoint) const { return visible_ && PtInRect(buttonRect_, windowPoint); }
    // Hovered while over it and enabled; a press that outlived the left button (released elsewhere) ends. True
    // when over it (the form then asks for the leave notification).
    bool MouseMove(TPoint windowPoint, bool leftButtonDown);
    void MouseLeave() { SetHover(false); }
    // Pressed when over it and enabled. Handled when over it, unless it is a disabled system-menu icon: a disabled
    // button swallows the press, a disabled icon lets the caption drag.
    bool MouseDown(TPoint windowPoint, bool isSysMenuIcon);
    // The press ends in every case. Handled when over it and enabled; clicked when it was pressed as well.
    bool MouseUp(TPoint windowPoint, bool& clicked);

    TNotifyEvent OnClick;
    TNotifyEvent OnStateChange;
    TNotifyEvent OnSkinNameChange;

private:
    void Change(bool& field, bool value);

    TRect buttonRect_{0, 0, 20, 20};
    std::int32_t hitCode_ = htObject;
    std::int32_t sysCommand_ = 0;
    bool enabled_ = true;
    bool visible_ = true;
    bool hover_ = false;
    bool pressed_ = false;
    std::u16string skinName_;
    std::u16string hint_;
};

// The six caption buttons of a skinned form in their fixed roles, made with their hit codes, system commands and
// first states, and the rules that show and hide them.
class TCaptionButtons {
public:
    TCaptionButtons();

    TCaptionButton* SysMenuIcon() const { return sysMenuIcon_.get(); }
    TCaptionButton* MinButton() const { return minButton_.get(); }
    TCaptionButton* MaxButton() const { return maxButton_.get(); }
    TCaptionButton* RestoreButton() const { return restoreButton_.get(); }
    TCaptionButton* CloseButton() const { return closeButton_.get(); }
    TCaptionButton* CustomButton() const { return customButton_.get(); }

    // The order in which the hit test and the mouse ask them: icon, minimise, maximise, restore, close, custom.
    std::array<TCaptionButton*, 6> InTestOrder() const;
    // The order in which a layout places them: icon, minimise, restore, maximise, close, custom.
    std::array<TCaptionButton*, 6> InLayoutOrder() const;

    // Which buttons a form of that border style and those icons shows, once a skin has been applied: the icon
    // keeps its visibility only with a system menu; minimise, maximise and restore only on a framed form
    // (single or sizeable border), maximise disabled without biMaximize, restore instead of both without
    // biMinimize; close with a system menu.
    void UpdateVisibility(TFormBorderStyle borderStyle, TBorderIcons borderIcons);
    // After the window state changed: maximise or restore, whichever the state offers (when the form may be
    // maximised at all).
    void FollowWindowState(TWindowState state, TFormBorderStyle borderStyle, TBorderIcons borderIcons);

    // Places each button that has a position (by its skin part) where the position puts it in a window of that
    // size (CaptionButtonRect); a button without one keeps its rectangle.
    using TPositionOf = std::function<const TSkinItemPos*(const TCaptionButton&)>;
    void Layout(TSize window, const TPositionOf& positionOf);

    // The mouse over the caption (window coordinates), for all buttons in test order. The system-menu icon takes
    // part in presses and releases only on a framed form (as in the hit test).
    // True when the point is over a button.
    bool MouseMove(TPoint windowPoint, bool leftButtonDown);
    void MouseLeave();
    // True when a button took the press (the icon's answer does not end the search: its press opens the menu).
    bool MouseDown(TPoint windowPoint, bool framed);
    struct TRelease {
        bool Handled = false;
        // The button to click, with its press already ended; null when none.
        TCaptionButton* Clicked = nullptr;
    };
    TRelease MouseUp(TPoint windowPoint, bool framed);

private:
    std::unique_ptr<TCaptionButton> sysMenuIcon_;
    std::unique_ptr<TCaptionButton> minButton_;
    std::unique_ptr<TCaptionButton> maxButton_;
    std::unique_ptr<TCaptionButton> restoreButton_;
    std::unique_ptr<TCaptionButton> closeButton_;
    std::unique_ptr<TCaptionButton> customButton_;
};

// The rectangle a skin part's position gives a caption button, read as a skin writes it: a right or bottom value
// smaller than the origin is an extent (Right becomes Left + Right, Bottom becomes Top + Bottom).
TRect NormalizedButtonRect(const TRect& placed);
// Where a caption button goes in a window of that size (window coordinates), by its skin part's position.
TRect CaptionButtonRect(const TSkinItemPos& position, TSize window);

// Which items of the window menu a form offers, by its state and its caption buttons.
struct TSystemMenuItems {
    bool Minimize = false;
    bool Size = false;
    bool Move = false;
    bool Restore = false;
    bool Maximize = false;
    // The command that a double-click on the icon would run: restore when minimised or maximised, else maximise.
    std::int32_t DefaultCommand = 0;

    bool operator==(const TSystemMenuItems&) const = default;
};
TSystemMenuItems SystemMenuItems(TWindowState state, TFormBorderStyle borderStyle, const TCaptionButtons& buttons);

}  // namespace lx
