// The skinned base form's own dispatch under Wine: every message a self-drawn frame owns reaches its handler, and
// with the skin active the handlers answer from the frame geometry.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <optional>

#include "controls/win/BaseForm.h"
#include "controls/win/CaptionButtonSkin.h"
#include "controls/win/CaptionRedrawLock.h"
#include "foundation/Text.h"
#include "rtl/Published.h"
#include "skin/LxSkinEngine.h"
#include "skin/SkinItem.h"
#include "skin/win/SkinStateDrawing.h"
#include "skin/win/SkinUnit.h"
#include "tests/inspector/Inspect.h"
#include "ui/win/Application.h"
#include "tests/support/win/MessagePump.h"

namespace lx {
namespace {

// A base form that records which of its handlers ran and can switch its skin on.
class TRecordingForm : public TBaseForm {
    LX_CLASS(TRecordingForm, TBaseForm)
public:
    using TBaseForm::SetSkinned;
    using TBaseForm::TBaseForm;
    // Names in the order the handlers ran. Tests clear it before sending a message and compare the
    // whole list, so a handler that runs twice, or an unexpected second one, fails as surely as a
    // missing one.
    std::vector<std::string> handled;
    // One entry for each WM_STYLECHANGING about GWL_STYLE: whether the proposed style has
    // WS_VISIBLE. Extended style changes are left out.
    std::vector<bool> visibleDuringStyleChange;
    // Where the window menu was asked for (screen coordinates), instead of showing it.
    std::vector<TPoint> menuRequests;
    // Command codes with the low four bits cleared, in order of arrival.
    std::vector<WPARAM> sysCommands;
    // Counts runs of PaintNonClient. Tests reset it or compare it with an earlier reading, never
    // with a fixed total.
    int nonClientPaints = 0;
    // The whole frame through the buffered pipeline into dc.
    void DrawFrameInto(HDC dc, bool excludeClient) {
        // The rectangle is in window coordinates, starting at 0, 0. PaintNonClient is virtual, so
        // a call through this pointer lands in the override below and is counted like any other
        // frame paint.
        DrawNonClient(dc, {0, 0, Width(), Height()}, excludeClient, true,
                      static_cast<TPaintProc>(&TRecordingForm::PaintNonClient));
    }
    // Screen point the cursor is on when the (pretended) menu closes; none: the menu is not closed.
    std::optional<POINT> cursorWhenMenuCloses;

protected:
    // Stands in for the modal menu, which would block the test. With cursorWhenMenuCloses set, it
    // moves the real cursor first and only then sends WM_UNINITMENUPOPUP, so the form finds the
    // cursor in its final place when it handles the closing. SendMessageW returns after that
    // handling is done.
    void PopupSystemMenu(TPoint screenPoint) override {
        menuRequests.push_back(screenPoint);
        if (!cursorWhenMenuCloses) return;
        SetCursorPos(cursorWhenMenuCloses->x, cursorWhenMenuCloses->y);
        SendMessageW(Handle(), WM_UNINITMENUPOPUP, 0, 0);
    }
    void WMSysCommand(TMessage& m) override {
        // The system uses the low four bits of a WM_SYSCOMMAND code itself: a caption double-click
        // can arrive as 0xF032, which the mask turns into SC_MAXIMIZE (0xF030). The base form
        // still gets the unmasked value.
        sysCommands.push_back(m.WParam & 0xFFF0);
        TBaseForm::WMSysCommand(m);
    }
    // Each records its name, then does what the base form does.
    void WMNCLButtonDblClk(TMessage& m) override {
        // Recorded before the base call, so the name is in the list whatever the base handler goes
        // on to do or send.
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
    void PaintNonClient() override {
        ++nonClientPaints;
        TBaseForm::PaintNonClient();
    }
    void WMStyleChanging(TMessage& m) override {
        // For this message LParam points to the old and new style. The new one is read before the
        // base handler runs, because a handler may alter the proposed style in place.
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
    // The form comes back hidden, with its window created and the system's frame still on it:
    // SetSkinEnabled alone does not activate the skin. Each test calls SetSkinned(true) when it
    // wants our frame.
    auto form = CreateNewForm<TRecordingForm>();
    form->SetBounds(100, 100, 400, 300);
    form->NCMetrics()->SetValues({30, 3, 9, 9, 5});
    // Window coordinates, like the hit test points below: the centre of this rectangle is (378,
    // 15).
    form->CloseButton()->SetButtonRect({366, 5, 390, 25});
    form->SetSkinEnabled(true);
    form->HandleNeeded();
    return form;
}

// Distance from the window's top-left corner to the client's, both taken on the screen. A window
// at (100, 100) whose client starts at (109, 133) gives (9, 33).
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
    // An empty client rectangle grows outwards by the frame, so left and top come out negative,
    // and negating them gives the offset. FALSE: the window has no menu bar.
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE)));
    return {-frame.left, -frame.top};
}

