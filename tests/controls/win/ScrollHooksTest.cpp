// The process-wide scroll hooks under Wine: what reaches the system for a window with skinned bars and for one
// without, the track position of the own thumb loop, timer callbacks kept off the bars, and the code bytes put
// back when the hooks are removed.

#include <gtest/gtest.h>

#include <cstring>
#include <iostream>
#include <thread>

#include "controls/win/ScrollBarRegions.h"
#include "controls/win/ScrollHooks.h"
#include "foundation/win/UniqueHandle.h"
#include "hook/win/LxApiHook.h"

namespace lx {
namespace {

constexpr COLORREF kMarker = RGB(255, 0, 255);

// A visible top-level window with both standard bars, range 0..99, a page of 10.
class ScrollWindow {
public:
    ScrollWindow() {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
        windowClass.lpszClassName = L"LxScrollHookProbe";
        RegisterClassW(&windowClass);
        handle_.Reset(CreateWindowExW(0, L"LxScrollHookProbe", L"", WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL, 40,
                                      40, 300, 220, nullptr, nullptr, windowClass.hInstance, nullptr));
        ShowWindow(handle_.Get(), SW_SHOWNOACTIVATE);
        UpdateWindow(handle_.Get());
        SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 0, 0};
        SetScrollInfo(handle_.Get(), SB_VERT, &info, FALSE);
    }
    HWND Handle() const { return handle_.Get(); }

    // Marks the vertical bar with a colour of its own, so that any paint of the system's there shows.
    TRect MarkVerticalBar() const {
        const TRect bar = GetScrollBarRects(Handle())->Vert;
        HDC dc = GetWindowDC(Handle());
        const RECT r{bar.Left, bar.Top, bar.Right, bar.Bottom};
        const TGdiObject<HBRUSH> brush(CreateSolidBrush(kMarker));
        FillRect(dc, &r, brush.Get());
        GdiFlush();
        ReleaseDC(Handle(), dc);
        return bar;
    }
    // How many pixels of the vertical bar still show the marker.
    int MarkedPixels(const TRect& bar) const {
        HDC dc = GetWindowDC(Handle());
        int marked = 0;
        for (int y = bar.Top; y < bar.Bottom; y += 4) {
            for (int x = bar.Left; x < bar.Right; x += 4) marked += GetPixel(dc, x, y) == kMarker;
        }
        ReleaseDC(Handle(), dc);
        return marked;
    }
    int Position() const {
        SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS};
        GetScrollInfo(Handle(), SB_VERT, &info);
        return info.nPos;
    }

private:
    TWindowHandle handle_;
};

int repaints = 0;

class ScrollHooksTest : public testing::Test {
protected:
    void SetUp() override {
        repaints = 0;
        InitScrollHookAtom();
        ASSERT_TRUE(InstallScrollHooks());
        record.Bar = &record;
        record.RepaintProc = [](void*) { ++repaints; };
        record.SkinnedBars = true;
    }
    void TearDown() override { FinalizeScrollHookAtom(); }

    void Skin(const ScrollWindow& window) { SetPropW(window.Handle(), MAKEINTATOM(HookAtom()), &record); }

    TScrollHookRecord record;
};

