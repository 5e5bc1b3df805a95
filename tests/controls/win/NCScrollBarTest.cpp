// The skinned scroll bars on the demonstration window: a window whose client is a list box the system scrolls
// itself, with both standard bars drawn from the shipped skins. Screenshots go to the build folder
// (scrollbars-<skin>.png) for the eye.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/win/NCScrollBar.h"

#include <commctrl.h>

#include "controls/win/ScrollBarRegions.h"
#include "foundation/win/UniqueHandle.h"
#include "skin/LxSkinEngine.h"
#include "skin/win/SkinUnit.h"
#include "tests/inspector/Inspect.h"
#include "tests/support/win/MessagePump.h"
#include "tests/support/win/ProcessResources.h"
#include "ui/win/Form.h"
#include "ui/win/GdiObjects.h"
#include "ui/win/ListBox.h"

namespace lx {
namespace {

// What reaches the list after the skinned bar: the scroll notifications, and the track position the list would
// read while the thumb is dragged.
struct Heard {
    // Holds the low word of each WM_VSCROLL in order of arrival, so a test can check the sequence
    // as well as the count. WM_HSCROLL is not recorded.
    std::vector<int> vscrollCodes;
    std::vector<std::pair<int, int>> trackedAndAsked;  // (position in the notification, GetScrollInfo's nTrackPos)
};

// Runs ahead of the list's own procedure and notes the message before passing it on, so
// GetScrollInfo is asked while the notification is still being handled. The data argument is the
// address of the Heard inside DemoWindow, which therefore has to stay in place while the subclass
// is installed.
LRESULT CALLBACK Listening(HWND window, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    auto* heard = reinterpret_cast<Heard*>(data);
    if (msg == WM_VSCROLL) {
        heard->vscrollCodes.push_back(LOWORD(wParam));
        if (LOWORD(wParam) == SB_THUMBTRACK) {
            SCROLLINFO info{sizeof(SCROLLINFO), SIF_TRACKPOS};
            GetScrollInfo(window, SB_VERT, &info);
            heard->trackedAndAsked.emplace_back(HIWORD(wParam), info.nTrackPos);
        }
    }
    // Without this call the list would neither scroll nor paint, and the tests that compare
    // TopIndex with the recorded codes would fail.
    return DefSubclassProc(window, msg, wParam, lParam);
}

// The demonstration window: a sizeable top-level window filled by a list box with both bars and 200 long lines.
class DemoWindow {
public:
    DemoWindow() {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
        windowClass.lpszClassName = L"LxScrollBarDemo";
        // The class is never unregistered, so from the second DemoWindow in the process on this
        // call fails and the first registration serves. The result is ignored for that reason.
        RegisterClassW(&windowClass);
        frame_.Reset(CreateWindowExW(0, L"LxScrollBarDemo", L"Skinned scroll bars", WS_OVERLAPPEDWINDOW, 60, 60, 320,
                                     260, nullptr, nullptr, windowClass.hInstance, nullptr));
        RECT client;
        GetClientRect(frame_.Get(), &client);
        // LBS_NOINTEGRALHEIGHT stops the list from rounding its height to whole lines; the grip
        // test needs a height that grows by exactly 20 pixels.
        list_ = CreateWindowExW(
            WS_EX_CLIENTEDGE, L"LISTBOX", L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | LBS_NOINTEGRALHEIGHT,
            8, 8, client.right - 16, client.bottom - 16, frame_.Get(), nullptr, windowClass.hInstance, nullptr);
        for (int i = 0; i < 200; ++i) {
            const std::wstring line = L"Line " + std::to_wstring(i) +
                                      L" of the demonstration list, long enough "
                                      L"to scroll sideways as well";
            SendMessageW(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
        }
        // A list box does not measure its strings, so it has a horizontal range only once it is
        // told an extent. 600 is wider than the 320 pixel frame, which makes the bar necessary.
        SendMessageW(list_, LB_SETHORIZONTALEXTENT, 600, 0);
        SetWindowSubclass(list_, Listening, 1, reinterpret_cast<DWORD_PTR>(&heard));
        ShowWindow(frame_.Get(), SW_SHOW);
        // ScreenPixels reads the real screen, so a window lying over this one would end up in the
        // comparison.
        SetForegroundWindow(frame_.Get());
        UpdateWindow(frame_.Get());
    }
    // The body runs before the members are destroyed, so the listener is taken off while the list
    // window still exists. The id 1 must match the one given to SetWindowSubclass.
    ~DemoWindow() { RemoveWindowSubclass(list_, Listening, 1); }

    HWND Frame() const { return frame_.Get(); }
    HWND List() const { return list_; }
    int TopIndex() const { return static_cast<int>(SendMessageW(list_, LB_GETTOPINDEX, 0, 0)); }
    // A point of the vertical bar `along` pixels from its top, in the list's client coordinates.
    POINT VerticalBarPoint(int along) const {
        // The rectangles count from the window's top left corner, not from the client area, hence
        // the way through screen coordinates. The resulting x lies outside the client area,
        // because the bar belongs to the window's frame.
        const TRect bar = GetScrollBarRects(list_)->Vert;
        RECT windowRect;
        GetWindowRect(list_, &windowRect);
        POINT p{windowRect.left + (bar.Left + bar.Right) / 2, windowRect.top + bar.Top + along};
        ScreenToClient(list_, &p);
        return p;
    }
    POINT ToScreen(POINT clientPoint) const {
        ClientToScreen(list_, &clientPoint);
        return clientPoint;
    }

    // Declared before frame_ and so destroyed after it; the subclass holds its address.
    Heard heard;

private:
    TWindowHandle frame_;
    // Not owned here: as a child window it is destroyed together with the frame.
    HWND list_ = nullptr;
};

// The list's window as the screen shows it: one colour per pixel, row by row.
std::vector<COLORREF> ScreenPixels(HWND window, const TRect& inWindow) {
    RECT windowRect;
    GetWindowRect(window, &windowRect);
    // The device context of the whole screen gives what is really visible, whoever painted it.
    HDC screen = GetDC(nullptr);
    std::vector<COLORREF> pixels;
    for (int y = inWindow.Top; y < inWindow.Bottom; ++y) {
        for (int x = inWindow.Left; x < inWindow.Right; ++x) {
            pixels.push_back(GetPixel(screen, windowRect.left + x, windowRect.top + y));
        }
    }
    ReleaseDC(nullptr, screen);
    return pixels;
}

// What the skin paints there, composed off screen over what the screen shows.
std::vector<COLORREF> SkinPixels(TNCScrollBar& bar, HWND window, const TRect& inWindow) {
    RECT windowRect;
    GetWindowRect(window, &windowRect);
    const int width = windowRect.right - windowRect.left;
    const int height = windowRect.bottom - windowRect.top;
    HDC screen = GetDC(nullptr);
    const TMemoryDC memory(screen);
    // Made compatible with the screen, because a bitmap compatible with a fresh memory context
    // would be monochrome. Bitmap, selection and context are destroyed in reverse order, so the
    // selection ends before the bitmap is deleted.
    const TGdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(screen, width, height));
    const TSelectObject select(memory.Get(), bitmap.Get());
    // Pixels that Paint leaves alone keep the screen's colour and compare as equal, so only what
    // the skin draws can make a difference.
    BitBlt(memory.Get(), 0, 0, width, height, screen, windowRect.left, windowRect.top, SRCCOPY);
    ReleaseDC(nullptr, screen);
    bar.Paint(memory.Get());
    std::vector<COLORREF> pixels;
    for (int y = inWindow.Top; y < inWindow.Bottom; ++y) {
        // The bitmap's origin is the window's corner, so no offset is added. The order matches
        // ScreenPixels, which lets Differing compare by index.
        for (int x = inWindow.Left; x < inWindow.Right; ++x) pixels.push_back(GetPixel(memory.Get(), x, y));
    }
    return pixels;
}

// Compares up to the shorter length, so a difference in size is not counted and an empty list
// gives 0. For {1, 2, 3} and {1, 5} the result is 1.
int Differing(const std::vector<COLORREF>& a, const std::vector<COLORREF>& b) {
    int count = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) count += a[i] != b[i];
    return count;
}

// The parameter is the name of a skin folder; the tests run once for each name listed at the end.
class NCScrollBarTest : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        InitScrollHookAtom();
        InitSkinUnit();
        SkinEngine()->SetSkinFolder(inspect::FromHostPath(std::string(LX_SAMPLE_SKINS "/") + GetParam()));
    }
    void TearDown() override {
        FinalizeSkinUnit();
        FinalizeScrollHookAtom();
    }
    static void Pump(DWORD ms) {
        // The condition is never true, so messages are served for the full time, letting paints
        // and timers happen.
        test::PumpMessagesUntil([] { return false; }, ms);
    }
};

