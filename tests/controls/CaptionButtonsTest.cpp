#include "controls/CaptionButton.h"

#include <gtest/gtest.h>

#include <string>

namespace lx {
namespace {

std::string Flags(const TCaptionButton* button) {
    return std::string(button->Visible() ? "v" : "-") + (button->Enabled() ? "e" : "-");
}

// Visibility and enabling of icon, minimise, maximise, restore and close.
std::string States(const TCaptionButtons& b) {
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
    EXPECT_EQ(b.SysMenuIcon()->ButtonRect(), (TRect{12, 10, 28, 26}));
    EXPECT_EQ(b.CloseButton()->ButtonRect(), (TRect{0, 0, 20, 20}));
    EXPECT_EQ(b.InTestOrder(), (std::array{b.SysMenuIcon(), b.MinButton(), b.MaxButton(), b.RestoreButton(),
                                           b.CloseButton(), b.CustomButton()}));
    EXPECT_EQ(b.InLayoutOrder(), (std::array{b.SysMenuIcon(), b.MinButton(), b.RestoreButton(), b.MaxButton(),
                                             b.CloseButton(), b.CustomButton()}));
}

TEST(CaptionButtons, VisibilityFollowsBorderStyleAndIcons) {
    struct Case {
        TFormBorderStyle style;
        TBorderIcons icons;
        const char* states;  // icon, minimise, maximise, restore, close
    };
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
    EXPECT_EQ(CaptionButtonRect(topRight, {300, 200}), (TRect{270, 5, 294, 25}));
    EXPECT_EQ(CaptionButtonRect(topRight, {450, 300}), (TRect{420, 5, 444, 25}));

    EXPECT_EQ(NormalizedButtonRect({270, 5, 294, 25}), (TRect{270, 5, 294, 25}));
    EXPECT_EQ(NormalizedButtonRect({270, 30, 24, 20}), (TRect{270, 30, 294, 50}));
    EXPECT_EQ(NormalizedButtonRect({10, 5, 10, 5}), (TRect{10, 5, 10, 5}));
}

}  // namespace
}  // namespace lx
