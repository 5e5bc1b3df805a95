// Controls and forms built in code, shown under Wine: windows, notifications, layout, focus and keyboard, mouse.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "foundation/Text.h"
#include "rtl/Errors.h"
#include "tests/inspector/Inspect.h"
#include "ui/win/Application.h"
#include "ui/win/Button.h"
#include "ui/win/ControlWindows.h"
#include "ui/win/Form.h"
#include "ui/win/GdiResources.h"
#include "ui/win/HintWindow.h"
#include "ui/win/Label.h"
#include "ui/win/ListBox.h"
#include "ui/win/Panel.h"
#include "ui/win/Screen.h"

namespace lx::test {
namespace {

// A label that records the notifications it receives.
class TRecordingLabel : public TLabel {
public:
    using TLabel::TLabel;
    // Kept in order of arrival. Building the dialog already sends notifications, so a test clears
    // this before comparing the whole list.
    std::vector<UINT> received;

protected:
    void WndProc(TMessage& message) override {
        // The range takes in CM_BASE and stops before CN_BASE, which keeps ordinary window
        // messages out. The message is recorded first and then handled as usual.
        if (message.Msg >= CM_BASE && message.Msg < CN_BASE) received.push_back(message.Msg);
        TLabel::WndProc(message);
    }
};

// A form with a panel holding a label, and two buttons: OK (default) and Cancel.
struct TestDialog {
    TEventLog log;  // first: it outlives the form, whose controls fire events into it
    std::unique_ptr<TForm> form = CreateNewForm<TForm>();
    // The form passed to the constructor owns these components and frees them, so the plain
    // pointers are valid only while the form lives.
    TPanel* panel = new TPanel(form.get());
    TRecordingLabel* label = new TRecordingLabel(form.get());
    TButton* ok = new TButton(form.get());
    TButton* cancel = new TButton(form.get());

    TestDialog() {
        form->SetName(u"Dialog");
        form->SetBorderStyle(bsDialog);
        form->SetPosition(poScreenCenter);
        form->SetCaption(u"Test dialog");
        form->SetClientWidth(300);
        form->SetClientHeight(160);
        panel->SetName(u"panel");
        panel->SetBounds(8, 8, 284, 100);
        panel->SetParent(form.get());
        label->SetName(u"label");
        // The size is only a start: the label sizes itself to its caption.
        label->SetBounds(10, 10, 10, 10);
        label->SetCaption(u"&Name of the thing");
        label->SetParent(panel);
        ok->SetName(u"ok");
        ok->SetCaption(u"&OK");
        // OK spans 136 to 211 and Cancel 217 to 292, which is also the panel's right edge (8 +
        // 284). The mouse and anchor tests rely on these numbers.
        ok->SetBounds(136, 120, 75, 25);
        ok->SetDefault(true);
        ok->SetModalResult(mrOk);
        ok->SetParent(form.get());
        cancel->SetName(u"cancel");
        cancel->SetCaption(u"Cancel");
        cancel->SetBounds(217, 120, 75, 25);
        cancel->SetCancel(true);
        cancel->SetModalResult(mrCancel);
        cancel->SetParent(form.get());
        // The form itself is not connected, so moving the mouse over its bare area logs nothing.
        // The list type is spelled out because the pointers have different types.
        for (TControl* control : std::initializer_list<TControl*>{label, ok, cancel, panel}) {
            control->OnClick = TNotifyEvent::Of<&TEventLog::Click>(&log);
            control->OnMouseEnter = TNotifyEvent::Of<&TEventLog::Enter>(&log);
            control->OnMouseLeave = TNotifyEvent::Of<&TEventLog::Leave>(&log);
            control->OnMouseDown = TMouseEvent::Of<&TEventLog::MouseDown>(&log);
            control->OnMouseUp = TMouseEvent::Of<&TEventLog::MouseUp>(&log);
        }
    }

