// The system push button with a face from the skin: drawn by the skin's Button item in each state while the skin
// has it, the plain system button without, and the keyboard of a push button either way.

#include <gtest/gtest.h>

#include <iterator>
#include <memory>

#include "controls/win/LxButton.h"
#include "foundation/Text.h"
#include "skin/LxSkinEngine.h"
#include "skin/SkinItemPart.h"
#include "skin/SkinItemState.h"
#include "skin/win/SkinUnit.h"
#include "tests/inspector/Inspect.h"
#include "tests/support/win/MessagePump.h"
#include "ui/win/Application.h"
#include "ui/win/Form.h"
#include "ui/win/Messages.h"

namespace lx {
namespace {

std::u16string ShippedSkin(const char* name) {
    return inspect::FromHostPath(LX_SAMPLE_SKINS) + u"\\" + Utf8ToUtf16(name) + u"\\";
}

struct TClicks : TObject {
    int count = 0;
    void Click(TObject*) { ++count; }
};

class LxButtonTest : public testing::Test {
protected:
    void SetUp() override {
        InitSkinUnit();
        SkinEngine()->SetSkinFolder(ShippedSkin("Dark"));
        form->SetBounds(100, 100, 240, 140);
        button->SetParent(form.get());
        button->SetBounds(20, 20, 90, 28);
        button->SetCaption(u"Close");
        button->OnClick = TNotifyEvent::Of<&TClicks::Click>(&clicks);
        other->SetParent(form.get());
        other->SetBounds(120, 20, 90, 28);
    }
    void TearDown() override {
        form.reset();
        FinalizeSkinUnit();
    }

    UINT ButtonType() { return GetWindowLongW(button->Handle(), GWL_STYLE) & BS_TYPEMASK; }
    // The pixel of the button's face left of its caption, as the screen shows it.
    COLORREF FacePixel() {
        button->Update();
        POINT p{8, button->Height() / 2};
        ClientToScreen(button->Handle(), &p);
        return inspect::ScreenPixel(p);
    }
    // Keys go through the application's loop, which gives the form Tab, Enter and Esc and the button the rest.
    static void Key(HWND target, UINT message, WPARAM code) {
        PostMessageW(target, message, code, 0);
        Application().ProcessMessages();
    }

    std::unique_ptr<TForm> form = CreateNewForm<TForm>();
    TLxButton* button = new TLxButton(form.get());
    TLxButton* other = new TLxButton(form.get());
    TClicks clicks;
};

TEST_F(LxButtonTest, TheSkinsButtonItemDrawsEachStateUntilTheSkinIsGone) {
    button->SetSkinName(u"Button");
    ASSERT_TRUE(button->Skinned());
    form->Show();
    EXPECT_EQ(ButtonType(), static_cast<UINT>(BS_OWNERDRAW));

    // Each condition shows its own state: the face left of the caption differs from every other condition's.
    const struct {
        const char* Name;
        bool Hot, Pressed, Enabled;
    } looks[] = {{"normal", false, false, true},
                 {"hot", true, false, true},
                 {"pressed", false, true, true},
                 {"disabled", false, false, false}};
    COLORREF faces[std::size(looks)] = {};
    for (size_t i = 0; i < std::size(looks); ++i) {
        const auto& look = looks[i];
        button->Perform(look.Hot ? CM_MOUSEENTER : CM_MOUSELEAVE, 0, 0);
        SendMessageW(button->Handle(), BM_SETSTATE, look.Pressed, 0);
        button->SetEnabled(look.Enabled);
        faces[i] = FacePixel();
        SendMessageW(button->Handle(), BM_SETSTATE, FALSE, 0);
        for (size_t j = 0; j < i; ++j)
            EXPECT_NE(faces[i], faces[j]) << look.Name << " looks like " << looks[j].Name;
    }
    button->SetEnabled(true);
    button->Perform(CM_MOUSELEAVE, 0, 0);
    // The dark skin: a dark face, not the system's light one.
    EXPECT_LT(GetRValue(faces[0]) + GetGValue(faces[0]) + GetBValue(faces[0]), 3 * 100) << std::hex << faces[0];

    // Focused, it is the button Enter presses: the skin's state 4 gives its border the accent colour. Focus coming
    // and going keeps the owner-drawn type (the default-button look must not replace it).
    const auto border = [&] {
        button->Update();
        POINT p{1, button->Height() / 2};
        ClientToScreen(button->Handle(), &p);
        return inspect::ScreenPixel(p);
    };
    const COLORREF plainBorder = border();
    button->SetFocus();
    Application().ProcessMessages();
    EXPECT_TRUE(button->Active());
    EXPECT_NE(border(), plainBorder);
    other->SetFocus();
    Application().ProcessMessages();
    EXPECT_EQ(border(), plainBorder);
    EXPECT_EQ(ButtonType(), static_cast<UINT>(BS_OWNERDRAW));

    // A skin without the item: the plain system button again, and back with the skin.
    SkinEngine()->SetSkinFolder(ShippedSkin("Missing"));
    button->Perform(CM_SKINCHANGED, 0, 0);
    EXPECT_FALSE(button->Skinned());
    EXPECT_EQ(ButtonType(), static_cast<UINT>(BS_PUSHBUTTON));
    SkinEngine()->SetSkinFolder(ShippedSkin("Dark"));
    button->Perform(CM_SKINCHANGED, 0, 0);
    EXPECT_EQ(ButtonType(), static_cast<UINT>(BS_OWNERDRAW));
}

TEST_F(LxButtonTest, SpaceEnterAndEscStillPressTheOwnerDrawnButton) {
    button->SetSkinName(u"Button");
    button->SetCancel(true);
    form->Show();
    button->SetFocus();
    Application().ProcessMessages();
    ASSERT_EQ(ButtonType(), static_cast<UINT>(BS_OWNERDRAW));

    Key(button->Handle(), WM_KEYDOWN, VK_SPACE);
    Key(button->Handle(), WM_KEYUP, VK_SPACE);
    EXPECT_EQ(clicks.count, 1) << "Space";
    Key(button->Handle(), WM_KEYDOWN, VK_RETURN);
    EXPECT_EQ(clicks.count, 2) << "Enter on the focused button";
    other->SetFocus();
    Key(other->Handle(), WM_KEYDOWN, VK_ESCAPE);
    EXPECT_EQ(clicks.count, 3) << "Esc presses the Cancel button";
}

}  // namespace
}  // namespace lx
