// The skinned base form's window behaviours under Wine: the fade when shown or hidden (the animation calls
// recorded, since Wine's AnimateWindow shows no steps), docking to the top edge with its 2-pixel strip, the modal
// loop that disables only the owner, and a message box centred over the form that opened it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/win/BaseForm.h"
#include "controls/win/WindowAnimationApi.h"
#include "rtl/Published.h"
#include "tests/support/win/MessagePump.h"
#include "ui/win/Application.h"

namespace lx {
namespace {

class TBehaviourForm : public TBaseForm {
    LX_CLASS(TBehaviourForm, TBaseForm)
public:
    using TBaseForm::TBaseForm;
    // Docking events, with their sender.
    int before = 0, after = 0;
    void DockBefore(TObject* sender) { before += sender == this; }
    void DockAfter(TObject* sender) { after += sender == this; }
    // Frees the form from its own dock event.
    void FreeSelf(TObject*) { delete this; }
    // Shown modally: notes whether these windows are enabled, then closes (the loop sets no result before).
    HWND watched[2] = {};
    bool enabled[2] = {};
    void ShownModally(TObject*) {
        for (int i = 0; i < 2; ++i) enabled[i] = IsWindowEnabled(watched[i]) != 0;
        PostMessageW(Handle(), WM_CLOSE, 0, 0);
    }
};
LX_PUBLISHED(TBehaviourForm) {
}

struct TAnimateCall {
    HWND window;
    DWORD time;
    DWORD flags;
    bool operator==(const TAnimateCall&) const = default;
};

// Records the animation calls and answers desktop composition as asked.
struct TAnimationRecorder {
    std::vector<TAnimateCall> calls;
    bool composition = false;
    TWindowAnimationOverride override{[this](HWND w, DWORD time, DWORD flags) {
                                          calls.push_back({w, time, flags});
                                          return true;
                                      },
                                      [this] { return composition; }};
};

std::unique_ptr<TBehaviourForm> MakeForm(int left, int top) {
    auto form = CreateNewForm<TBehaviourForm>();
    form->SetBounds(left, top, 300, 200);
    return form;
}

TRect WindowRect(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return {r.left, r.top, r.right, r.bottom};
}

TEST(BaseFormBehaviours, AFormFadesInWhenShownAndOutWhenHidden) {
    TAnimationRecorder recorder;
    const auto form = MakeForm(100, 100);
    form->SetAnimateTime(20);
    form->Show();
    const HWND window = form->Handle();
    form->Hide();
    EXPECT_EQ(recorder.calls, (std::vector<TAnimateCall>{{window, 20, AW_ACTIVATE | AW_BLEND | AW_CENTER},
                                                         {window, 20, AW_HIDE | AW_BLEND | AW_CENTER}}));

    // No fade for a maximised or layered form, nor when switched off.
    recorder.calls.clear();
    form->SetWindowState(wsMaximized);
    form->Show();
    form->Hide();
    form->SetWindowState(wsNormal);
    form->SetAlphaBlend(true);
    form->Show();
    form->Hide();
    form->SetAlphaBlend(false);
    form->SetShowAnimate(false);
    form->Show();
    form->Hide();
    EXPECT_TRUE(recorder.calls.empty());
}

TEST(BaseFormBehaviours, TheSystemsAnimationLeavesTheFormShownAndHidden) {
    // Wine's AnimateWindow shows the window through ShowWindow, which comes back to the form while it animates.
    const auto form = MakeForm(100, 100);
    form->SetAnimateTime(20);
    form->Show();
    EXPECT_TRUE(IsWindowVisible(form->Handle()));
    form->Hide();
    EXPECT_FALSE(IsWindowVisible(form->Handle()));
}

TEST(BaseFormBehaviours, WithDesktopCompositionOnlyABorderlessFormKeepsItsFade) {
    TAnimationRecorder recorder;
    struct Case {
        TFormBorderStyle border;
        bool composition;
        bool fades;
    };
    const Case cases[] = {{bsSizeable, false, true}, {bsSizeable, true, false}, {bsNone, true, true}};
    for (const Case& c : cases) {
        recorder.composition = c.composition;
        const auto form = MakeForm(100, 100);
        form->SetBorderStyle(c.border);
        form->Loaded();
        EXPECT_EQ(form->ShowAnimate(), c.fades) << c.border << c.composition;
    }
}

TEST(BaseFormBehaviours, AFormDockedAtTheTopCollapsesToAStripAndComesBack) {
    TAnimationRecorder recorder;
    const auto form = MakeForm(300, 300);
    form->OnBeforeDock = TNotifyEvent::Of<&TBehaviourForm::DockBefore>(form.get());
    form->OnAfterDock = TNotifyEvent::Of<&TBehaviourForm::DockAfter>(form.get());
    form->SetDockAnimateTime(10);
    form->SetAutoDock(true);
    form->Show();
    const HWND window = form->Handle();
    // Moved within the snap distance of the top edge: snapped to it and docked there.
    SetWindowPos(window, nullptr, 300, 6, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(form->Top(), 0);
    EXPECT_EQ(form->DockPos(), dpTop);

    recorder.calls.clear();
    form->DockSlide(true);
    EXPECT_TRUE(form->DockHidden());
    EXPECT_EQ(form->Top(), 2 - 200);
    EXPECT_EQ(WindowRect(window).Bottom, 2);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(recorder.calls, (std::vector<TAnimateCall>{{window, 10, AW_HIDE | AW_SLIDE | AW_VER_NEGATIVE}}));
    EXPECT_EQ(form->before, 1);
    EXPECT_EQ(form->after, 1);

    // The cursor enters the strip: the next dock check slides it out; leaving it slides it back in.
    SetCursorPos(400, 1);
    SendMessageW(window, WM_TIMER, 101, 0);
    EXPECT_FALSE(form->DockHidden());
    EXPECT_EQ(form->Top(), 0);
    EXPECT_EQ(recorder.calls.back(), (TAnimateCall{window, 10, AW_SLIDE | AW_VER_POSITIVE}));
    SetCursorPos(900, 700);
    SendMessageW(window, WM_TIMER, 101, 0);
    EXPECT_TRUE(form->DockHidden());

    // Activation slides it out as well.
    SendMessageW(window, WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_FALSE(form->DockHidden());
    EXPECT_EQ(form->Top(), 0);
    EXPECT_EQ(form->before, 4);
    EXPECT_EQ(form->after, 4);

    // Dragged away from the edge: no longer docked, nothing slides.
    RECT moving = {300, 50, 600, 250};
    SendMessageW(window, WM_MOVING, WMSZ_TOP, reinterpret_cast<LPARAM>(&moving));
    EXPECT_EQ(form->DockPos(), dpNone);
    form->SetUserMoving(false);
    form->DockSlide(true);
    EXPECT_FALSE(form->DockHidden());
}

TEST(BaseFormBehaviours, ADockEventMayFreeTheForm) {
    TAnimationRecorder recorder;
    auto* form = MakeForm(300, 300).release();
    form->SetAutoDock(true);
    form->Show();
    SetWindowPos(form->Handle(), nullptr, 300, 4, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_EQ(form->DockPos(), dpTop);
    const TAliveCheck alive = form->AliveCheck();
    form->OnBeforeDock = TNotifyEvent::Of<&TBehaviourForm::FreeSelf>(form);
    recorder.calls.clear();
    form->DockSlide(true);
    EXPECT_FALSE(alive);
    // Neither a slide nor a fade for a form that is gone.
    EXPECT_TRUE(recorder.calls.empty());
}

TEST(BaseFormBehaviours, AModalFormDisablesOnlyItsOwner) {
    const auto owner = MakeForm(100, 100);
    owner->Show();
    const auto other = MakeForm(500, 100);
    other->Show();
    auto dialog = CreateNewForm<TBehaviourForm>();
    dialog->SetBounds(150, 150, 200, 120);
    dialog->SetPopupMode(pmExplicit);
    SetActiveWindow(owner->Handle());
    dialog->watched[0] = owner->Handle();
    dialog->watched[1] = other->Handle();
    dialog->OnShow = TNotifyEvent::Of<&TBehaviourForm::ShownModally>(dialog.get());
    EXPECT_EQ(dialog->ShowModal(), mrCancel);
    EXPECT_EQ(GetWindow(dialog->Handle(), GW_OWNER), owner->Handle());
    EXPECT_FALSE(dialog->enabled[0]);
    EXPECT_TRUE(dialog->enabled[1]);
    EXPECT_TRUE(IsWindowEnabled(owner->Handle()));
    EXPECT_THROW(
        {
            dialog->Show();
            dialog->ShowModal();
        },
        EInvalidOperation);
}

TEST(BaseFormBehaviours, AFormWithItsOwnTaskBarButtonLeavesTheApplicationWindowWithout) {
    const HWND app = Application().Handle();
    const LONG appStyle = GetWindowLongW(app, GWL_EXSTYLE);
    const auto appOwner = [app] { return GetWindow(app, GW_OWNER); };
    const auto owner = [](HWND w) { return GetWindow(w, GW_OWNER); };
    {
        const auto form = MakeForm(100, 100);
        form->SetTaskIcon(true);
        const HWND window = form->Handle();
        EXPECT_TRUE(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_APPWINDOW);
        EXPECT_NE(owner(window), app);
        EXPECT_TRUE(GetWindowLongW(app, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
        EXPECT_EQ(appOwner(), window);

        // Switched off and on again on the living window: the application window owns the form again.
        form->SetTaskIcon(false);
        EXPECT_FALSE(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_APPWINDOW);
        EXPECT_EQ(owner(window), app);
        EXPECT_EQ(appOwner(), nullptr);
        form->SetTaskIcon(true);
        EXPECT_TRUE(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_APPWINDOW);
        EXPECT_NE(owner(window), app);
    }
    // The application window is not taken along when the form goes.
    EXPECT_TRUE(IsWindow(app));
    EXPECT_EQ(appOwner(), nullptr);
    SetWindowLongW(app, GWL_EXSTYLE, appStyle);
}

// Answers the message box that the form opened, after noting where it stands.
TRect messageBoxRect;
VOID CALLBACK CloseMessageBox(HWND, UINT, UINT_PTR id, DWORD) {
    HWND box = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND w, LPARAM found) {
            wchar_t name[16] = {};
            GetClassNameW(w, name, 16);
            if (std::wstring(name) == L"#32770" && IsWindowVisible(w)) *reinterpret_cast<HWND*>(found) = w;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&box));
    if (!box) return;
    KillTimer(nullptr, id);
    messageBoxRect = WindowRect(box);
    PostMessageW(box, WM_COMMAND, IDOK, 0);
}

TEST(BaseFormBehaviours, AMessageBoxOpenedFromTheFormIsCentredOverIt) {
    const auto form = MakeForm(40, 60);
    form->SetShowAnimate(false);
    form->Show();
    SetForegroundWindow(form->Handle());
    SetActiveWindow(form->Handle());
    ASSERT_TRUE(test::PumpMessagesUntil([&] { return form->Active(); }, 2000));
    messageBoxRect = {};
    SetTimer(nullptr, 0, 50, CloseMessageBox);
    MessageBoxW(form->Handle(), L"Centred over the form", L"Behaviours", MB_OK);
    const TRect formRect = WindowRect(form->Handle());
    ASSERT_GT(messageBoxRect.Width(), 0);
    const TPoint expected = CenteredOver(formRect, {messageBoxRect.Width(), messageBoxRect.Height()},
                                         TRect{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
    EXPECT_EQ(messageBoxRect.TopLeft(), expected);
    EXPECT_NE(form->LastCenteredDialog(), nullptr);
}

}  // namespace
}  // namespace lx