    void Show() {
        form->Show();
        SetForegroundWindow(form->Handle());
        // Keys go to the focused window of the foreground, so tests may go on only once the form
        // is active and some control has the focus.
        ASSERT_TRUE(PumpUntil([&] { return form->Active() && GetFocus() != nullptr; }));
    }
};

std::u16string WindowText(HWND window) {
    // Longer texts are cut at 255 characters. The zeroed buffer makes a window without text give
    // an empty string.
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    return U(text);
}

TEST(Controls, WindowsFollowTheControlTreeAndCarryTheirTexts) {
    TestDialog d;
    // Setting properties and parents creates no window yet; showing the form does.
    EXPECT_FALSE(d.form->HandleAllocated());
    d.Show();
    ASSERT_TRUE(d.panel->HandleAllocated());
    EXPECT_EQ(GetParent(d.panel->Handle()), d.form->Handle());
    EXPECT_EQ(GetParent(d.ok->Handle()), d.form->Handle());
    EXPECT_EQ(FindControl(d.ok->Handle()), d.ok);
    // Window texts are what a screen reader reads.
    EXPECT_EQ(WindowText(d.form->Handle()), u"Test dialog");
    EXPECT_EQ(WindowText(d.ok->Handle()), u"&OK");
    wchar_t className[64] = {};
    GetClassNameW(d.ok->Handle(), className, 64);
    EXPECT_EQ(U(className), u"TButton");
    // Window controls report their real client size; the form's matches what was asked.
    EXPECT_EQ(d.form->ClientWidth(), 300);
    EXPECT_EQ(d.form->ClientHeight(), 160);
    RECT client{};
    GetClientRect(d.form->Handle(), &client);
    EXPECT_EQ(client.right, 300);
    EXPECT_EQ(client.bottom, 160);
    // Centred on the work area.
    const TRect area = Screen().WorkAreaRect();
    // One pixel of tolerance allows for the halves being rounded down.
    EXPECT_NEAR(d.form->Left() + d.form->Width() / 2, area.Left + area.Width() / 2, 1);
    // The label sized itself to its text, one line of the form's font.
    EXPECT_GT(d.label->Width(), 40);
    EXPECT_LT(d.label->Height(), 30);
    d.ok->SetCaption(u"Okay");
    EXPECT_EQ(WindowText(d.ok->Handle()), u"Okay");
}

TEST(Controls, PropertyChangesArriveAsNotifications) {
    TestDialog d;
    d.label->received.clear();
    d.label->SetVisible(false);
    d.label->SetEnabled(false);
    d.label->SetCaption(u"Other");
    d.label->Font()->SetStyle({fsBold});
    d.label->SetColor(clWindow);
    d.label->SetVisible(false);  // unchanged: no notification
    const std::vector<UINT> expected = {CM_VISIBLECHANGED, CM_ENABLEDCHANGED, CM_TEXTCHANGED, CM_FONTCHANGED,
                                        CM_COLORCHANGED};
    EXPECT_EQ(d.label->received, expected);

    // Parent values reach children that take them, and a child's own value ends that.
    EXPECT_TRUE(d.ok->ParentFont());
    d.form->Font()->SetName(u"Courier New");
    EXPECT_EQ(d.ok->Font()->Name(), u"Courier New");
    EXPECT_EQ(d.panel->Font()->Name(), u"Courier New");
    EXPECT_TRUE(d.panel->ParentFont());
    // The label's style was set above: its font is its own now and no longer follows.
    EXPECT_FALSE(d.label->ParentFont());
    EXPECT_EQ(d.label->Font()->Name(), u"Tahoma");
    // Taking the parent's font again replaces the whole font, so the bold style set on the label
    // goes too.
    d.label->SetParentFont(true);
    EXPECT_EQ(d.label->Font()->Name(), u"Courier New");
    EXPECT_FALSE(d.label->Font()->Style().Contains(fsBold));
    // Changing one value makes the whole font the button's own: it keeps Courier New when the form
    // goes back to Tahoma.
    d.ok->Font()->SetSize(12);
    EXPECT_FALSE(d.ok->ParentFont());
    d.form->Font()->SetName(u"Tahoma");
    EXPECT_EQ(d.ok->Font()->Name(), u"Courier New");

    d.form->SetShowHint(true);
    EXPECT_TRUE(d.label->ShowHint());
    d.panel->SetParentColor(true);
    d.form->SetColor(clWhite);
    EXPECT_EQ(d.panel->Color(), clWhite);
    EXPECT_TRUE(d.panel->ParentColor());
}

TEST(Controls, WindowProcCanBeTakenOverAndHandedBack) {
    TestDialog d;
    // Stands in front of the button's message handling: it notes each message, answers
    // CM_SKINCHANGED itself and hands the others to the entry it replaced.
    struct Spy : TObject {
        TControl* control = nullptr;
        TWndMethod previous;
        std::vector<UINT> seen;
        void Handle(TMessage& message) {
            seen.push_back(message.Msg);
            if (message.Msg == CM_SKINCHANGED) {
                message.Result = 42;
                return;
            }
            previous(message);
        }
    } spy;
    // The old entry is saved before it is replaced; saved afterwards, the spy would call itself
    // without end.
    spy.previous = d.ok->WindowProc;
    d.ok->WindowProc = TWndMethod::Of<&Spy::Handle>(&spy);
    EXPECT_EQ(d.ok->Perform(CM_SKINCHANGED), 42);
    d.ok->SetCaption(u"Taken");
    EXPECT_EQ(d.ok->Caption(), u"Taken");  // the previous entry still runs
    EXPECT_NE(std::find(spy.seen.begin(), spy.seen.end(), CM_TEXTCHANGED), spy.seen.end());
    // The spy is destroyed before the dialog, so the button must stop calling it before the test
    // ends.
    d.ok->WindowProc = spy.previous;
    EXPECT_EQ(d.ok->Perform(CM_SKINCHANGED), 0);
}

TEST(Controls, AlignAnchorsAndConstraints) {
    TestDialog d;
    d.Show();
    auto* top = new TPanel(d.form.get());
    top->SetHeight(30);
    top->SetAlign(alTop);
    top->SetParent(d.form.get());
    // Alignment sets position and width and keeps only the height: the panel spans the full client
    // width of 300.
    EXPECT_EQ(top->BoundsRect(), Rect(0, 0, 300, 30));
    // Anchors keep the distances to the edges as they are at the client size of 300 by 160.
    d.panel->SetAnchors({akLeft, akTop, akRight, akBottom});
    d.cancel->SetAnchors({akRight, akBottom});
    d.form->SetClientWidth(400);
    d.form->SetClientHeight(200);
    EXPECT_EQ(top->Width(), 400);
    // Anchored on all four sides, the panel takes up the growth of 100 by 40: 284 + 100 wide and
    // 100 + 40 high.
    EXPECT_EQ(d.panel->Width(), 384);
    EXPECT_EQ(d.panel->Height(), 140);
    // Anchored right and bottom only, the button moves by the growth instead: 217 + 100 and 120 +
    // 40.
    EXPECT_EQ(d.cancel->Left(), 317);
    EXPECT_EQ(d.cancel->Top(), 160);
    d.form->SetClientWidth(300);
    d.form->SetClientHeight(160);
    // Going back to the old size must restore the exact bounds, without rounding drift.
    EXPECT_EQ(d.cancel->BoundsRect(), Bounds(217, 120, 75, 25));

    // With auto-sizing on, the label would set its width from its text, and the constraint could
    // not be seen at work.
    d.label->SetAutoSize(false);
    d.label->Constraints()->SetMaxWidth(290);
    d.label->SetWidth(400);
    EXPECT_EQ(d.label->Width(), 290);
}

TEST(Controls, TabOrderAndFocus) {
    TestDialog d;
    auto* list = new TListBox(d.form.get());
    list->SetName(u"list");
    list->SetBounds(10, 40, 100, 50);
    list->SetParent(d.panel);
    d.Show();
    // The first control in tab order has the focus: the list in the panel (the panel takes no tab stop).
    EXPECT_EQ(d.form->ActiveControl(), list);
    EXPECT_TRUE(list->Focused());
    // The order is now Cancel, panel, list, OK. The panel counts among the four although
    // SelectNext passes over it.
    d.cancel->SetTabOrder(0);
    std::vector<TWinControl*> order;
    d.form->GetTabOrderList(order);
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order[0], d.cancel);
    d.form->SelectNext(list, true, true);
    EXPECT_TRUE(d.ok->Focused());
    d.form->SelectNext(d.ok, true, true);  // wraps around
    EXPECT_TRUE(d.cancel->Focused());
    // The second argument gives the direction: backwards from the first control wraps round to the
    // last, OK.
    d.form->SelectNext(d.cancel, false, true);
    EXPECT_TRUE(d.ok->Focused());
    // A control that is hidden gives the focus up and is skipped.
    d.panel->SetVisible(false);
    d.form->SelectNext(d.cancel, true, true);
    EXPECT_TRUE(d.ok->Focused());
    // The list sits in the hidden panel, so it cannot become the active control even though it is
    // not hidden itself.
    EXPECT_THROW(d.form->SetActiveControl(list), EInvalidOperation);
    // A control that goes leaves the tab order and the focus.
    d.panel->SetVisible(true);
    list->SetFocus();
    ASSERT_TRUE(list->Focused());
    // Deleting an owned control directly is allowed: it takes itself off its owner and parent, so
    // the form does not free it again.
    delete list;
    EXPECT_EQ(d.form->ActiveControl(), nullptr);
    order.clear();
    d.form->GetTabOrderList(order);
    EXPECT_EQ(order.size(), 3u);
    // Without a starting control the search begins at the front of the tab order, which is Cancel.
    d.form->SelectNext(nullptr, true, true);
    EXPECT_TRUE(d.cancel->Focused());
}

// Sends a key with the real keyboard (down and up), optionally with a modifier held.
void PressKey(WORD key, WORD modifier = 0) {
    std::vector<INPUT> inputs;
    const auto add = [&](WORD vk, bool up) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = vk;
        input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        inputs.push_back(input);
    };
    // The modifier encloses the key: Shift+Tab becomes four events, Shift down, Tab down, Tab up,
    // Shift up. A plain key gives two.
    if (modifier) add(modifier, false);
    add(key, false);
    add(key, true);
    if (modifier) add(modifier, true);
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    // SendInput only queues the events. Pumping lets the controls handle them before the caller
    // checks the outcome.
    Pump(150);
}