// Takes a point relative to the window's corner, but WM_NCHITTEST wants screen coordinates: with
// the window at (100, 100), (378, 15) is sent as (478, 115).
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
    // HTNOWHERE names no part of the frame, so the mouse messages test the dispatch without
    // pressing a button or opening a menu.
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
    // SWP_NOSIZE makes the two zeros for the size count for nothing. The move alone must raise
    // WM_WINDOWPOSCHANGING, and Left() must follow the new position.
    SetWindowPos(window, nullptr, 120, 110, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(form->handled, std::vector<std::string>{"WindowPosChanging"});
    EXPECT_EQ(form->Left(), 120);

    // Not skinned: the system's frame.
    EXPECT_EQ(ClientOffset(window), SystemClientOffset(window));
}

TEST(BaseForm, WithTheSkinActiveTheFrameGeometryAnswers) {
    const auto form = MakeFrameForm();
    const HWND window = form->Handle();
    // Keeps the window at 400 x 300 when the skin goes on. Otherwise the client size would be
    // kept, the window would change, and the numbers below would no longer fit.
    form->SetKeepingSize(kstWindow);
    form->SetSkinned(true);
    ASSERT_TRUE(form->SkinActive());
    // 9 is the left side; 33 is the 3-pixel top side plus the 30-pixel caption band. The client
    // loses 9 + 9 = 18 in width and 33 + 5 = 38 in height.
    EXPECT_EQ(ClientOffset(window), (TPoint{9, 33}));
    EXPECT_EQ(form->ClientWidth(), 400 - 18);
    EXPECT_EQ(form->ClientHeight(), 300 - 38);

    struct Case {
        int x;
        int y;
        LRESULT expected;
    };
    // Points next to the borders between parts: row 2 is the last of the top side and row 3 the
    // first of the caption; column 8 is the last of the left side. The right side starts at 400 -
    // 9 = 391 and the bottom at 300 - 5 = 295. (378, 15) is the middle of the close button, which
    // wins over the caption around it.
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
    // Without the skin a caption change must not touch the window style at all.
    EXPECT_TRUE(form->visibleDuringStyleChange.empty());

    form->SetSkinned(true);
    // Switching the skin on may change the style too; only the changes made by SetCaption are to
    // be counted.
    form->visibleDuringStyleChange.clear();
    form->SetCaption(u"Skinned");
    // Two style changes: the first takes WS_VISIBLE away before the text is set, the second puts
    // it back. The checks after this make sure that the window ends up visible and that the text
    // reached it.
    EXPECT_EQ(form->visibleDuringStyleChange, (std::vector<bool>{false, true}));
    EXPECT_TRUE(GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE);
    wchar_t text[32] = {};
    GetWindowTextW(window, text, 32);
    EXPECT_EQ(U(text), u"Skinned");
    EXPECT_EQ(form->Caption(), u"Skinned");
}

TEST(BaseForm, AHiddenSkinnedFramePaintsOnlyOnceShown) {
    const auto form = MakeFrameForm();
    form->SetSkinned(true);
    const HWND window = form->Handle();
    const HICON icon = LoadIconW(nullptr, MAKEINTRESOURCEW(32516));  // IDI_INFORMATION
    // Starts from zero here, so paints caused by switching the skin on do not count. The form has
    // not been shown yet.
    form->nonClientPaints = 0;
    SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    EXPECT_EQ(form->nonClientPaints, 0);

    form->Show();
    // The condition never holds, so the pump runs for its whole time and the paints that showing
    // the window caused get handled.
    test::PumpMessagesUntil([] { return false; }, 200);
    EXPECT_GT(form->nonClientPaints, 0);
    // Once shown, a new icon is painted at once.
    const int shown = form->nonClientPaints;
    // A null icon takes the small icon away, which changes the caption as much as a new one does.
    // The count is read with no pumping in between, so the paint has to happen inside the message.
    SendMessageW(window, WM_SETICON, ICON_SMALL, 0);
    EXPECT_GT(form->nonClientPaints, shown);
}

