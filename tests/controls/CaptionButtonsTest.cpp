/*
 * Checks the buttons of a window's caption without a window: which of them show, where they are
 * placed, how they answer the mouse and what the window menu offers. Border style and icons decide
 * visibility first, the window state then adjusts maximise and restore, and mouse handling and
 * menu work from the resulting button states. Tests compare short strings of flags, so a failure
 * shows the whole row of buttons at once.
 */
#include "controls/CaptionButton.h"

#include "controls/FlatFrame.h"

#include <gtest/gtest.h>

#include <string>

namespace lx {
namespace {

// The two flags are independent: "-e" is a hidden button that is still enabled, "v-" one that
// shows greyed.
std::string Flags(const TCaptionButton* button) {
    return std::string(button->Visible() ? "v" : "-") + (button->Enabled() ? "e" : "-");
}

// Visibility and enabling of icon, minimise, maximise, restore and close.
std::string States(const TCaptionButtons& b) {
    // The custom button is left out, since neither border style nor window state is expected to
    // change it here.
    return Flags(b.SysMenuIcon()) + " " + Flags(b.MinButton()) + " " + Flags(b.MaxButton()) + " " +
           Flags(b.RestoreButton()) + " " + Flags(b.CloseButton());
}

TEST(CaptionButtons, StartWithTheirRolesAndTestAndLayoutOrders) {
    const TCaptionButtons b;
    struct Role {
        const TCaptionButton* button;
        std::int32_t hitCode;
        std::int32_t sysCommand;
        bool visible;
    };
    // Maximise and restore share one hit code, so the hit code alone cannot tell them apart; the
    // system command does. The icon and the custom button send no command of their own.
    const Role roles[] = {
        {b.SysMenuIcon(), htSysMenu, 0, true},
        {b.MinButton(), htMinButton, kSysCommandMinimize, true},
        {b.MaxButton(), htMaxButton, kSysCommandMaximize, true},
        {b.RestoreButton(), htMaxButton, kSysCommandRestore, true},
        {b.CloseButton(), htClose, kSysCommandClose, true},
        {b.CustomButton(), htObject, 0, false},
    };
    for (const Role& role : roles) {
        EXPECT_EQ(role.button->HitCode(), role.hitCode);
        EXPECT_EQ(role.button->SysCommand(), role.sysCommand);
        EXPECT_EQ(role.button->Visible(), role.visible);
        EXPECT_TRUE(role.button->Enabled());
    }
    // Before any layout the icon already has its 16 x 16 place, while the close button has a 20 x
    // 20 rectangle at the origin.
    EXPECT_EQ(b.SysMenuIcon()->ButtonRect(), (TRect{12, 10, 28, 26}));
    EXPECT_EQ(b.CloseButton()->ButtonRect(), (TRect{0, 0, 20, 20}));
    EXPECT_EQ(b.InTestOrder(), (std::array{b.SysMenuIcon(), b.MinButton(), b.MaxButton(), b.RestoreButton(),
                                           b.CloseButton(), b.CustomButton()}));
    // The layout order differs from the test order in one point: restore comes before maximise.
    EXPECT_EQ(b.InLayoutOrder(), (std::array{b.SysMenuIcon(), b.MinButton(), b.RestoreButton(), b.MaxButton(),
                                             b.CloseButton(), b.CustomButton()}));
}

TEST(CaptionButtons, VisibilityFollowsBorderStyleAndIcons) {
    struct Case {
        TFormBorderStyle style;
        TBorderIcons icons;
        const char* states;  // icon, minimise, maximise, restore, close
    };
    // The last row drops the system menu: icon, restore and close all go, yet minimise and
    // maximise stay. The enabled flag changes in one row, where maximise is shown without being
    // available.
    const Case cases[] = {
        {bsSizeable, {biSystemMenu, biMinimize, biMaximize}, "ve ve ve -e ve"},
        // Without minimise both minimise and maximise go and restore shows.
        {bsSizeable, {biSystemMenu, biMaximize}, "ve -e -- ve ve"},
        // Minimise without maximise: maximise shows disabled.
        {bsSingle, {biSystemMenu, biMinimize}, "ve ve v- -e ve"},
        {bsDialog, {biSystemMenu, biMinimize, biMaximize}, "ve -e -- -e ve"},
        {bsSizeable, {biMinimize, biMaximize}, "-e ve ve -e -e"},
    };
    for (const Case& c : cases) {
        // A fresh set for each case keeps one row's visibility from leaking into the next.
        TCaptionButtons b;
        b.UpdateVisibility(c.style, c.icons);
        EXPECT_EQ(States(b), c.states) << static_cast<int>(c.style);
    }
    // The icon keeps a visibility of its own: hidden once, it stays hidden.
    TCaptionButtons b;
    b.SysMenuIcon()->SetVisible(false);
    b.UpdateVisibility(bsSizeable, {biSystemMenu});
    EXPECT_FALSE(b.SysMenuIcon()->Visible());
}

TEST(CaptionButtons, MaximiseAndRestoreFollowTheWindowState) {
    const TBorderIcons all{biSystemMenu, biMinimize, biMaximize};
    TCaptionButtons b;
    b.UpdateVisibility(bsSizeable, all);
    // The three states are applied to the same object on purpose, since each must undo what the
    // one before it did. Maximised swaps maximise for restore, normal swaps them back, and
    // minimised shows both.
    b.FollowWindowState(wsMaximized, bsSizeable, all);
    EXPECT_EQ(States(b), "ve ve -e ve ve");
    b.FollowWindowState(wsNormal, bsSizeable, all);
    EXPECT_EQ(States(b), "ve ve ve -e ve");
    b.FollowWindowState(wsMinimized, bsSizeable, all);
    EXPECT_EQ(States(b), "ve ve ve ve ve");
    // A form that cannot be maximised shows no restore button for it.
    TCaptionButtons dialog;
    dialog.UpdateVisibility(bsDialog, all);
    dialog.FollowWindowState(wsMaximized, bsDialog, all);
    EXPECT_EQ(States(dialog), "ve -e -- -e ve");
}

TEST(CaptionButtons, PlacedByTheSkinPartsPositionSmallRightAndBottomAreExtents) {
    TSkinItemPos topRight;
    topRight.SetRelPos(1);
    topRight.SetX(6);
    topRight.SetY(5);
    topRight.SetWidth(24);
    topRight.SetHeight(20);
    // With this relative position X counts from the right edge: right = 300 - 6 = 294 and left =
    // 294 - 24 = 270. A window 150 pixels wider moves the button by 150, while its top stays at 5.
    EXPECT_EQ(CaptionButtonRect(topRight, {300, 200}), (TRect{270, 5, 294, 25}));
    EXPECT_EQ(CaptionButtonRect(topRight, {450, 300}), (TRect{420, 5, 444, 25}));

    EXPECT_EQ(NormalizedButtonRect({270, 5, 294, 25}), (TRect{270, 5, 294, 25}));
    // A right or bottom smaller than left or top is read as a width or height: 270 + 24 = 294 and
    // 30 + 20 = 50. Equal values are left alone, as the next line shows, so an empty rectangle
    // stays empty.
    EXPECT_EQ(NormalizedButtonRect({270, 30, 24, 20}), (TRect{270, 30, 294, 50}));
    EXPECT_EQ(NormalizedButtonRect({10, 5, 10, 5}), (TRect{10, 5, 10, 5}));
}

// A framed form's buttons: icon at (12, 10, 28, 26), minimise, maximise and close in a row on the right.
struct RowOfButtons : TObject {
    RowOfButtons() {
        b.UpdateVisibility(bsSizeable, {biSystemMenu, biMinimize, biMaximize});
        b.MinButton()->SetButtonRect({300, 4, 320, 24});
        b.MaxButton()->SetButtonRect({320, 4, 340, 24});
        b.CloseButton()->SetButtonRect({340, 4, 360, 24});
        // Hooked up last, so that the visibility and rectangles set above do not count as state
        // changes.
        for (TCaptionButton* button : b.InTestOrder())
            button->OnStateChange = TNotifyEvent::Of<&RowOfButtons::StateChanged>(this);
    }
    // Reads hover and press as two flags, "h" and "p", with "-" for one that is off.
    std::string Look(const TCaptionButton* button) const {
        return std::string(button->Hover() ? "h" : "-") + (button->Pressed() ? "p" : "-");
    }
    void StateChanged(TObject*) { ++stateChanges; }
    TCaptionButtons b;
    int stateChanges = 0;
};

TEST(CaptionButtons, HoverPressAndClickFollowTheMouse) {
    RowOfButtons row;
    TCaptionButtons& b = row.b;
    const TPoint onMax{330, 14};
    const TPoint onClose{350, 14};
    const TPoint onCaption{200, 14};

    // The flag of MouseMove says whether the mouse button is held. That of MouseDown means
    // something else: whether the form has a border on which the icon takes part.
    EXPECT_TRUE(b.MouseMove(onMax, false));
    EXPECT_EQ(row.Look(b.MaxButton()), "h-");
    EXPECT_EQ(row.stateChanges, 1);  // each change repaints the frame once
    EXPECT_TRUE(b.MouseDown(onMax, true));
    EXPECT_EQ(row.Look(b.MaxButton()), "hp");
    // Leaving with the button held keeps the press; the hover goes.
    EXPECT_TRUE(b.MouseMove(onClose, true));
    EXPECT_EQ(row.Look(b.MaxButton()), "-p");
    EXPECT_EQ(row.Look(b.CloseButton()), "h-");
    // A release over another button clicks nothing and ends the press.
    const auto elsewhere = b.MouseUp(onClose, true);
    EXPECT_TRUE(elsewhere.Handled);
    EXPECT_EQ(elsewhere.Clicked, nullptr);
    EXPECT_FALSE(b.MaxButton()->Pressed());

    // A click needs press and release on the same button; the release then reports that button and
    // clears its press.
    b.MouseDown(onMax, true);
    const auto click = b.MouseUp(onMax, true);
    EXPECT_TRUE(click.Handled);
    EXPECT_EQ(click.Clicked, b.MaxButton());
    EXPECT_FALSE(b.MaxButton()->Pressed());

    // A press whose release happened outside the window ends with the next move while the button is up.
    b.MouseDown(onClose, true);
    EXPECT_TRUE(b.MouseMove(onClose, false));
    EXPECT_EQ(row.Look(b.CloseButton()), "h-");

    // Over bare caption all three calls report that they did nothing, which leaves the event to
    // the caller.
    EXPECT_FALSE(b.MouseMove(onCaption, false));
    EXPECT_FALSE(b.MouseDown(onCaption, true));
    EXPECT_FALSE(b.MouseUp(onCaption, true).Handled);
    b.MouseMove(onMax, false);
    // No further move arrives once the pointer is outside, so leaving has to clear the hover
    // itself.
    b.MouseLeave();
    EXPECT_EQ(row.Look(b.MaxButton()), "--");
}

TEST(CaptionButtons, DisabledButtonsSwallowThePressADisabledIconDoesNot) {
    RowOfButtons row;
    TCaptionButtons& b = row.b;
    b.MaxButton()->SetEnabled(false);
    const TPoint onMax{330, 14};
    // A disabled button still claims the move, so nothing behind it reacts, but it shows no hover.
    EXPECT_TRUE(b.MouseMove(onMax, false));
    EXPECT_EQ(row.Look(b.MaxButton()), "--");
    EXPECT_TRUE(b.MouseDown(onMax, true));  // swallowed: no caption drag
    EXPECT_FALSE(b.MaxButton()->Pressed());
    const auto release = b.MouseUp(onMax, true);
    // The press was swallowed without being recorded, so the release finds nothing to finish.
    EXPECT_FALSE(release.Handled);
    EXPECT_EQ(release.Clicked, nullptr);

    // The icon's press never ends the search (its hit code opens the menu); disabled, it is not even pressed.
    const TPoint onIcon{20, 18};
    EXPECT_FALSE(b.MouseDown(onIcon, true));
    EXPECT_TRUE(b.SysMenuIcon()->Pressed());
    EXPECT_FALSE(b.MouseUp(onIcon, true).Handled);
    b.SysMenuIcon()->SetEnabled(false);
    EXPECT_FALSE(b.MouseDown(onIcon, true));
    EXPECT_FALSE(b.SysMenuIcon()->Pressed());
    // On a form without a single or sizeable border the icon takes no part.
    b.SysMenuIcon()->SetEnabled(true);
    EXPECT_FALSE(b.MouseDown(onIcon, false));
    EXPECT_FALSE(b.SysMenuIcon()->Pressed());
}

TEST(CaptionButtons, LayoutPlacesButtonsWithAPositionAndKeepsTheOthers) {
    TCaptionButtons b;
    TSkinItemPos closePosition;
    closePosition.SetRelPos(1);
    closePosition.SetX(4);
    closePosition.SetY(4);
    closePosition.SetWidth(20);
    closePosition.SetHeight(18);
    // An unlikely rectangle that no layout would produce, to prove that a button without a
    // position is not touched.
    b.MinButton()->SetButtonRect({1, 2, 3, 4});
    // The callback returns a position or null for each button. For the close button that gives
    // right = 300 - 4 = 296, left = 296 - 20 = 276 and bottom = 4 + 18 = 22.
    b.Layout({300, 200}, [&](const TCaptionButton& button) {
        return &button == b.CloseButton() ? &closePosition : nullptr;
    });
    EXPECT_EQ(b.CloseButton()->ButtonRect(), (TRect{276, 4, 296, 22}));
    EXPECT_EQ(b.MinButton()->ButtonRect(), (TRect{1, 2, 3, 4}));
    EXPECT_EQ(b.SysMenuIcon()->ButtonRect(), (TRect{12, 10, 28, 26}));
}

TEST(CaptionButtons, TheFlatFrameKeepsItsButtonsApartInsideTheCaptionBand) {
    // The last set is the tight one: a band that ends at 12 below a top side of 4 leaves 8 rows,
    // so the buttons must shrink to fit.
    for (const TFrameMetrics metrics : {TFrameMetrics{}, TFrameMetrics{36, 6, 6, 6, 6}, TFrameMetrics{12, 4, 0, 0, 0}}) {
        SCOPED_TRACE(metrics.CaptionHeight);
        TCaptionButtons b;
        const TFlatFrameLayout flat(metrics);
        b.Layout({400, 300}, [&](const TCaptionButton& button) { return flat.PositionOf(b, button); });
        // The band's bottom is CaptionHeight itself, measured from the window's top and not from
        // below the top side.
        const TRect band{metrics.Left, metrics.Top, 400 - metrics.Right, metrics.CaptionHeight};
        // Left to right as they appear. Restore is missing because it shares the place of
        // maximise, which is checked separately below.
        const TCaptionButton* row[] = {b.SysMenuIcon(), b.MinButton(), b.MaxButton(), b.CloseButton()};
        for (int i = 0; i < 4; ++i) {
            const TRect r = row[i]->ButtonRect();
            EXPECT_FALSE(IsRectEmpty(r)) << i;
            EXPECT_TRUE(r.Left >= band.Left && r.Top >= band.Top && r.Right <= band.Right && r.Bottom <= band.Bottom)
                << i;
            if (i > 0) {
                // Right edges are exclusive, so neighbours may touch without overlapping.
                EXPECT_LE(row[i - 1]->ButtonRect().Right, r.Left) << i;
            }
        }
        EXPECT_EQ(b.RestoreButton()->ButtonRect(), b.MaxButton()->ButtonRect());
        EXPECT_EQ(b.CustomButton()->ButtonRect(), (TRect{0, 0, 20, 20}));
    }
}

TEST(CaptionButtons, TheWindowMenuOffersWhatTheStateAndTheButtonsAllow) {
    struct Case {
        const char* name;
        TWindowState state;
        TFormBorderStyle style;
        TBorderIcons icons;
        TSystemMenuItems expected;
    };
    const TBorderIcons all{biSystemMenu, biMinimize, biMaximize};
    // Changing a sizeable border to a single one clears just the second flag. The command in the
    // last member is maximise for a normal window and restore for a maximised or minimised one.
    const Case cases[] = {
        {"normal sizeable", wsNormal, bsSizeable, all, {true, true, true, false, true, kSysCommandMaximize}},
        {"maximised", wsMaximized, bsSizeable, all, {true, false, false, true, false, kSysCommandRestore}},
        {"minimised", wsMinimized, bsSizeable, all, {false, false, false, true, true, kSysCommandRestore}},
        {"single border", wsNormal, bsSingle, all, {true, false, true, false, true, kSysCommandMaximize}},
        {"no maximise icon", wsNormal, bsSizeable, {biSystemMenu, biMinimize},
         {true, true, true, false, false, kSysCommandMaximize}},
        {"dialog", wsNormal, bsDialog, all, {false, false, true, false, false, kSysCommandMaximize}},
    };
    for (const Case& c : cases) {
        TCaptionButtons b;
        b.UpdateVisibility(c.style, c.icons);
        // The menu is worked out from the buttons as well as from state and style, so both updates
        // must run before it, visibility first because the window state adjusts its result.
        b.FollowWindowState(c.state, c.style, c.icons);
        EXPECT_EQ(SystemMenuItems(c.state, c.style, b), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace lx
