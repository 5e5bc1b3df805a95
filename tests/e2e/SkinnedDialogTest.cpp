// The dialog as the shipped skins draw it: its frame, caption and close button come from the skin (the caption
// band holds no system caption, the skin's close button closes the dialog), at 96 and 144 dots per inch and
// translated, with Details closed and open, each photographed for people to look at; the dark skin's own Close
// button, which still closes by keyboard and mouse; the details panel and its texts following the skin and its
// switching off; and a skin change at run time keeps the dialog's client size.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/Text.h"
#include "tests/e2e/E2eSupport.h"
#include "tests/support/win/LogPixels.h"

namespace lx::e2e {
namespace {

struct TWindowGeometry {
    RECT Window{};
    RECT Client{};  // in window coordinates
};

TWindowGeometry GeometryOf(HWND window) {
    TWindowGeometry g;
    GetWindowRect(window, &g.Window);
    GetClientRect(window, &g.Client);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&g.Client), 2);
    OffsetRect(&g.Client, -g.Window.left, -g.Window.top);
    return g;
}

// A length of the skins, written for 96 dots per inch.
int Scaled(int length, int dpi) {
    return MulDiv(length, dpi, 96);
}

// The skin's close button (part 6: 30 x 24, 4 pixels in from the top-right corner) as a client point.
POINT CloseButtonCentre(HWND window, int dpi) {
    const TWindowGeometry g = GeometryOf(window);
    const int width = g.Window.right - g.Window.left;
    return {width - Scaled(4 + 15, dpi) - g.Client.left, Scaled(4 + 12, dpi) - g.Client.top};
}

// The Details button of the design as a client point.
POINT DetailsButtonCentre(int dpi) {
    return {Scaled(19 + 20, dpi), Scaled(95 + 9, dpi)};
}

TEST(SkinnedDialog, TheShippedSkinsDrawTheFrameAndTheirCloseButtonClosesTheDialog) {
    const struct {
        const char* Skin;
        int Dpi;
        const char* Language;
    } cases[] = {
        {"English", 96, "ENU"}, {"Dark", 96, "ENU"}, {"English", 144, "ENU"}, {"Dark", 144, "ENU"},
        {"English", 96, "CHS"}, {"Dark", 96, "RUS"}, {"English", 144, "RUS"}, {"Dark", 144, "CHS"},
    };
    for (const auto& c : cases) {
        const std::string name = std::string(c.Skin) + "-" + std::to_string(c.Dpi) + "-" + c.Language;
        SCOPED_TRACE(name);
        const test::TLogPixels dpi(c.Dpi);
        ProgramFolder folder;
        folder.WriteFile(u"Config.ini", std::string("[System]\r\nDefSkin=") + c.Skin +
                                            "\r\nDefLanguage=" + c.Language + "\r\n");
        RunningProgram program({}, folder.Exe());
        HWND window = program.WaitForWindow();
        ASSERT_NE(window, nullptr);
        inspect::Settle(500);

        // The skin's frame: the caption band is the skin's top margin (32 at 96 dpi), the sides its 1 pixel.
        const TWindowGeometry g = GeometryOf(window);
        EXPECT_EQ(g.Client.top, Scaled(32, c.Dpi));
        EXPECT_EQ(g.Client.left, Scaled(1, c.Dpi));
        // No system caption anywhere in the band: none of its pixels has the system's caption colours.
        const RECT band{g.Window.left + g.Client.left, g.Window.top + 1, g.Window.right - Scaled(40, c.Dpi),
                        g.Window.top + g.Client.top - 1};
        const std::vector<COLORREF> pixels = inspect::ScreenPixels(band);
        ASSERT_FALSE(pixels.empty());
        for (const int systemColour : {COLOR_ACTIVECAPTION, COLOR_GRADIENTACTIVECAPTION, COLOR_INACTIVECAPTION}) {
            const COLORREF colour = GetSysColor(systemColour);
            EXPECT_EQ(std::count(pixels.begin(), pixels.end(), colour), 0) << "system colour " << systemColour;
        }
        inspect::SaveWindowImage(window, ScreenshotPath(u"skinned-" + Utf8ToUtf16(name) + u"-closed.png"));

        inspect::ClickAt(window, DetailsButtonCentre(c.Dpi));
        inspect::Settle(500);
        const TWindowGeometry open = GeometryOf(window);
        EXPECT_GT(open.Window.bottom - open.Window.top, g.Window.bottom - g.Window.top);
        inspect::SaveWindowImage(window, ScreenshotPath(u"skinned-" + Utf8ToUtf16(name) + u"-open.png"));

        inspect::ClickAt(window, CloseButtonCentre(window, c.Dpi));
        EXPECT_TRUE(program.Process().WaitForExit(15000));
        EXPECT_EQ(program.Process().ExitCode(), 0u);
    }
}