// The buffered frame is copied over the whole window but for the client area, which keeps what it had.
TEST(BaseForm, TheBufferedFrameLeavesTheClientAreaAsItWas) {
    const auto form = MakeFrameForm();
    form->SetSkinned(true);
    const TRect client = form->ClientRectInWindow();
    const int w = form->Width();
    const int h = form->Height();
    // The frame must have some width on all four sides; otherwise the points just outside the
    // client, tested below, would not be frame pixels.
    ASSERT_TRUE(client.Left > 0 && client.Top > 0 && client.Right < w && client.Bottom < h);
    constexpr COLORREF kMarker = RGB(1, 2, 3);
    for (const bool excludeClient : {true, false}) {
        BITMAPINFO info{};
        // The negative height makes the image top-down, so its row 0 is the window's top row.
        // Header fields not given are zero.
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB};
        void* bits = nullptr;
        const HDC memory = CreateCompatibleDC(nullptr);
        const HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        const HGDIOBJ old = SelectObject(memory, bitmap);
        const HBRUSH marker = CreateSolidBrush(kMarker);
        const RECT all{0, 0, w, h};
        FillRect(memory, &all, marker);
        form->DrawFrameInto(memory, excludeClient);
        // marked says whether the marker colour must survive. Right and Bottom are exclusive, so
        // (Right - 1, Bottom - 1) is the last client pixel. With the client excluded, its two
        // opposite corners keep the marker while the pixels just left of it and just below it are
        // painted; without the exclusion all five are painted.
        const struct {
            int x, y;
            bool marked;
        } points[] = {{1, 1, false},
                      {client.Left, client.Top, excludeClient},
                      {client.Right - 1, client.Bottom - 1, excludeClient},
                      {client.Left - 1, client.Top, false},
                      {client.Left, client.Bottom, false}};
        for (const auto& p : points)
            EXPECT_EQ(GetPixel(memory, p.x, p.y) == kMarker, p.marked) << p.x << "," << p.y << " " << excludeClient;
        // The bitmap must leave the DC before it is deleted, as GDI does not delete a bitmap that
        // is still selected.
        SelectObject(memory, old);
        DeleteObject(marker);
        DeleteObject(bitmap);
        DeleteDC(memory);
    }
}

TEST(BaseForm, NCCalcSizeForTheWindowRectangleAloneKeepsTheSystemsAnswer) {
    const auto form = MakeFrameForm();
    const HWND window = form->Handle();
    // With wParam FALSE, LParam points to a single RECT, not to NCCALCSIZE_PARAMS: the window
    // rectangle goes in and the client rectangle comes back in the same place.
    const auto calc = [window] {
        RECT r{100, 100, 500, 400};
        const LRESULT result = SendMessageW(window, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&r));
        EXPECT_EQ(result, 0);
        return TRect{r.left, r.top, r.right, r.bottom};
    };
    // Taken before the skin goes on, as the system's answer to compare with. The skinned form must
    // return the same rectangle, although its real client area follows the frame metrics.
    const TRect system = calc();
    form->SetSkinned(true);
    ASSERT_TRUE(form->SkinActive());
    EXPECT_EQ(calc(), system);
}

TEST(BaseForm, KeepingSizeKeepsTheClientOrTheWindowAcrossSkinSwitches) {
    for (const TKeepingSizeType keeping : {kstUndefine, kstClient, kstWindow}) {
        SCOPED_TRACE(static_cast<int>(keeping));
        const auto form = MakeFrameForm();
        form->SetKeepingSize(keeping);
        // Both sizes are measured once, under the system's frame, and checked after each switch,
        // so a drift that only shows on the way back is caught too. kstUndefine is expected to
        // behave like kstClient.
        const TSize window{form->Width(), form->Height()};
        const TSize client{form->ClientWidth(), form->ClientHeight()};
        for (const bool skinned : {true, false}) {
            form->SetSkinned(skinned);
            if (keeping == kstWindow) {
                EXPECT_EQ((TSize{form->Width(), form->Height()}), window) << skinned;
            } else {
                EXPECT_EQ((TSize{form->ClientWidth(), form->ClientHeight()}), client) << skinned;
            }
        }
        // A maximised window keeps what maximising gave it.
        form->Show();
        // The loop left the skin off, so the switch below happens while the window is maximised.
        // The window size must then hold even in the modes that otherwise keep the client size.
        ShowWindow(form->Handle(), SW_MAXIMIZE);
        const TSize maximized{form->Width(), form->Height()};
        form->SetSkinned(true);
        EXPECT_EQ((TSize{form->Width(), form->Height()}), maximized);
    }
}