TEST_F(ScrollHooksTest, ScrollSettingCallsWithRedrawReachTheSystemWithoutItOnSkinnedWindows) {
    std::cout << "scroll hooks made by " << (ScrollHooksInlineMode() ? "code patching" : "import-table patching")
              << "\n";
    struct Call {
        const char* name;
        void (*call)(HWND window, int position, BOOL redraw);
    };
    const Call calls[] = {
        {"SetScrollInfo",
         [](HWND w, int p, BOOL redraw) {
             SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, p, 0};
             SetScrollInfo(w, SB_VERT, &info, redraw);
         }},
        {"SetScrollPos", [](HWND w, int p, BOOL redraw) { SetScrollPos(w, SB_VERT, p, redraw); }},
        {"SetScrollRange",
         [](HWND w, int p, BOOL redraw) {
             SetScrollRange(w, SB_VERT, 0, 99, redraw);
             SetScrollPos(w, SB_VERT, p, FALSE);
         }},
    };
    for (const Call& c : calls) {
        SCOPED_TRACE(c.name);
        ScrollWindow skinned;
        Skin(skinned);
        // With redraw: the state changes, the system does not paint, the skin repaints once.
        repaints = 0;
        TRect bar = skinned.MarkVerticalBar();
        c.call(skinned.Handle(), 40, TRUE);
        EXPECT_EQ(skinned.Position(), 40);
        EXPECT_GT(skinned.MarkedPixels(bar), 0);
        EXPECT_EQ(repaints, 1);
        // Without redraw: nothing painted by anybody.
        c.call(skinned.Handle(), 50, FALSE);
        EXPECT_EQ(skinned.Position(), 50);
        EXPECT_EQ(repaints, 1);
        // A skin that does not draw the bars leaves them to the system.
        record.SkinnedBars = false;
        bar = skinned.MarkVerticalBar();
        c.call(skinned.Handle(), 60, TRUE);
        EXPECT_EQ(skinned.MarkedPixels(bar), 0);
        EXPECT_EQ(repaints, 1);
        record.SkinnedBars = true;

        // A window without the property: the system redraws its bar, no repaint.
        ScrollWindow plain;
        bar = plain.MarkVerticalBar();
        c.call(plain.Handle(), 40, TRUE);
        EXPECT_EQ(plain.Position(), 40);
        EXPECT_EQ(plain.MarkedPixels(bar), 0);
        EXPECT_EQ(repaints, 1);
    }

    // SetScrollInfo alone honours the record's suspension (a list being emptied).
    ScrollWindow suspended;
    Skin(suspended);
    record.SuspendRepaint = true;
    const TRect bar = suspended.MarkVerticalBar();
    SetScrollPos(suspended.Handle(), SB_VERT, 20, FALSE);
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 30, 0};
    repaints = 0;
    SetScrollInfo(suspended.Handle(), SB_VERT, &info, TRUE);
    EXPECT_GT(suspended.MarkedPixels(bar), 0);
    EXPECT_EQ(repaints, 0);
}

TEST_F(ScrollHooksTest, ARepaintWantedOnAnotherThreadIsLeftToTheWindowsThread) {
    ScrollWindow skinned;
    Skin(skinned);
    std::thread worker([&] { SetScrollPos(skinned.Handle(), SB_VERT, 30, TRUE); });
    worker.join();
    EXPECT_EQ(skinned.Position(), 30);
    EXPECT_EQ(repaints, 0);
    EXPECT_TRUE(record.RepaintPending.load());
}

TEST_F(ScrollHooksTest, TheTrackPositionOfTheOwnThumbLoopIsHandedOut) {
    ScrollWindow skinned;
    Skin(skinned);
    SetScrollPos(skinned.Handle(), SB_VERT, 20, FALSE);
    const auto trackPos = [&](UINT mask) {
        SCROLLINFO info{sizeof(SCROLLINFO), mask};
        info.nTrackPos = -5;
        GetScrollInfo(skinned.Handle(), SB_VERT, &info);
        return info.nTrackPos;
    };
    EXPECT_EQ(trackPos(SIF_ALL), 20);  // outside the loop: the system's value
    record.TrackLoop = true;
    record.TrackPos = 77;
    EXPECT_EQ(trackPos(SIF_ALL), 77);
    EXPECT_EQ(trackPos(SIF_POS), -5);  // not asked for: untouched
    record.SkinnedBars = false;
    EXPECT_EQ(trackPos(SIF_TRACKPOS), 20);
}

// A timer callback that paints over the whole window, as the system's own bar tracking may.
void CALLBACK PaintOverWindow(HWND window, UINT, UINT_PTR, DWORD) {
    HDC dc = GetWindowDC(window);
    RECT r{0, 0, 2000, 2000};
    const TGdiObject<HBRUSH> brush(CreateSolidBrush(kMarker));
    FillRect(dc, &r, brush.Get());
    GdiFlush();
    ReleaseDC(window, dc);
}