TEST(Controls, KeyboardTabEnterEscapeAndAccelerators) {
    TestDialog d;
    d.Show();
    ASSERT_TRUE(d.ok->Focused());
    PressKey(VK_TAB);
    EXPECT_TRUE(d.cancel->Focused());
    PressKey(VK_TAB, VK_SHIFT);
    EXPECT_TRUE(d.ok->Focused());

    d.log.Clear();
    // The form is not shown modally, so the buttons' modal results do not close it and further
    // keys can follow.
    PressKey(VK_RETURN);  // the focused OK button
    EXPECT_EQ(d.log.Joined(), "ok click");
    PressKey(VK_TAB);
    d.log.Clear();
    PressKey(VK_RETURN);  // Enter presses the focused button, not the default one
    EXPECT_EQ(d.log.Joined(), "cancel click");
    d.log.Clear();
    PressKey(VK_ESCAPE);
    EXPECT_EQ(d.log.Joined(), "cancel click");
    d.log.Clear();
    PressKey('O', VK_MENU);  // Alt+O: the accelerator of "&OK"
    EXPECT_EQ(d.log.Joined(), "ok click");
    // Cancel had the focus before, so the accelerator moves the focus as well as clicking.
    EXPECT_TRUE(d.ok->Focused());
}

TEST(Controls, ShowModalEndsWithTheButtonsModalResult) {
    TestDialog d;
    // ShowModal returns only when the dialog ends, so the key that ends it has to come from inside
    // its message loop, here from the idle event.
    struct Closer : TObject {
        TestDialog* dialog = nullptr;
        int step = 0;
        void Idle(TObject*, bool& done) {
            // Once the dialog is up, the cancel key ends it.
            if (step++ == 0 && dialog->form->Visible()) PostMessageW(dialog->ok->Handle(), WM_KEYDOWN, VK_ESCAPE, 1);
            done = true;
        }
    } closer;
    closer.dialog = &d;
    Application().OnIdle = TIdleEvent::Of<&Closer::Idle>(&closer);
    const TModalResult result = d.form->ShowModal();
    // The application outlives the local closer, so the event must not keep pointing at it.
    Application().OnIdle = {};
    EXPECT_EQ(result, mrCancel);
    EXPECT_FALSE(d.form->Visible());
    EXPECT_THROW(
        {
            d.form->Show();
            d.form->ShowModal();
        },
        EInvalidOperation);
}