TEST(BaseForm, DisabledButtonsAndIconAnswerAsTheFrameSays) {
    const auto form = MakeFrameForm();
    const HWND window = form->Handle();
    form->Show();
    form->SetSkinned(true);
    form->LoadSkin();
    ASSERT_TRUE(form->MaxButton()->Visible());
    form->MaxButton()->SetEnabled(false);
    const TPoint max = CenterPoint(form->MaxButton()->ButtonRect());
    // A disabled button still covers its place but answers HTOBJECT, neither HTMAXBUTTON nor
    // HTCAPTION. The press and release below pass that same code, since a message sent directly
    // does no hit test of its own.
    EXPECT_EQ(HitTest(window, max.X, max.Y), HTOBJECT);
    RECT bounds;
    GetWindowRect(window, &bounds);
    const LPARAM at = MAKELPARAM(bounds.left + max.X, bounds.top + max.Y);
    SendMessageW(window, WM_NCLBUTTONDOWN, HTOBJECT, at);
    SendMessageW(window, WM_NCLBUTTONUP, HTOBJECT, at);
    EXPECT_FALSE(IsZoomed(window));
    EXPECT_TRUE(form->sysCommands.empty());

    // Enabled, the same press and release maximise through the button's system command.
    form->MaxButton()->SetEnabled(true);
    SendMessageW(window, WM_NCLBUTTONDOWN, HTMAXBUTTON, at);
    SendMessageW(window, WM_NCLBUTTONUP, HTMAXBUTTON, at);
    // Exactly one command for one press and release; the press alone must not send its own.
    EXPECT_EQ(form->sysCommands, std::vector<WPARAM>{SC_MAXIMIZE});
    EXPECT_TRUE(IsZoomed(window));
    // ShowWindow restores without a WM_SYSCOMMAND and brings the window back to where bounds and
    // at were measured, so both can be used again.
    ShowWindow(window, SW_RESTORE);
    // A quick second click arrives as a double-click: a press all the same.
    SendMessageW(window, WM_NCLBUTTONDBLCLK, HTMAXBUTTON, at);
    SendMessageW(window, WM_NCLBUTTONUP, HTMAXBUTTON, at);
    EXPECT_TRUE(IsZoomed(window));
    ShowWindow(window, SW_RESTORE);

    // A double-click on the caption maximises and restores, unless the maximise button is disabled.
    SendMessageW(window, WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(bounds.left + 150, bounds.top + 15));
    EXPECT_TRUE(IsZoomed(window));
    SendMessageW(window, WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(bounds.left + 150, bounds.top + 15));
    EXPECT_FALSE(IsZoomed(window));
    // The caption follows the maximise button's state: with the button disabled, the double-click
    // that worked just before must do nothing.
    form->MaxButton()->SetEnabled(false);
    SendMessageW(window, WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(bounds.left + 150, bounds.top + 15));
    EXPECT_FALSE(IsZoomed(window));

    const TPoint icon = CenterPoint(form->SysMenuIcon()->ButtonRect());
    EXPECT_EQ(HitTest(window, icon.X, icon.Y), HTSYSMENU);
    form->SysMenuIcon()->SetEnabled(false);
    // Unlike the maximise button, a disabled icon gives its place back to the caption.
    EXPECT_EQ(HitTest(window, icon.X, icon.Y), HTCAPTION);
}

