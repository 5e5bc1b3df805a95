// The self-drawn frame as a user meets it: the demonstration program of the base form, started at 96 and at 144
// dots per inch and driven with the real mouse. Its caption band shows our pixels only (also after a new caption,
// a new icon and activation changes); at 96 the caption buttons light up and act, and the window drags by its
// caption and sizes by its edges. Screenshots go to the build's screenshots folder.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "controls/FlatFrame.h"
#include "foundation/Text.h"
#include "foundation/win/Win32.h"
#include "tests/inspector/Inspect.h"
#include "tests/support/win/LogPixels.h"

namespace lx::test {
namespace {

// The demonstration form's frame, as it scales its metrics to the screen.
struct DemoFrame {
    explicit DemoFrame(int dpi)
        : metrics{MulDiv(30, dpi, 96), MulDiv(4, dpi, 96), MulDiv(4, dpi, 96), MulDiv(4, dpi, 96), MulDiv(4, dpi, 96)},
          layout(metrics) {
        buttons.UpdateVisibility(bsSizeable, {biSystemMenu, biMinimize, biMaximize});
    }
    // A button's rectangle (window coordinates) in a window of that size.
    TRect ButtonRect(const TCaptionButton* button, SIZE window) {
        buttons.Layout({window.cx, window.cy}, [this](const TCaptionButton& b) { return layout.PositionOf(buttons, b); });
        return button->ButtonRect();
    }
    TFrameMetrics metrics;
    TFlatFrameLayout layout;
    TCaptionButtons buttons;
};

RECT WindowRect(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return r;
}

SIZE WindowSize(HWND window) {
    const RECT r = WindowRect(window);
    return {r.right - r.left, r.bottom - r.top};
}

// A window point as the client point the inspector's mouse functions take.
POINT ClientPoint(HWND window, TPoint windowPoint) {
    const RECT r = WindowRect(window);
    POINT p{r.left + windowPoint.X, r.top + windowPoint.Y};
    ScreenToClient(window, &p);
    return p;
}

COLORREF WindowPixel(HWND window, TPoint windowPoint) {
    const RECT r = WindowRect(window);
    return inspect::ScreenPixel({r.left + windowPoint.X, r.top + windowPoint.Y});
}

// Waits (polling) until the condition holds; false on timeout. The program may take a while to repaint a large
// window after a change of its state.
bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs = 5000) {
    const DWORD start = GetTickCount();
    while (!condition()) {
        if (GetTickCount() - start > timeoutMs) return false;
        Sleep(50);
    }
    return true;
}

// How many pixels of the row (window coordinates) differ from the colour.
int PixelsOtherThan(HWND window, int y, COLORREF colour) {
    const RECT r = WindowRect(window);
    int other = 0;
    for (const COLORREF pixel : inspect::ScreenPixels({r.left, r.top + y, r.right, r.top + y + 1}))
        other += pixel != colour;
    return other;
}

TEST(BaseFormEndToEnd, TheFrameIsOursAndActsLikeAWindowFrameAt96And144DotsPerInch) {
    const std::u16string exe = inspect::FromHostPath(LX_BASEFORM_DEMO_EXE);
    for (const int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        DemoFrame frame(dpi);
        const TFrameMetrics& m = frame.metrics;
        inspect::Process process;
        {
            TLogPixels logPixels(static_cast<DWORD>(dpi));
            process = inspect::Process::Start(exe, u"");
            ASSERT_TRUE(process.Started());
            ASSERT_NE(inspect::WaitForVisibleWindow(process.Id(), 15000), nullptr);
        }
        HWND form = inspect::WaitForVisibleWindow(process.Id(), 15000);
        SetForegroundWindow(form);
        inspect::Settle(500);

        // The client area lies inside the skinned frame.
        POINT origin{0, 0};
        ClientToScreen(form, &origin);
        const RECT bounds = WindowRect(form);
        EXPECT_EQ(origin.x - bounds.left, m.Left);
        EXPECT_EQ(origin.y - bounds.top, m.Top + m.CaptionHeight);
        EXPECT_EQ(WindowPixel(form, {m.Left + 10, m.Top + m.CaptionHeight + 10}), GetSysColor(COLOR_BTNFACE));

        // No system caption anywhere: the frame's top rows and the row just inside the caption band are ours.
        const COLORREF active = static_cast<COLORREF>(TFlatFrameColors::kActiveFrame);
        const COLORREF inactive = static_cast<COLORREF>(TFlatFrameColors::kInactiveFrame);
        const auto ours = [&](COLORREF colour, const char* when) {
            SCOPED_TRACE(when);
            for (const int y : {0, m.Top - 1, m.Top + 1}) EXPECT_EQ(PixelsOtherThan(form, y, colour), 0) << y;
        };
        ours(active, "shown");
        SendMessageW(form, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"A new caption"));
        inspect::Settle(200);
        ours(active, "after a new caption");
        SendMessageW(form, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(LoadIconW(nullptr, IDI_QUESTION)));
        SendMessageW(form, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(LoadIconW(nullptr, IDI_QUESTION)));
        inspect::Settle(200);
        ours(active, "after a new icon");
        HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_POPUP | WS_VISIBLE | WS_BORDER, 700, 500, 100, 60,
                                     nullptr, nullptr, nullptr, nullptr);
        SetForegroundWindow(other);
        inspect::Settle(300);
        ours(inactive, "deactivated");
        // A click into the client area activates the form again.
        inspect::ClickAt(form, {10, 10});
        DestroyWindow(other);
        inspect::Settle(300);
        ours(active, "activated again");