TEST_P(NCScrollBarTest, TheBarsShowTheSkinAlsoAfterTheListScrollsItself) {
    DemoWindow demo;
    Pump(200);
    const TRect vert = GetScrollBarRects(demo.List())->Vert;
    // Taken before the skin is attached, as the reference for how the system draws the same bar.
    const std::vector<COLORREF> systemBar = ScreenPixels(demo.List(), vert);

    // Declared after the window and so destroyed first, while the list still exists. The other
    // tests keep this order too.
    TNCScrollBar bar;
    bar.AttachToWindow(demo.List(), true);
    ASSERT_TRUE(bar.SkinnedBars()) << "the skin has a ScrollBar item";
    RedrawWindow(demo.List(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    Pump(100);
    const std::vector<COLORREF> skinned = ScreenPixels(demo.List(), vert);
    EXPECT_EQ(Differing(skinned, SkinPixels(bar, demo.List(), vert)), 0);
    // More than a tenth of the pixels must differ: for a bar of 17 by 200 pixels, more than 340 of
    // 3400.
    EXPECT_GT(Differing(skinned, systemBar), static_cast<int>(skinned.size()) / 10) << "not the system's bar";

    // SetScrollInfo with a redraw: the skin repaints at once, the system does not paint.
    static int hookRepaints;
    // The counter is static because a lambda used as a plain function pointer cannot capture, and
    // it is reset because the test runs again for the next skin in the same process.
    hookRepaints = 0;
    bar.HookRecord().RepaintProc = [](void* b) {
        ++hookRepaints;
        static_cast<TNCScrollBar*>(b)->Repaint();
    };
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 150, 0};
    SetScrollInfo(demo.List(), SB_VERT, &info, TRUE);
    // Checked before any pumping, which proves that the repaint happened inside the SetScrollInfo
    // call.
    EXPECT_EQ(hookRepaints, 1);
    EXPECT_GT(bar.Bar(1).ThumbPos, 0);
    Pump(100);
    const std::vector<COLORREF> moved = ScreenPixels(demo.List(), vert);
    EXPECT_EQ(Differing(moved, SkinPixels(bar, demo.List(), vert)), 0);
    EXPECT_GT(Differing(moved, skinned), 0) << "the thumb moved";

    // The list scrolling itself: its bars still show the skin once it has painted.
    SendMessageW(demo.List(), LB_SETTOPINDEX, 20, 0);
    Pump(100);
    const std::vector<COLORREF> scrolled = ScreenPixels(demo.List(), vert);
    EXPECT_EQ(Differing(scrolled, SkinPixels(bar, demo.List(), vert)), 0);
    EXPECT_GT(Differing(scrolled, moved), 0) << "the thumb moved";

    // Painting, hooked calls and frame repaints hold on to nothing.
    const test::TProcessResources held = test::CountProcessResources();
    // The count starts after the earlier painting, so anything created once on first use is
    // already included in it.
    for (int i = 0; i < 5; ++i) {
        info.nPos = 10 * i;
        SetScrollInfo(demo.List(), SB_VERT, &info, TRUE);
        RedrawWindow(demo.List(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    }
    EXPECT_EQ(test::CountProcessResources(), held);

    const std::string shot = std::string("scrollbars-") + GetParam() + ".png";
    inspect::SaveWindowImage(demo.Frame(), inspect::FromHostPath(shot));
}

TEST_P(NCScrollBarTest, AnArrowPressStepsAtOnceThenRepeatsUntilReleased) {
    DemoWindow demo;
    TNCScrollBar bar;
    bar.AttachToWindow(demo.List(), true);
    Pump(100);
    const int arrow = GetSystemMetrics(SM_CYVSCROLL);
    const int barLength = GetScrollBarRects(demo.List())->Vert.Height();
    // Half an arrow up from the lower end is the middle of the down arrow: with a length of 200
    // and an arrow of 17, 200 - 8 = 192.
    const POINT down = demo.ToScreen(demo.VerticalBarPoint(barLength - arrow / 2));
    // Non-client mouse messages carry screen coordinates. The call returns with the arrow still
    // pressed, so the checks below see exactly the first step.
    SendMessageW(demo.List(), WM_NCLBUTTONDOWN, HTVSCROLL, MAKELPARAM(down.x, down.y));
    EXPECT_EQ(demo.heard.vscrollCodes, std::vector<int>{SB_LINEDOWN});
    EXPECT_EQ(bar.PressedPart(), TNCScrollBar::kDownArrow);
    EXPECT_EQ(demo.TopIndex(), 1);
    // After the caret blink time, one step every 50 ms: generous bounds, never exact times.
    Pump(GetCaretBlinkTime() + 400);
    const std::size_t repeated = demo.heard.vscrollCodes.size();
    EXPECT_GE(repeated, 3u);
    SendMessageW(demo.List(), WM_NCLBUTTONUP, HTVSCROLL, MAKELPARAM(down.x, down.y));
    EXPECT_EQ(bar.PressedPart(), TNCScrollBar::kNoPart);
    Pump(300);
    // The size was taken before the release, so this also shows that letting go of an arrow sends
    // no further code, not even SB_ENDSCROLL.
    EXPECT_EQ(demo.heard.vscrollCodes.size(), repeated);
    EXPECT_EQ(demo.TopIndex(), static_cast<int>(repeated));
}

TEST_P(NCScrollBarTest, DraggingTheThumbMovesTheListAndHandsOutTheTrackPosition) {
    DemoWindow demo;
    TNCScrollBar bar;
    bar.AttachToWindow(demo.List(), true);
    Pump(100);
    // Copied before the drag, since the thumb position changes with it.
    const TBarMetrics before = bar.Bar(1);
    const int arrow = GetSystemMetrics(SM_CYVSCROLL);
    // ThumbPos counts from the end of the upper arrow. With an arrow of 17, position 0 and a thumb
    // of 20, the point is 27 pixels down.
    const POINT thumb = demo.VerticalBarPoint(arrow + before.ThumbPos + before.ThumbLength / 2);
    inspect::DragMouse(demo.List(), thumb, {thumb.x, thumb.y + 60});
    ASSERT_TRUE(test::PumpMessagesUntil(
        [&] { return !demo.heard.vscrollCodes.empty() && demo.heard.vscrollCodes.back() == SB_ENDSCROLL; }, 3000));
    EXPECT_FALSE(bar.TrackLoop());
    // An empty list would let the loop below pass without checking anything. It also guarantees at
    // least two codes, a track and the end, for the index at the end of the test.
    ASSERT_FALSE(demo.heard.trackedAndAsked.empty());
    for (const auto& [tracked, asked] : demo.heard.trackedAndAsked) EXPECT_EQ(tracked, asked);
    // 60 pixels of a track of (length - thumb) pixels over the scrollable lines.
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL};
    GetScrollInfo(demo.List(), SB_VERT, &info);
    const int top = info.nMax - static_cast<int>(info.nPage) + 1;
    // With nMax 199 and a page of 15 the last top line is 185; a track of 170 and a thumb of 20
    // leave 150 pixels of travel, so 60 pixels give 60 * 185 / 150 = 74. One line of tolerance
    // covers rounding.
    const int expected = MulDiv(60, top, before.TrackLength - before.ThumbLength);
    EXPECT_NEAR(demo.TopIndex(), expected, 1);
    EXPECT_EQ(demo.heard.vscrollCodes[demo.heard.vscrollCodes.size() - 2], SB_THUMBPOSITION);
}

TEST_P(NCScrollBarTest, TheGripResizesTheListKeepingItsCorner) {
    // With the bar on the left the grip sits bottom-left; moving right still widens the list.
    for (const DWORD exStyle : {DWORD{0}, DWORD{WS_EX_LEFTSCROLLBAR}}) {
        SCOPED_TRACE(exStyle);
        DemoWindow demo;
        SetWindowLongW(demo.List(), GWL_EXSTYLE, GetWindowLongW(demo.List(), GWL_EXSTYLE) | exStyle);
        // A changed style affects the frame only after SWP_FRAMECHANGED makes the window calculate
        // it anew.
        SetWindowPos(demo.List(), nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
        TNCScrollBar bar;
        bar.SetAddSizeGrid(true);
        bar.AttachToWindow(demo.List(), true);
        Pump(100);
        RECT before;
        GetWindowRect(demo.List(), &before);
        const TRect grip = GetScrollBarRects(demo.List())->Grip;
        const POINT start{before.left + grip.Left + 4, before.top + grip.Top + 4};
        POINT to{start.x + 30, start.y + 20};
        ScreenToClient(demo.List(), &to);
        // Posted ahead of the press, because nothing is pumped after it: the press must take the
        // move and the release from the queue itself before SendMessageW returns. These two carry
        // client coordinates, the press screen coordinates.
        PostMessageW(demo.List(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
        PostMessageW(demo.List(), WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
        const WPARAM hitCode = exStyle ? HTBOTTOMLEFT : HTBOTTOMRIGHT;
        SendMessageW(demo.List(), WM_NCLBUTTONDOWN, hitCode, MAKELPARAM(start.x, start.y));
        RECT after;
        GetWindowRect(demo.List(), &after);
        EXPECT_EQ(after.left, before.left);
        EXPECT_EQ(after.top, before.top);
        EXPECT_EQ(after.right - after.left, before.right - before.left + 30);
        EXPECT_EQ(after.bottom - after.top, before.bottom - before.top + 20);
        // A capture left behind would keep sending mouse input to the list after the drag.
        EXPECT_EQ(GetCapture(), nullptr);
    }
}

TEST_P(NCScrollBarTest, ALibraryControlIsServedThroughItsWindowProc) {
    std::unique_ptr<TForm> form = CreateNewForm<TForm>();
    form->SetClientWidth(240);
    form->SetClientHeight(200);
    auto* list = new TListBox(form.get());
    list->SetBounds(8, 8, 200, 180);
    list->SetParent(form.get());
    for (int i = 0; i < 100; ++i) list->Items()->Add(u"Line " + std::u16string(1, u'0' + i % 10));
    // Kept to compare with at the end. If the second attach stored the already replaced entry as
    // the original, that last comparison would fail.
    const TMethod original = list->WindowProc.Method();
    {
        // The inner block ends the bar's life while the form and the list still exist, so the
        // restored entry can be checked.
        TNCScrollBar bar;
        bar.AttachToControl(list, true);
        bar.AttachToControl(list, false);  // again: only the thumb switch changes
        form->Show();
        Pump(150);
        // Read after Show, since the bar was attached before the form was shown.
        const HWND window = list->Handle();
        const TRect vert = GetScrollBarRects(window)->Vert;
        EXPECT_EQ(Differing(ScreenPixels(window, vert), SkinPixels(bar, window, vert)), 0);

        const int arrow = GetSystemMetrics(SM_CYVSCROLL);
        RECT windowRect;
        GetWindowRect(window, &windowRect);
        const POINT down{windowRect.left + (vert.Left + vert.Right) / 2, windowRect.top + vert.Bottom - arrow / 2};
        SendMessageW(window, WM_NCLBUTTONDOWN, HTVSCROLL, MAKELPARAM(down.x, down.y));
        EXPECT_EQ(bar.PressedPart(), TNCScrollBar::kDownArrow);
        SendMessageW(window, WM_NCLBUTTONUP, HTVSCROLL, MAKELPARAM(down.x, down.y));
        EXPECT_EQ(SendMessageW(window, LB_GETTOPINDEX, 0, 0), 1);
        EXPECT_FALSE(list->WindowProc.Method() == original);
    }
    // The bar gives the control its message entry back.
    EXPECT_TRUE(list->WindowProc.Method() == original);
}

INSTANTIATE_TEST_SUITE_P(ShippedSkins, NCScrollBarTest, testing::Values("English", "Dark"));

}  // namespace
}  // namespace lx
