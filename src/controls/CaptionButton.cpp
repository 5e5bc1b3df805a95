/*
 * Tracks the caption buttons of a skinned form as plain state, with no drawing and no window
 * calls. TCaptionButton turns mouse points into hover, press and click, and reports changes of its
 * state flags through OnStateChange. TCaptionButtons owns the six buttons, passes mouse input to
 * them in test order and shows or hides them by border style, border icons and window state. The
 * free functions at the end turn a skin position into a rectangle and derive the window menu's
 * items from the same button flags. Points and rectangles are in window coordinates throughout.
 */
#include "controls/CaptionButton.h"

#include "rtl/Published.h"

namespace lx {

// The Stored predicates are false for an empty string, so an unset SkinName or Hint counts as not
// worth storing.
LX_PUBLISHED(TCaptionButton) {
    c.Property(u"SkinName", &TCaptionButton::SkinName, &TCaptionButton::SetSkinName)
        .Stored(&TCaptionButton::IsSkinNameStored);
    c.Property(u"Hint", &TCaptionButton::Hint, &TCaptionButton::SetHint).Stored(&TCaptionButton::IsHintStored);
}

// Fields are written directly, not through the setters, so neither OnStateChange nor
// OnSkinNameChange fires here. Those two handlers, and the momentary hover and press, stay the
// target's own. A null source or one of another class goes to the base.
void TCaptionButton::Assign(const TPersistent* source) {
    if (const auto* other = dynamic_cast<const TCaptionButton*>(source)) {
        buttonRect_ = other->buttonRect_;
        sysCommand_ = other->sysCommand_;
        hitCode_ = other->hitCode_;
        OnClick = other->OnClick;
        enabled_ = other->enabled_;
        visible_ = other->visible_;
        skinName_ = other->skinName_;
        hint_ = other->hint_;
        return;
    }
    TPersistent::Assign(source);
}

// The field is written before the event, so a handler already reads the new state; an equal value
// raises nothing, which spares a repaint on repeated mouse moves.
void TCaptionButton::Change(bool& field, bool value) {
    if (field == value) return;
    field = value;
    OnStateChange(this);
}

bool TCaptionButton::MouseMove(TPoint windowPoint, bool leftButtonDown) {
    if (!Contains(windowPoint)) {
        SetHover(false);
        return false;
    }
    // A disabled button still reports the point as over it, but its hover and press flags are left
    // as they are.
    if (enabled_) {
        SetHover(true);
        if (pressed_ && !leftButtonDown) SetPressed(false);
    }
    return true;
}

bool TCaptionButton::MouseDown(TPoint windowPoint, bool isSysMenuIcon) {
    if (!Contains(windowPoint)) return false;
    if (enabled_) SetPressed(true);
    return enabled_ || !isSysMenuIcon;
}

bool TCaptionButton::MouseUp(TPoint windowPoint, bool& clicked) {
    clicked = false;
    const bool handled = Contains(windowPoint) && enabled_;
    // Read before SetPressed(false) below, which would otherwise wipe out the press that makes
    // this a click.
    if (handled) clicked = pressed_;
    SetPressed(false);
    return handled;
}

namespace {

// Minimise, maximise and restore belong to forms with a single or sizeable border.
bool IsFramed(TFormBorderStyle style) {
    return style == bsSingle || style == bsSizeable;
}

}  // namespace

TCaptionButtons::TCaptionButtons()
    : sysMenuIcon_(std::make_unique<TCaptionButton>(htSysMenu, 0)),
      minButton_(std::make_unique<TCaptionButton>(htMinButton, kSysCommandMinimize)),
      maxButton_(std::make_unique<TCaptionButton>(htMaxButton, kSysCommandMaximize)),
      restoreButton_(std::make_unique<TCaptionButton>(htMaxButton, kSysCommandRestore)),
      closeButton_(std::make_unique<TCaptionButton>(htClose, kSysCommandClose)),
      customButton_(std::make_unique<TCaptionButton>(htObject, 0)) {
    sysMenuIcon_->SetButtonRect({12, 10, 28, 26});
    customButton_->SetVisible(false);
}

std::array<TCaptionButton*, 6> TCaptionButtons::InTestOrder() const {
    return {sysMenuIcon_.get(),   minButton_.get(),   maxButton_.get(),
            restoreButton_.get(), closeButton_.get(), customButton_.get()};
}

std::array<TCaptionButton*, 6> TCaptionButtons::InLayoutOrder() const {
    return {sysMenuIcon_.get(), minButton_.get(),   restoreButton_.get(),
            maxButton_.get(),   closeButton_.get(), customButton_.get()};
}

void TCaptionButtons::UpdateVisibility(TFormBorderStyle borderStyle, TBorderIcons borderIcons) {
    const bool framed = IsFramed(borderStyle);
    // The icon's own flag is part of the condition, so this method can hide the icon but never
    // bring it back.
    sysMenuIcon_->SetVisible(sysMenuIcon_->Visible() && borderIcons.Contains(biSystemMenu));
    minButton_->SetVisible(borderIcons.Contains(biMinimize) && framed);
    // The order matters from here: maximise follows the minimise button just set, and restore then
    // follows maximise. A sizeable form without biMinimize thus gets minimise off, maximise off
    // and restore on.
    maxButton_->SetVisible(minButton_->Visible() && framed);
    maxButton_->SetEnabled(maxButton_->Visible() && borderIcons.Contains(biMaximize));
    restoreButton_->SetVisible(!maxButton_->Visible() && framed);
    closeButton_->SetVisible(borderIcons.Contains(biSystemMenu));
}

void TCaptionButtons::FollowWindowState(TWindowState state, TFormBorderStyle borderStyle, TBorderIcons borderIcons) {
    const bool maximisable = IsFramed(borderStyle) && borderIcons.Contains(biMaximize);
    switch (state) {
        case wsNormal:
            if (maximisable) maxButton_->SetVisible(true);
            restoreButton_->SetVisible(false);
            break;
        case wsMinimized:
            // The maximise button is left alone here, so it may stay visible beside restore.
            if (maximisable) restoreButton_->SetVisible(true);
            break;
        case wsMaximized:
            maxButton_->SetVisible(false);
            if (maximisable) restoreButton_->SetVisible(true);
            break;
    }
}

void TCaptionButtons::Layout(TSize window, const TPositionOf& positionOf) {
    for (TCaptionButton* button : InLayoutOrder()) {
        // Hidden buttons are placed too, so one shown later by FollowWindowState already has its
        // rectangle.
        if (const TSkinItemPos* position = positionOf(*button)) button->SetButtonRect(CaptionButtonRect(*position, window));
    }
}

bool TCaptionButtons::MouseMove(TPoint windowPoint, bool leftButtonDown) {
    bool over = false;
    // The call stands left of the || so that it runs for every button; the other way round, the
    // first hit would skip the rest and leave an old hover standing.
    for (TCaptionButton* button : InTestOrder()) over = button->MouseMove(windowPoint, leftButtonDown) || over;
    return over;
}

void TCaptionButtons::MouseLeave() {
    for (TCaptionButton* button : InTestOrder()) button->MouseLeave();
}

bool TCaptionButtons::MouseDown(TPoint windowPoint, bool framed) {
    for (TCaptionButton* button : InTestOrder()) {
        const bool icon = button == sysMenuIcon_.get();
        if (icon) {
            if (framed) button->MouseDown(windowPoint, true);
            continue;
        }
        if (button->MouseDown(windowPoint, false)) return true;
    }
    return false;
}

TCaptionButtons::TRelease TCaptionButtons::MouseUp(TPoint windowPoint, bool framed) {
    for (TCaptionButton* button : InTestOrder()) {
        const bool icon = button == sysMenuIcon_.get();
        if (icon && !framed) continue;
        bool clicked = false;
        const bool handled = button->MouseUp(windowPoint, clicked);
        // The icon's release never ends the search: a click on it has no action of its own.
        if (icon) continue;
        // A release over an enabled button that was not pressed is handled but clicks nothing.
        if (handled) return {true, clicked ? button : nullptr};
    }
    return {};
}

TRect NormalizedButtonRect(const TRect& placed) {
    TRect rect = placed;
    // For example, {50, 5, 20, 18} becomes {50, 5, 70, 18}: 20 is less than 50 and so is a width,
    // while 18 is not less than 5 and stays an edge.
    if (rect.Right < rect.Left) rect.Right = rect.Left + rect.Right;
    if (rect.Bottom < rect.Top) rect.Bottom = rect.Top + rect.Bottom;
    return rect;
}

TRect CaptionButtonRect(const TSkinItemPos& position, TSize window) {
    return NormalizedButtonRect(position.CalcRect({0, 0, window.cx, window.cy}));
}

TSystemMenuItems SystemMenuItems(TWindowState state, TFormBorderStyle borderStyle, const TCaptionButtons& buttons) {
    const auto offered = [](const TCaptionButton* button) { return button->Visible() && button->Enabled(); };
    TSystemMenuItems items;
    items.Minimize = state != wsMinimized && offered(buttons.MinButton());
    items.Size = state == wsNormal && (borderStyle == bsSizeable || borderStyle == bsSizeToolWin);
    items.Move = state == wsNormal;
    // Restore asks only for Enabled, unlike minimise and maximise, so a hidden restore button does
    // not remove the item.
    items.Restore = state != wsNormal && buttons.RestoreButton()->Enabled();
    items.Maximize = state != wsMaximized && offered(buttons.MaxButton());
    items.DefaultCommand = state == wsNormal ? kSysCommandMaximize : kSysCommandRestore;
    return items;
}

}  // namespace lx