        const std::u16string shots = inspect::FromHostPath(LX_SHOT_DIR);
        EXPECT_TRUE(inspect::SaveWindowImage(form, shots + u"\\baseform-" + IntToStr(dpi) + u"dpi.png"));
        // The mouse goes the same way at any resolution: once is enough.
        if (dpi != 96) {
            inspect::Close(form);
            EXPECT_TRUE(process.WaitForExit(10000));
            continue;
        }

        // Hover and press light each button up; a press carried off the button and released elsewhere does nothing.
        const SIZE size = WindowSize(form);
        struct Look {
            const TCaptionButton* button;
            TColor hot;
            TColor pressed;
        };
        const Look looks[] = {
            {frame.buttons.MinButton(), TFlatFrameColors::kHotButton, TFlatFrameColors::kPressedButton},
            {frame.buttons.MaxButton(), TFlatFrameColors::kHotButton, TFlatFrameColors::kPressedButton},
            {frame.buttons.CloseButton(), TFlatFrameColors::kHotClose, TFlatFrameColors::kPressedClose},
        };
        const TPoint inClient{m.Left + 20, m.Top + m.CaptionHeight + 20};
        for (const Look& look : looks) {
            const TRect r = frame.ButtonRect(look.button, size);
            const TPoint corner{r.Left + 2, r.Top + 2};
            EXPECT_EQ(WindowPixel(form, corner), active);
            inspect::MoveMouse(form, ClientPoint(form, corner));
            inspect::Settle(200);
            EXPECT_EQ(WindowPixel(form, corner), static_cast<COLORREF>(look.hot)) << r.Left;
            inspect::PressMouse(form, ClientPoint(form, corner));
            EXPECT_EQ(WindowPixel(form, corner), static_cast<COLORREF>(look.pressed)) << r.Left;
            inspect::MoveMouse(form, ClientPoint(form, inClient));
            inspect::ReleaseMouse(form, ClientPoint(form, inClient));
            EXPECT_EQ(WindowPixel(form, corner), active) << r.Left;
            EXPECT_FALSE(IsZoomed(form) || IsIconic(form));
        }
        EXPECT_EQ(process.ExitCode(), static_cast<DWORD>(STILL_ACTIVE));