TEST(BaseForm, TheWindowMenuOpensFromAltSpaceAndTheIconAndASecondIconClickCloses) {
    const auto form = MakeFrameForm();
    const HWND window = form->Handle();
    form->Show();
    form->SetSkinned(true);
    form->LoadSkin();
    RECT bounds;
    GetWindowRect(window, &bounds);
    // Screen point where the menu is expected, 12 right of and 26 below the window's corner. The
    // keyboard and the icon must both ask for it there.
    const TPoint menuCorner{bounds.left + 12, bounds.top + 26};

    // For SC_KEYMENU, LParam carries the key pressed with Alt. Only the space key may open the
    // window menu.
    SendMessageW(window, WM_SYSCOMMAND, SC_KEYMENU, 'a');
    EXPECT_TRUE(form->menuRequests.empty());
    SendMessageW(window, WM_SYSCOMMAND, SC_KEYMENU, VK_SPACE);
    EXPECT_EQ(form->menuRequests, std::vector<TPoint>{menuCorner});

    // A click on the icon opens it; a second click there while it shows closes the form, one elsewhere does not.
    const TRect icon = form->SysMenuIcon()->ButtonRect();
    const POINT onIcon{bounds.left + icon.Left + 2, bounds.top + icon.Top + 2};
    const LPARAM at = MAKELPARAM(onIcon.x, onIcon.y);
    form->cursorWhenMenuCloses = POINT{bounds.left + 200, bounds.top + 150};
    SendMessageW(window, WM_NCLBUTTONDOWN, HTSYSMENU, at);
    EXPECT_EQ(form->menuRequests.size(), 2u);
    // Time for a close that was wrongly queued to take effect; checking Visible() straight away
    // could miss it.
    test::PumpMessagesUntil([] { return false; }, 100);
    EXPECT_TRUE(form->Visible());

    form->cursorWhenMenuCloses = onIcon;
    SendMessageW(window, WM_NCLBUTTONDOWN, HTSYSMENU, at);
    EXPECT_EQ(form->menuRequests.size(), 3u);
    EXPECT_EQ(form->menuRequests.back(), menuCorner);
    // Ends as soon as the form is hidden and fails if that takes too long. Closing only hides the
    // form, so the object can still be asked afterwards.
    EXPECT_TRUE(test::PumpMessagesUntil([&] { return !form->Visible(); }, 2000));
    EXPECT_EQ(form->sysCommands.back(), static_cast<WPARAM>(SC_CLOSE));
}

TEST(BaseForm, CaptionButtonsFollowTheirSkinPartsAndPaintThem) {
    InitSkinUnit();
    SkinEngine()->SetSkinFolder(inspect::FromHostPath(LX_SAMPLE_SKINS) + u"\\English\\");
    const auto form = MakeFrameForm();
    // Keeps the width at 400, which the button rectangle below is worked out from.
    form->SetKeepingSize(kstWindow);
    form->Show();
    form->SetSkinned(true);
    TSkinItem* item = SkinEngine()->GetItem(u"SkinForm");
    ASSERT_NE(item, nullptr);

    // The form's item gives the close button its part 6 (30 x 24 at 4, 4 from the top-right corner); a part the
    // item lacks hides and disables the button.
    TCaptionButtonSkin& close = form->ButtonSkin(*form->CloseButton());
    close.SetFormPart(item, 6);
    EXPECT_EQ(close.Part(), item->PartById(6));
    // The rectangle is checked only after this layout. With the part 30 wide and 4 from the right
    // edge, the button runs from 400 - 34 = 366 to 396, and from 4 to 4 + 24 = 28 in height.
    form->LayoutCaptionButtons();
    EXPECT_EQ(form->CloseButton()->ButtonRect(), (TRect{400 - 34, 4, 400 - 4, 28}));
    form->ButtonSkin(*form->MinButton()).SetFormPart(item, 99);
    EXPECT_FALSE(form->MinButton()->Visible());
    EXPECT_FALSE(form->MinButton()->Enabled());

    // A SkinName of its own wins over the form's part and places the button at once.
    form->CustomButton()->SetSkinName(u"SkinForm(6)");
    EXPECT_TRUE(form->CustomButton()->Visible());
    EXPECT_EQ(form->CustomButton()->ButtonRect(), form->CloseButton()->ButtonRect());
    form->ButtonSkin(*form->CustomButton()).SetFormPart(item, 99);
    // The part 99 that hid the minimise button has no effect here, because the button's own
    // SkinName still decides.
    EXPECT_TRUE(form->CustomButton()->Visible());
    // This button lies exactly over the close button, so it has to go before the pixels there are
    // compared.
    form->CustomButton()->SetVisible(false);

    // The skin's close button, not the plain glyph, is what the frame shows there: the state drawn on the frame's
    // colour, pixel for pixel (once Wine has shown what was painted: it puts a window's pixels on the screen
    // while the thread handles its messages).
    form->RepaintNonClient();
    test::PumpMessagesUntil([] { return false; }, 200);
    const TRect r = form->CloseButton()->ButtonRect();
    RECT bounds;
    GetWindowRect(form->Handle(), &bounds);
    const std::vector<COLORREF> shown = inspect::ScreenPixels(
        {bounds.left + r.Left, bounds.top + r.Top, bounds.left + r.Right, bounds.top + r.Bottom});
    // The background comes from the screen itself, at a pixel of the frame's corner, so the
    // expected image needs no colour written into the test.
    const COLORREF frameColour = inspect::ScreenPixel({bounds.left + 1, bounds.top + 1});
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), r.Width(), -r.Height(), 1, 32, BI_RGB};
    void* bits = nullptr;
    const HDC memory = CreateCompatibleDC(nullptr);
    const HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    const HBRUSH brush = CreateSolidBrush(frameColour);
    const RECT all{0, 0, r.Width(), r.Height()};
    FillRect(memory, &all, brush);
    DrawDC(item->PartById(6)->GetState(true, false, false, false), memory, {0, 0, r.Width(), r.Height()});
    // GDI may hold drawing calls back in a batch; they must be finished before the bitmap's memory
    // is read directly.
    GdiFlush();
    int same = 0;
    const auto* expected = static_cast<const std::uint32_t*>(bits);
    for (size_t i = 0; i < shown.size(); ++i) {
        const std::uint32_t e = expected[i];
        // The bitmap holds red in bits 16 to 23 while a COLORREF holds it in the low byte, so the
        // channels are repacked: 0x00112233 becomes RGB(0x11, 0x22, 0x33), which is 0x00332211.
        same += shown[i] == RGB((e >> 16) & 0xFF, (e >> 8) & 0xFF, e & 0xFF);
    }
    SelectObject(memory, old);
    DeleteObject(brush);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ASSERT_EQ(shown.size(), static_cast<size_t>(r.Width() * r.Height()));
    // At least 98 of 100 pixels must match. For 30 x 24 = 720 pixels that means 706, so up to 14
    // may differ.
    EXPECT_GE(same * 100, static_cast<int>(shown.size()) * 98);
    // The engine is reached through a global function and outlives this form, so the sample folder
    // is not left set for later tests.
    SkinEngine()->SetSkinFolder(u"");
}