TEST(Controls, MouseEnterLeaveAndClicksInOrder) {
    TestDialog d;
    d.Show();
    const HWND form = d.form->Handle();
    const HWND panel = d.panel->Handle();
    // The buttons end at row 145, so row 150 is bare form. Starting there makes the move onto the
    // label a fresh enter.
    inspect::MoveMouse(form, POINT{290, 150});  // a corner of the form, on no control
    Pump(100);
    d.log.Clear();
    // The label has no window of its own: its mouse messages go to the panel's window, so its
    // position within the panel is added.
    inspect::MoveMouse(panel, POINT{d.label->Left() + 3, d.label->Top() + 3});
    Pump(100);
    inspect::ClickAt(panel, POINT{d.label->Left() + 5, d.label->Top() + 5});
    Pump(100);
    inspect::ClickAt(d.ok->Handle(), POINT{20, 10});
    Pump(100);
    inspect::MoveMouse(form, POINT{290, 150});
    Pump(100);
    // Releasing the button fires the click before the mouse-up event, for the label as well as for
    // the button.
    EXPECT_EQ(d.log.Joined(),
              "label enter, label down, label click, label up, label leave, ok enter, ok down, ok click, ok up, "
              "ok leave");
}

TEST(Controls, HintShowsAfterTheMouseRests) {
    TestDialog d;
    d.form->SetShowHint(true);
    // The part before the bar is the text the hint window shows.
    d.ok->SetHint(u"Accept|Accepts the dialog");
    Application().SetHintPause(50);
    d.Show();
    inspect::MoveMouse(d.ok->Handle(), POINT{10, 10});
    // The hint window may not exist yet, so it is checked for null before it is asked whether it
    // shows.
    ASSERT_TRUE(PumpUntil([] { return Application().HintWindow() && Application().HintWindow()->HintShowing(); }));
    EXPECT_EQ(Application().HintWindow()->Caption(), u"Accept");
    EXPECT_EQ(Application().HintControl(), d.ok);
    inspect::MoveMouse(d.form->Handle(), POINT{290, 150});
    EXPECT_TRUE(PumpUntil([] { return !Application().HintWindow()->HintShowing(); }));
    // The application is shared by the tests, so the shortened pause is set back.
    Application().SetHintPause(500);
}

