// The skinned hint window under Wine: installed for the application and asked for by the base form, shown for an
// ordinary control's hint in the shipped skin's look (hint-<skin>.png for the eye), animated only when short and
// after a pause, and closed by clicks on a frame but not by moving over it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/win/BaseForm.h"
#include "controls/win/LxHintWindow.h"
#include "controls/win/WindowAnimationApi.h"
#include "foundation/Text.h"
#include "rtl/Published.h"
#include "skin/LxSkinEngine.h"
#include "skin/win/SkinUnit.h"
#include "tests/inspector/Inspect.h"
#include "tests/support/win/MessagePump.h"
#include "ui/win/Application.h"
#include "ui/win/Button.h"
#include "ui/win/Messages.h"

namespace lx {
namespace {

// Adds nothing to TBaseForm but its constructors, so what the tests see of this form is the base
// form's own behaviour.
class THintForm : public TBaseForm {
    LX_CLASS(THintForm, TBaseForm)
public:
    using TBaseForm::TBaseForm;
};
LX_PUBLISHED(THintForm) {
}

std::u16string ShippedSkin(const char* name) {
    return inspect::FromHostPath(LX_SAMPLE_SKINS) + u"\\" + Utf8ToUtf16(name) + u"\\";
}

class LxHintWindowTest : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        InitSkinUnit();
        SkinEngine()->SetSkinFolder(ShippedSkin(GetParam()));
        InstallLxHintWindow();
    }
    void TearDown() override {
        // The form is local to the test body and already gone here, but the application's hint may
        // still be up. It is cancelled while the skin unit still exists.
        Application().CancelHint();
        FinalizeSkinUnit();
    }
};

TEST_P(LxHintWindowTest, AControlsHintShowsInTheSkinnedHintWindow) {
    ASSERT_EQ(Application().HintWindowClass(), TLxHintWindow::StaticClass());
    const auto form = CreateNewForm<THintForm>();
    form->SetBounds(200, 200, 300, 160);
    auto* button = new TButton(form.get());
    button->SetParent(form.get());
    button->SetBounds(20, 20, 120, 30);
    button->SetCaption(u"Close");
    button->SetHint(u"Closes the dialog");
    button->SetShowHint(true);
    form->SetShowAnimate(false);
    form->Show();
    Application().SetHintPause(50);
    // The middle of the 120 x 30 button, in its own coordinates.
    inspect::MoveMouse(button->Handle(), {60, 15});
    // HintWindow() may still be null while the loop waits, so it is tested before HintShowing() is
    // asked.
    ASSERT_TRUE(test::PumpMessagesUntil(
        [] { return Application().HintWindow() && Application().HintWindow()->HintShowing(); }, 3000));
    THintWindow* hint = Application().HintWindow();
    EXPECT_EQ(hint->ClassType(), TLxHintWindow::StaticClass());
    EXPECT_EQ(hint->Caption(), u"Closes the dialog");
    // The skin draws the border: the system's is gone, and the inside is the skin's brush.
    EXPECT_FALSE(GetWindowLongW(hint->Handle(), GWL_STYLE) & WS_BORDER);
    RECT r{};
    GetWindowRect(hint->Handle(), &r);
    const HDC screen = GetDC(nullptr);
    // The bottom of a window rectangle is exclusive: with r.bottom at 220 the last row is 219 and
    // this reads 218. That is one row inside the bottom edge and two columns inside the left one,
    // off a one-pixel border. The pixel comes from the screen, so nothing may cover the window.
    const COLORREF inside = GetPixel(screen, r.left + 2, r.bottom - 2);
    ReleaseDC(nullptr, screen);
    // The parameter is a const char*; the std::string makes this compare the text and not the
    // pointers.
    const COLORREF brush = std::string(GetParam()) == "Dark" ? RGB(0x27, 0x2A, 0x2E) : RGB(0xF9, 0xFA, 0xFB);
    EXPECT_EQ(inside, brush);
    inspect::SaveWindowImage(hint->Handle(), inspect::FromHostPath(std::string("hint-") + GetParam() + ".png"));
}

INSTANTIATE_TEST_SUITE_P(Skins, LxHintWindowTest, testing::Values("English", "Dark"));

TEST(LxHintWindow, TheFormAsksForTheSkinnedHintWindowForItsOwnHint) {
    const auto form = CreateNewForm<THintForm>();
    auto* button = new TButton(form.get());
    button->SetParent(form.get());
    THintInfo info;
    info.HintControl = form.get();
    // Starts as the plain class, so the skinned one found afterwards can only have been written by
    // the form's handler, through the pointer.
    info.HintWindowClass = THintWindow::StaticClass();
    EXPECT_EQ(form->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&info)), 0);
    EXPECT_EQ(info.HintWindowClass, TLxHintWindow::StaticClass());
    // A control's own hint keeps the application's class.
    info.HintControl = button;
    // Set again because the call above replaced it; otherwise the check below would see the form's
    // answer.
    info.HintWindowClass = THintWindow::StaticClass();
    button->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.HintWindowClass, THintWindow::StaticClass());
}

TEST(LxHintWindow, OnlyAShortHintAfterAPauseIsAnimated) {
    std::vector<DWORD> animated;
    // Records the flags of each animation asked for instead of playing it. Being declared before
    // the hint, it is still in place when the hint is destroyed.
    const TWindowAnimationOverride override(
        [&](HWND, DWORD time, DWORD flags) {
            EXPECT_EQ(time, 100u);
            animated.push_back(flags);
            return true;
        },
        {}, [] { return true; }, [] { return true; });
    TLxHintWindow hint(nullptr);
    const auto show = [&](const std::u16string& text) {
        hint.ReleaseHandle();
        TRect r = hint.CalcHintRect(400, text, nullptr);
        OffsetRect(r, 100, 100);
        hint.ActivateHint(r, text);
        EXPECT_TRUE(hint.HintShowing());
    };
    // Lets the pause run out first, so a hint shown by an earlier test cannot keep this one from
    // being animated.
    Sleep(kHintAnimationPause + 10);
    show(u"Short");
    // Short, but with no pause before it, so it adds no entry.
    show(u"Right after the last one");
    Sleep(kHintAnimationPause + 10);
    // The pause has passed, but 100 characters are too long. Of the three hints only the first
    // leaves an entry.
    show(std::u16string(100, u'x'));
    EXPECT_EQ(animated, (std::vector<DWORD>{AW_SLIDE | AW_BLEND}));
}

TEST(LxHintWindow, ClicksOnAFrameEndTheHintButMovingOverItDoesNot) {
    TLxHintWindow hint(nullptr);
    // The moves sit directly below the clicks in number: WM_NCMOUSEMOVE is 0xA0 and
    // WM_NCLBUTTONDOWN 0xA1, WM_MOUSEMOVE 0x200 and WM_LBUTTONDOWN 0x201. A range check starting
    // one too low would fail here.
    const struct {
        UINT msg;
        bool ends;
    } cases[] = {
        {WM_NCMOUSEMOVE, false},    {WM_MOUSEMOVE, false},  {WM_NCLBUTTONDOWN, true}, {WM_NCRBUTTONUP, true},
        {WM_NCMBUTTONDBLCLK, true}, {WM_LBUTTONDOWN, true}, {WM_KEYDOWN, true},
    };
    for (const auto& c : cases) {
        // Only the message number varies; the window is null, so the answer has to come from the
        // number alone.
        const MSG msg{nullptr, c.msg, 0, 0, 0, {}};
        EXPECT_EQ(hint.IsHintMsg(msg), c.ends) << std::hex << c.msg;
    }
}

}  // namespace
}  // namespace lx