TEST_F(ScrollHooksTest, ACallbackTimerCannotPaintOverSkinnedBars) {
    ScrollWindow skinned;
    Skin(skinned);
    const TRect bar = GetScrollBarRects(skinned.Handle())->Vert;
    const MSG timer{skinned.Handle(), WM_TIMER, 1, reinterpret_cast<LPARAM>(&PaintOverWindow), 0, {}};
    DispatchMessageW(&timer);
    EXPECT_EQ(skinned.MarkedPixels(bar), 0);
    EXPECT_EQ(repaints, 1);
    // The temporary region is gone again.
    const TGdiObject<HRGN> region(CreateRectRgn(0, 0, 0, 0));
    EXPECT_EQ(GetWindowRgn(skinned.Handle(), region.Get()), ERROR);
    DispatchMessageA(&timer);
    EXPECT_EQ(repaints, 2);

    // A timer without callback, or a window without the property: dispatched as it is.
    const MSG plainTimer{skinned.Handle(), WM_TIMER, 1, 0, 0, {}};
    DispatchMessageW(&plainTimer);
    ScrollWindow plain;
    const MSG otherTimer{plain.Handle(), WM_TIMER, 1, reinterpret_cast<LPARAM>(&PaintOverWindow), 0, {}};
    DispatchMessageW(&otherTimer);
    EXPECT_GT(plain.MarkedPixels(GetScrollBarRects(plain.Handle())->Vert), 0);
    EXPECT_EQ(repaints, 2);
}

TEST_F(ScrollHooksTest, ClippingOutTheBarsKeepsAWindowsOwnRegion) {
    ScrollWindow window;
    const TRect bar = GetScrollBarRects(window.Handle())->Vert;
    SetWindowRgn(window.Handle(), CreateRectRgn(0, 0, bar.Right, 200), FALSE);
    HRGN previous = ClipOutScrollBars(window.Handle());
    ASSERT_NE(previous, nullptr);
    const TGdiObject<HRGN> current(CreateRectRgn(0, 0, 0, 0));
    GetWindowRgn(window.Handle(), current.Get());
    EXPECT_FALSE(PtInRegion(current.Get(), bar.Left + 2, bar.Top + 2));
    EXPECT_TRUE(PtInRegion(current.Get(), 10, bar.Top + 2));
    EXPECT_FALSE(PtInRegion(current.Get(), bar.Right + 1, 10));  // still the window's own shape
    SetWindowRgn(window.Handle(), previous, FALSE);
    GetWindowRgn(window.Handle(), current.Get());
    EXPECT_TRUE(PtInRegion(current.Get(), bar.Left + 2, bar.Top + 2));
}

TEST(ScrollHooks, RemovingTheHooksPutsTheCodeBackAndLeavesWindowsAlone) {
    InitScrollHookAtom();
    auto* target = static_cast<const unsigned char*>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetScrollInfo")));
    unsigned char before[16];
    std::memcpy(before, target, sizeof before);
    ASSERT_TRUE(InstallScrollHooks());
    if (ScrollHooksInlineMode()) {
        EXPECT_NE(std::memcmp(before, target, sizeof before), 0);
    }
    EXPECT_TRUE(RemoveScrollHooks());
    EXPECT_FALSE(RemoveScrollHooks());
    EXPECT_EQ(std::memcmp(before, target, sizeof before), 0);
    // Import entries rewritten on the way (ours, at least) lead to the function again.
    EXPECT_EQ(FollowJumpStub(reinterpret_cast<void*>(&SetScrollInfo)), target);

    // Without hooks a skinned window's redraw reaches the system again.
    repaints = 0;
    TScrollHookRecord record;
    record.RepaintProc = [](void*) { ++repaints; };
    record.SkinnedBars = true;
    ScrollWindow window;
    SetPropW(window.Handle(), MAKEINTATOM(HookAtom()), &record);
    const TRect bar = window.MarkVerticalBar();
    SetScrollPos(window.Handle(), SB_VERT, 30, TRUE);
    EXPECT_EQ(window.MarkedPixels(bar), 0);
    EXPECT_EQ(repaints, 0);
    FinalizeScrollHookAtom();
    EXPECT_EQ(HookAtom(), 0);
}

}  // namespace
}  // namespace lx