TEST(Controls, ExceptionsOfHandlersGoToTheApplication) {
    TestDialog d;
    struct Thrower : TObject {
        std::u16string reported;
        void Click(TObject*) { throw EInvalidOperation(u"Broken handler"); }
        void Report(TObject*, const std::u16string& message) { reported = message; }
    } thrower;
    // Replaces the log's click handler that TestDialog had connected.
    d.ok->OnClick = TNotifyEvent::Of<&Thrower::Click>(&thrower);
    Application().OnException = TExceptionEvent::Of<&Thrower::Report>(&thrower);
    d.Show();
    // The click arrives through the window procedure, which must not let the exception through the system.
    SendMessageW(d.ok->Handle(), BM_CLICK, 0, 0);
    Application().OnException = {};
    EXPECT_EQ(thrower.reported, u"Broken handler");
}

TEST(Application, HooksAndWakeUps) {
    struct Hook : TObject {
        int seen = 0;
        bool Handle(TMessage& message) {
            if (message.Msg == WM_USER + 1001) ++seen;
            // Returning false lets the message go on to its normal handling.
            return false;
        }
    } hook;
    const TWindowHook method = TWindowHook::Of<&Hook::Handle>(&hook);
    Application().HookMainWindow(method);
    Application().HookMainWindow(method);  // once only
    PostMessageW(Application().Handle(), WM_USER + 1001, 0, 0);
    EXPECT_TRUE(PumpUntil([&] { return hook.seen > 0; }));
    // A second, doubled call would have time to arrive here before the count is checked.
    Pump(50);
    EXPECT_EQ(hook.seen, 1);
    Application().UnhookMainWindow(method);
    PostMessageW(Application().Handle(), WM_USER + 1001, 0, 0);
    Pump(50);
    EXPECT_EQ(hook.seen, 1);
}

TEST(Screen, CursorsMonitorsAndForms) {
    EXPECT_GT(Screen().PixelsPerInch(), 0);
    EXPECT_EQ(Screen().PixelsPerInch(), ScreenPixelsPerInch());
    EXPECT_EQ(Screen().Cursors(crHandPoint), LoadCursorW(nullptr, IDC_HAND));
    EXPECT_EQ(Screen().Cursors(crDefault), LoadCursorW(nullptr, IDC_ARROW));
    EXPECT_EQ(Screen().Cursors(crNone), nullptr);
    HCURSOR own = LoadCursorW(nullptr, IDC_CROSS);
    Screen().SetCursors(5, own);
    EXPECT_EQ(Screen().Cursors(5), own);
    // Takes the custom cursor out of slot 5 again, as the screen object is shared.
    Screen().SetCursors(5, nullptr);
    ASSERT_GE(Screen().MonitorCount(), 1);
    TRect desktop = Screen().DesktopRect();
    TRect work = Screen().WorkAreaRect();
    TRect inside;
    EXPECT_TRUE(IntersectRect(inside, desktop, work));
    // An intersection equal to the work area means that the work area lies wholly within the
    // desktop.
    EXPECT_EQ(inside, work);
    EXPECT_TRUE(Screen().PrimaryMonitor()->Primary());
    // Counting from the present number keeps the test independent of forms that already exist. The
    // new form is added at the end, at this index.
    const int before = Screen().FormCount();
    {
        auto form = CreateNewForm<TForm>();
        EXPECT_EQ(Screen().FormCount(), before + 1);
        EXPECT_EQ(Screen().Forms(before), form.get());
    }
    EXPECT_EQ(Screen().FormCount(), before);
}

}  // namespace
}  // namespace lx::test