// Names another skin in the configuration and has the running program load it. Sent, not posted: the program has
// re-skinned when the call returns, however busy the machine is; its painting follows.
bool ReapplySkin(HWND window, ProgramFolder& folder, const char* skin) {
    folder.WriteFile(u"Config.ini", std::string("[System]\r\nDefSkin=") + skin + "\r\n");
    DWORD_PTR handled = 0;
    return SendMessageTimeoutW(window, RegisterWindowMessageW(L"ZrError.ReapplySkin"), 0, 0, SMTO_ABORTIFHUNG, 15000,
                               &handled) != 0;
}

// The sum of a colour's red, green and blue.
int Brightness(COLORREF c) {
    return GetRValue(c) + GetGValue(c) + GetBValue(c);
}

TEST(SkinnedDialog, UnderTheDarkSkinTheCloseButtonIsTheSkinsAndClosesByKeyboardAndMouse) {
    enum class TPress { Space, Enter, Escape, Mouse };
    const struct {
        const char* Name;
        TPress Press;
    } cases[] = {{"Space", TPress::Space}, {"Enter", TPress::Enter}, {"Esc", TPress::Escape}, {"mouse", TPress::Mouse}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ProgramFolder folder;
        folder.WriteFile(u"Config.ini", "[System]\r\nDefSkin=Dark\r\n");
        RunningProgram program({}, folder.Exe());
        HWND window = program.WaitForWindow();
        ASSERT_NE(window, nullptr);
        inspect::Settle(300);
        HWND close = inspect::FindChild(window, {}, u"Close");
        ASSERT_NE(close, nullptr);
        // The skin draws it: an owner-drawn button whose face is dark beside its light caption.
        EXPECT_EQ(GetWindowLongW(close, GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW);
        RECT r{};
        GetWindowRect(close, &r);
        EXPECT_LT(Brightness(inspect::ScreenPixel({r.left + 6, (r.top + r.bottom) / 2})), 3 * 100);
        int lightest = 0;
        for (const COLORREF pixel : inspect::ScreenPixels(r)) lightest = std::max(lightest, Brightness(pixel));
        EXPECT_GT(lightest, 3 * 200) << "a light caption";

        switch (c.Press) {
            case TPress::Space:
                PostMessageW(close, WM_KEYDOWN, VK_SPACE, 0);
                PostMessageW(close, WM_KEYUP, VK_SPACE, 0);
                break;
            case TPress::Enter:
                PostMessageW(close, WM_KEYDOWN, VK_RETURN, 0);
                break;
            case TPress::Escape:
                PostMessageW(close, WM_KEYDOWN, VK_ESCAPE, 0);
                break;
            case TPress::Mouse: {
                // Under the pointer the face lightens (hot), held down it darkens (pressed); release clicks.
                const POINT centre{(r.right - r.left) / 2, (r.bottom - r.top) / 2};
                const POINT faceSpot{r.left + 6, (r.top + r.bottom) / 2};
                const COLORREF normal = inspect::ScreenPixel(faceSpot);
                inspect::MoveMouse(close, centre);
                inspect::Settle(300);
                const COLORREF hot = inspect::ScreenPixel(faceSpot);
                EXPECT_GT(Brightness(hot), Brightness(normal));
                inspect::PressMouse(close, centre);
                inspect::Settle(300);
                EXPECT_LT(Brightness(inspect::ScreenPixel(faceSpot)), Brightness(hot));
                inspect::ReleaseMouse(close, centre);
                break;
            }
        }
        EXPECT_TRUE(program.Process().WaitForExit(15000));
        EXPECT_EQ(program.Process().ExitCode(), 0u);
    }
}

TEST(SkinnedDialog, TheOpenDetailsPanelAndItsTextsFollowTheSkinAndItsSwitchingOff) {
    ProgramFolder folder;
    folder.WriteFile(u"Config.ini", "[System]\r\nDefSkin=Dark\r\n");
    RunningProgram program({}, folder.Exe());
    HWND window = program.WaitForWindow();
    ASSERT_NE(window, nullptr);
    inspect::Settle(300);
    inspect::ClickAt(window, DetailsButtonCentre(96));
    inspect::Settle(300);
    // The panel opens at client (29, 124), 400 x 65; its first label at (17, 15) in it.
    const auto screen = [&](int x, int y) {
        POINT p{x, y};
        ClientToScreen(window, &p);
        return p;
    };
    const RECT label{screen(29 + 17, 124 + 15).x, screen(0, 124 + 15).y, screen(29 + 140, 0).x,
                     screen(0, 124 + 28).y};
    const auto lightest = [&] {
        int most = 0;
        for (const COLORREF pixel : inspect::ScreenPixels(label)) most = std::max(most, Brightness(pixel));
        return most;
    };
    const auto darkest = [&] {
        int least = 3 * 255;
        for (const COLORREF pixel : inspect::ScreenPixels(label)) least = std::min(least, Brightness(pixel));
        return least;
    };
    EXPECT_LT(Brightness(inspect::ScreenPixel(screen(29 + 4, 124 + 4))), 3 * 80) << "a dark panel";
    EXPECT_GT(lightest(), 3 * 170) << "light label text on it";

    // The skin switched off: the panel is white again and its texts dark, as designed.
    ASSERT_TRUE(ReapplySkin(window, folder, "Missing"));
    inspect::Settle(500);
    EXPECT_EQ(inspect::ScreenPixel(screen(29 + 4, 124 + 4)), RGB(255, 255, 255));
    EXPECT_LT(darkest(), 3 * 80) << "dark label text";
    inspect::SaveWindowImage(window, ScreenshotPath(u"skinned-reskinned-none-open.png"));
    inspect::Close(window);
    EXPECT_TRUE(program.Process().WaitForExit(15000));
}

TEST(SkinnedDialog, ASkinChangedWhileOpenReskinsTheDialogKeepingItsClientSize) {
    ProgramFolder folder;
    folder.WriteFile(u"Config.ini", "[System]\r\n");
    RunningProgram program({}, folder.Exe());
    HWND window = program.WaitForWindow();
    ASSERT_NE(window, nullptr);
    inspect::Settle(500);
    const TWindowGeometry before = GeometryOf(window);
    const COLORREF lightBand = inspect::ScreenPixel({before.Window.left + 200, before.Window.top + 10});

    for (const char* skin : {"Dark", "Missing", "English"}) {
        SCOPED_TRACE(skin);
        ASSERT_TRUE(ReapplySkin(window, folder, skin));
        inspect::Settle(500);
        const TWindowGeometry after = GeometryOf(window);
        EXPECT_EQ(after.Client.right - after.Client.left, before.Client.right - before.Client.left);
        EXPECT_EQ(after.Client.bottom - after.Client.top, before.Client.bottom - before.Client.top);
        const COLORREF band = inspect::ScreenPixel({after.Window.left + 200, after.Window.top + 10});
        if (std::string(skin) == "Dark") {
            EXPECT_NE(band, lightBand);
            inspect::SaveWindowImage(window, ScreenshotPath(u"skinned-reskinned-dark.png"));
        }
        if (std::string(skin) == "Missing") {
            // No skin: the system's frame is back.
            EXPECT_NE(after.Client.top, before.Client.top);
            // The dialog's own colour is back in its client area (a free spot left of Close).
            const POINT freeSpot{after.Window.left + after.Client.left + 250, after.Window.top + after.Client.top + 165};
            COLORREF face = inspect::ScreenPixel(freeSpot);
            for (int wait = 0; wait < 40 && face != GetSysColor(COLOR_BTNFACE); ++wait) {
                inspect::Settle(100);
                face = inspect::ScreenPixel(freeSpot);
            }
            EXPECT_EQ(face, GetSysColor(COLOR_BTNFACE));
            inspect::SaveWindowImage(window, ScreenshotPath(u"skinned-reskinned-none.png"));
        }
        if (std::string(skin) == "English") {
            EXPECT_EQ(after.Client.top, before.Client.top);
        }
    }
    inspect::Close(window);
    EXPECT_TRUE(program.Process().WaitForExit(15000));
}

}  // namespace
}  // namespace lx::e2e
