// The skinned base form's own dispatch under Wine: every message a self-drawn frame owns reaches its handler, and
// with the skin active the handlers answer from the frame geometry.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/win/BaseForm.h"
#include "controls/win/CaptionRedrawLock.h"
#include "foundation/Text.h"
#include "rtl/Published.h"

namespace lx {
namespace {

// A base form that records which of its handlers ran and can switch its skin on.
class TRecordingForm : public TBaseForm {
    LX_CLASS(TRecordingForm, TBaseForm)
public:
    using TBaseForm::SetSkinned;
    using TBaseForm::TBaseForm;
    std::vector<std::string> handled;
    std::vector<bool> visibleDuringStyleChange;

protected:
    // Each records its name, then does what the base form does.
    void WMNCLButtonDblClk(TMessage& m) override {
        handled.push_back("NCLButtonDblClk");
        TBaseForm::WMNCLButtonDblClk(m);
    }
    void WMNCRButtonUp(TMessage& m) override {
        handled.push_back("NCRButtonUp");
        TBaseForm::WMNCRButtonUp(m);
    }
    void WMNCMouseLeave(TMessage& m) override {
        handled.push_back("NCMouseLeave");
        TBaseForm::WMNCMouseLeave(m);
    }
    void WMNCUAHDrawCaption(TMessage& m) override {
        handled.push_back("NCUAHDrawCaption");
        TBaseForm::WMNCUAHDrawCaption(m);
    }
    void WMNCUAHDrawFrame(TMessage& m) override {
        handled.push_back("NCUAHDrawFrame");
        TBaseForm::WMNCUAHDrawFrame(m);
    }
    void WMSetIcon(TMessage& m) override {
        handled.push_back("SetIcon");
        TBaseForm::WMSetIcon(m);
    }
    void WMWindowPosChanging(TMessage& m) override {
        handled.push_back("WindowPosChanging");
        TBaseForm::WMWindowPosChanging(m);
    }
    void WMStyleChanging(TMessage& m) override {
        const auto* change = reinterpret_cast<const STYLESTRUCT*>(m.LParam);
        if (m.WParam == static_cast<WPARAM>(GWL_STYLE))
            visibleDuringStyleChange.push_back((change->styleNew & WS_VISIBLE) != 0);
        TBaseForm::WMStyleChanging(m);
    }
};
LX_PUBLISHED(TRecordingForm) {
}

// A 400 x 300 sizeable form with a 3-pixel top side, a 30-pixel caption band, sides of 9 and a 5-pixel bottom, a
// close button in the caption.
std::unique_ptr<TRecordingForm> MakeFrameForm() {
    auto form = CreateNewForm<TRecordingForm>();
    form->SetBounds(100, 100, 400, 300);
    form->NCMetrics()->SetValues({30, 3, 9, 9, 5});
    form->CloseButton()->SetButtonRect({366, 5, 390, 25});
    form->SetSkinEnabled(true);
    form->HandleNeeded();
    return form;
}

TPoint ClientOffset(HWND window) {
    RECT bounds;
    GetWindowRect(window, &bounds);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    return {origin.x - bounds.left, origin.y - bounds.top};
}

// Where the system's own frame puts the client area of the window.
TPoint SystemClientOffset(HWND window) {
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE)));
    return {-frame.left, -frame.top};
}

LRESULT HitTest(HWND window, int windowX, int windowY) {
    RECT bounds;
    GetWindowRect(window, &bounds);
    return SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(bounds.left + windowX, bounds.top + windowY));
}

TEST(BaseForm, EveryFrameMessageReachesItsHandlerAndKeepsTheSystemsAnswer) {
    const auto form = MakeFrameForm();
    const HWND window = form->Handle();
    struct Case {
        UINT msg;
        WPARAM wParam;
        const char* handler;
    };
    const Case cases[] = {
        {WM_NCLBUTTONDBLCLK, HTNOWHERE, "NCLButtonDblClk"},
        {WM_NCRBUTTONUP, HTNOWHERE, "NCRButtonUp"},
        {WM_NCMOUSELEAVE, 0, "NCMouseLeave"},
        {0x00AE, 0, "NCUAHDrawCaption"},
        {0x00AF, 0, "NCUAHDrawFrame"},
        {WM_SETICON, ICON_SMALL, "SetIcon"},
    };
    for (const Case& c : cases) {
        form->handled.clear();
        SendMessageW(window, c.msg, c.wParam, 0);
        EXPECT_EQ(form->handled, std::vector<std::string>{c.handler}) << std::hex << c.msg;
    }
    form->handled.clear();
    SetWindowPos(window, nullptr, 120, 110, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(form->handled, std::vector<std::string>{"WindowPosChanging"});
    EXPECT_EQ(form->Left(), 120);

    // Not skinned: the system's frame.
    EXPECT_EQ(ClientOffset(window), SystemClientOffset(window));
}

TEST(BaseForm, WithTheSkinActiveTheFrameGeometryAnswers) {
    const auto form = MakeFrameForm();
    const HWND window = form->Handle();
    form->SetSkinned(true);
    ASSERT_TRUE(form->SkinActive());
    EXPECT_EQ(ClientOffset(window), (TPoint{9, 33}));
    EXPECT_EQ(form->ClientWidth(), 400 - 18);
    EXPECT_EQ(form->ClientHeight(), 300 - 38);

    struct Case {
        int x;
        int y;
        LRESULT expected;
    };
    const Case cases[] = {
        {200, 3, HTCAPTION},  {200, 29, HTCAPTION}, {200, 2, HTTOP},           {8, 150, HTLEFT},   {392, 150, HTRIGHT},
        {200, 296, HTBOTTOM}, {399, 0, HTTOPRIGHT}, {399, 299, HTBOTTOMRIGHT}, {378, 15, HTCLOSE}, {200, 150, HTCLIENT},
    };
    for (const Case& c : cases) EXPECT_EQ(HitTest(window, c.x, c.y), c.expected) << c.x << ", " << c.y;

    form->SetSkinned(false);
    EXPECT_EQ(ClientOffset(window), SystemClientOffset(window));
}

TEST(BaseForm, ACaptionChangeOfAVisibleSkinnedFormHidesTheStyleForTheCallOnly) {
    const auto form = MakeFrameForm();
    form->Show();
    const HWND window = form->Handle();
    form->SetCaption(u"Unskinned");
    EXPECT_TRUE(form->visibleDuringStyleChange.empty());

    form->SetSkinned(true);
    form->visibleDuringStyleChange.clear();
    form->SetCaption(u"Skinned");
    EXPECT_EQ(form->visibleDuringStyleChange, (std::vector<bool>{false, true}));
    EXPECT_TRUE(GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE);
    wchar_t text[32] = {};
    GetWindowTextW(window, text, 32);
    EXPECT_EQ(U(text), u"Skinned");
    EXPECT_EQ(form->Caption(), u"Skinned");
}

TEST(BaseForm, TheCaptionLockLeavesAWindowThatIsGoneAlone) {
    HWND window =
        CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    {
        const TCaptionRedrawLock lock(window);
        EXPECT_FALSE(GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE);
    }
    EXPECT_TRUE(GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE);
    {
        const TCaptionRedrawLock lock(window);
        DestroyWindow(window);
    }
    EXPECT_FALSE(IsWindow(window));
}

}  // namespace
}  // namespace lx