        // Maximise fills the work area with the skinned frame; the same place restores; minimise minimises.
        const TPoint maxCentre = CenterPoint(frame.ButtonRect(frame.buttons.MaxButton(), size));
        inspect::ClickAt(form, ClientPoint(form, maxCentre));
        EXPECT_TRUE(WaitUntil([form] { return IsZoomed(form) != FALSE; }));
        inspect::Settle(300);
        RECT work{};
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        // The system's frame hangs over the work area by the same amount on opposite sides.
        const RECT zoomed = WindowRect(form);
        EXPECT_LE(zoomed.left, work.left);
        EXPECT_EQ(work.left - zoomed.left, zoomed.right - work.right);
        EXPECT_LE(zoomed.top, work.top);
        EXPECT_EQ(work.top - zoomed.top, zoomed.bottom - work.bottom);
        const TPoint restoreCentre = CenterPoint(frame.ButtonRect(frame.buttons.MaxButton(), WindowSize(form)));
        inspect::ClickAt(form, ClientPoint(form, restoreCentre));
        EXPECT_TRUE(WaitUntil([form] { return !IsZoomed(form); }));
        EXPECT_EQ(WindowSize(form).cx, size.cx);
        const TPoint minCentre = CenterPoint(frame.ButtonRect(frame.buttons.MinButton(), size));
        inspect::ClickAt(form, ClientPoint(form, minCentre));
        EXPECT_TRUE(WaitUntil([form] { return IsIconic(form) != FALSE; }));
        ShowWindow(form, SW_RESTORE);
        SetForegroundWindow(form);
        inspect::Settle(300);
        ASSERT_FALSE(IsIconic(form));

        // The caption drags the window; the right edge, the bottom-right corner and the left edge size it.
        const RECT before = WindowRect(form);
        inspect::DragMouse(form, ClientPoint(form, {size.cx / 2, m.Top + 2}),
                           ClientPoint(form, {size.cx / 2 + 60, m.Top + 2 + 40}));
        inspect::Settle(400);
        const RECT moved = WindowRect(form);
        EXPECT_EQ(moved.left - before.left, 60);
        EXPECT_EQ(moved.top - before.top, 40);
        EXPECT_EQ(WindowSize(form).cx, size.cx);
        inspect::DragMouse(form, ClientPoint(form, {size.cx - 1, size.cy / 2}),
                           ClientPoint(form, {size.cx - 1 + 50, size.cy / 2}));
        inspect::Settle(400);
        EXPECT_EQ(WindowSize(form).cx, size.cx + 50);
        const SIZE wider = WindowSize(form);
        inspect::DragMouse(form, ClientPoint(form, {wider.cx - 1, wider.cy - 1}),
                           ClientPoint(form, {wider.cx - 1 - 30, wider.cy - 1 + 20}));
        inspect::Settle(400);
        EXPECT_EQ(WindowSize(form).cx, wider.cx - 30);
        EXPECT_EQ(WindowSize(form).cy, wider.cy + 20);
        const RECT beforeLeft = WindowRect(form);
        inspect::DragMouse(form, ClientPoint(form, {0, size.cy / 2}), ClientPoint(form, {-25, size.cy / 2}));
        inspect::Settle(400);
        EXPECT_EQ(WindowRect(form).left, beforeLeft.left - 25);
        EXPECT_EQ(WindowRect(form).right, beforeLeft.right);
        ours(active, "after moving and sizing");

        // The close button ends the program.
        const TPoint closeCentre = CenterPoint(frame.ButtonRect(frame.buttons.CloseButton(), WindowSize(form)));
        inspect::ClickAt(form, ClientPoint(form, closeCentre));
        EXPECT_TRUE(process.WaitForExit(10000));
        if (process.ExitCode() == STILL_ACTIVE) process.Kill();
    }
}

}  // namespace
}  // namespace lx::test