TEST(BaseForm, ACaptionButtonsHintShowsWhileTheCursorIsOnIt) {
    const auto form = MakeFrameForm();
    form->Show();
    form->SetSkinned(true);
    form->CloseButton()->SetHint(u"Close");
    const TRect close = form->CloseButton()->ButtonRect();
    // The hint's points are client coordinates: the client area starts at (9, 33) in the window.
    const auto ask = [&](TPoint windowPoint) {
        THintInfo info;
        info.HintControl = form.get();
        // Points in the caption band get a negative y: window point (150, 15) becomes (141, -18).
        info.CursorPos = {windowPoint.X - 9, windowPoint.Y - 33};
        info.HintStr = u"form";
        const LRESULT result = form->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&info));
        return std::make_pair(result, info);
    };
    const auto [onClose, closeInfo] = ask(CenterPoint(close));
    EXPECT_EQ(onClose, 0);
    EXPECT_EQ(closeInfo.HintStr, u"Close");
    // The rectangle in which the hint stays valid must be the button's own, in client coordinates
    // like the cursor, so its top and bottom are shifted by 33 as well.
    EXPECT_EQ(closeInfo.CursorRect, (TRect{close.Left - 9, close.Top - 33, close.Right - 9, close.Bottom - 33}));
    // Elsewhere (and on a button without a hint) the form's own hint stands.
    const auto [onCaption, captionInfo] = ask({150, 15});
    EXPECT_EQ(captionInfo.HintStr, u"form");
    const auto [onMax, maxInfo] = ask(CenterPoint(form->MaxButton()->ButtonRect()));
    EXPECT_EQ(maxInfo.HintStr, u"form");
}

TEST(BaseForm, TheCaptionLockLeavesAWindowThatIsGoneAlone) {
    HWND window =
        CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    {
        // The lock needs a name: an unnamed temporary would be destroyed at the end of its own
        // statement, before the check. While it lives, the style lacks WS_VISIBLE; its destructor
        // puts the bit back.
        const TCaptionRedrawLock lock(window);
        EXPECT_FALSE(GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE);
    }
    EXPECT_TRUE(GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE);
    {
        const TCaptionRedrawLock lock(window);
        // The window goes while the lock still holds its handle, so the destructor runs on a dead
        // handle and must get through that without bringing anything back.
        DestroyWindow(window);
    }
    EXPECT_FALSE(IsWindow(window));
}

}  // namespace
}  // namespace lx
