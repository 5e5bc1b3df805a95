/*
 * Checks the arithmetic of a skinned window frame: which region a point belongs to, where the
 * client area lies, how large the system's own frame is, and which size or placement a window
 * gets. The functions take plain sizes, metrics and button states and return values, so no window
 * is needed. TNonClientFrame is tested as the object that holds these metrics and buttons and
 * passes them on. TFrameMetrics lists caption height, top, left, right and bottom, in that order,
 * throughout.
 */
#include "controls/FrameGeometry.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "controls/NonClientFrame.h"

namespace lx {
namespace {

// A 300 x 200 sizeable window designed at 96 dots per inch with a 30-pixel caption band below a 3-pixel top side
// and sides of 4, 5 and 6 pixels, shown at another resolution: every length scales with it.
struct ScaledFrame {
    // The member dpi is set in the initialiser list because S, which the body calls for every
    // length, reads it.
    explicit ScaledFrame(int dpi, bool withButtons) : dpi(dpi) {
        metrics = {S(30), S(3), S(4), S(5), S(6)};
        size = {S(300), S(200)};
        buttons.UpdateVisibility(bsSizeable, {biSystemMenu, biMinimize, biMaximize});
        buttons.SysMenuIcon()->SetButtonRect({S(8), S(8), S(24), S(24)});
        // These buttons are placed from the right edge, each 24 x 20 with a gap of 2 between
        // neighbours. At 96 dots per inch the close button is (270, 5, 294, 25).
        buttons.MinButton()->SetButtonRect({size.cx - S(82), S(5), size.cx - S(58), S(25)});
        buttons.MaxButton()->SetButtonRect({size.cx - S(56), S(5), size.cx - S(32), S(25)});
        // Restore lies exactly over maximise, so a test can swap the two and still aim at the same
        // point.
        buttons.RestoreButton()->SetButtonRect(buttons.MaxButton()->ButtonRect());
        buttons.CloseButton()->SetButtonRect({size.cx - S(30), S(5), size.cx - S(6), S(25)});
        // Hidden buttons keep their rectangles, so CentreOf still finds the old places and the
        // test can show that they now count as caption.
        if (!withButtons)
            for (TCaptionButton* button : buttons.InTestOrder()) button->SetVisible(false);
    }
    // At 96 a length stays as it is; at 144 it grows by half, 30 to 45.
    int S(int length) const { return MulDiv(length, dpi, 96); }
    // A hidden button has a centre too, since only its rectangle is read.
    TPoint CentreOf(const TCaptionButton* button) const { return CenterPoint(button->ButtonRect()); }

    int dpi;
    TFrameMetrics metrics;
    TSize size;
    TCaptionButtons buttons;
};

TEST(FrameGeometry, HitTestFindsEveryRegionAtBothResolutionsWithAndWithoutCaptionButtons) {
    // Each point is a function of the frame, so one row serves every resolution and sits on the
    // exact edge in each.
    struct Case {
        const char* name;
        std::function<TPoint(const ScaledFrame&)> point;
        std::int32_t defaultCode;  // what the form library answered
        std::int32_t withButtons;
        std::int32_t withoutButtons;
    };
    const auto m = [](const ScaledFrame& f) -> const TFrameMetrics& { return f.metrics; };
    // Many rows pass a default code that contradicts the region, such as htCaption on the left
    // side, to show that the skinned frame overrules it. Where no region claims the point the
    // default comes back unchanged, as below the band, except for the system's button codes.
    const Case cases[] = {
        {"caption band, first row", [&](auto& f) { return Point(f.size.cx / 2, m(f).Top); }, htTop, htCaption,
         htCaption},
        {"caption band, last row", [&](auto& f) { return Point(f.size.cx / 2, m(f).CaptionHeight - 1); }, htClient,
         htCaption, htCaption},
        // The band ends at CaptionHeight from the window's top, not Top + CaptionHeight.
        {"below the band", [&](auto& f) { return Point(f.size.cx / 2, m(f).CaptionHeight); }, htBorder, htBorder,
         htBorder},
        {"top side", [&](auto& f) { return Point(f.size.cx / 2, m(f).Top - 1); }, htCaption, htTop, htTop},
        {"left side in the band", [&](auto& f) { return Point(m(f).Left - 1, m(f).Top + 1); }, htCaption, htLeft,
         htLeft},
        {"left side", [&](auto& f) { return Point(m(f).Left - 1, f.size.cy / 2); }, htBorder, htLeft, htLeft},
        {"first client column", [&](auto& f) { return Point(m(f).Left, f.size.cy / 2); }, htClient, htClient, htClient},
        // Right and bottom are strict: the zone is one pixel narrower than the side.
        {"right, on the side's first column", [&](auto& f) { return Point(f.size.cx - m(f).Right, f.size.cy / 2); },
         htClient, htClient, htClient},
        {"right side", [&](auto& f) { return Point(f.size.cx - m(f).Right + 1, f.size.cy / 2); }, htBorder, htRight,
         htRight},
        {"bottom, on the side's first row", [&](auto& f) { return Point(f.size.cx / 2, f.size.cy - m(f).Bottom); },
         htClient, htClient, htClient},
        {"bottom side", [&](auto& f) { return Point(f.size.cx / 2, f.size.cy - 1); }, htBorder, htBottom, htBottom},
        {"top-left corner", [&](auto& f) { return Point(m(f).Left - 1, m(f).Top - 1); }, htCaption, htTopLeft,
         htTopLeft},
        {"top-right corner", [&](auto& f) { return Point(f.size.cx - 1, 0); }, htCaption, htTopRight, htTopRight},
        {"bottom-right corner", [&](auto& f) { return Point(f.size.cx - 1, f.size.cy - 1); }, htBorder, htBottomRight,
         htBottomRight},
        {"bottom-left corner", [&](auto& f) { return Point(0, f.size.cy - 1); }, htBorder, htBottomLeft, htBottomLeft},
        {"system-menu icon", [](auto& f) { return f.CentreOf(f.buttons.SysMenuIcon()); }, htCaption, htSysMenu,
         htCaption},
        {"minimise", [](auto& f) { return f.CentreOf(f.buttons.MinButton()); }, htCaption, htMinButton, htCaption},
        {"maximise", [](auto& f) { return f.CentreOf(f.buttons.MaxButton()); }, htCaption, htMaxButton, htCaption},
        {"close", [](auto& f) { return f.CentreOf(f.buttons.CloseButton()); }, htCaption, htClose, htCaption},
        {"close, last column",
         [](auto& f) {
             // The right edge is exclusive: the last column that belongs to the button is Right -
             // 1.
             const TRect r = f.buttons.CloseButton()->ButtonRect();
             return Point(r.Right - 1, r.Top);
         },
         htCaption, htClose, htCaption},
        {"right of close",
         [](auto& f) {
             // One column further the button has ended but the right side has not begun. At 96
             // this is x = 294, while the sizing zone starts at 296.
             const TRect r = f.buttons.CloseButton()->ButtonRect();
             return Point(r.Right, r.Top);
         },
         htCaption, htCaption, htCaption},
        // The system's own caption buttons never show: where the default procedure places them is caption.
        {"system's close button", [&](auto& f) { return Point(f.size.cx / 2, m(f).CaptionHeight); }, htClose, htCaption,
         htCaption},
        {"system's help button", [&](auto& f) { return Point(f.size.cx / 2, m(f).CaptionHeight); }, htHelp, htCaption,
         htCaption},
    };
    for (const int dpi : {96, 144}) {
        for (const bool withButtons : {true, false}) {
            const ScaledFrame frame(dpi, withButtons);
            // The members are the size, the border style and whether the window is maximised.
            const TFrameWindow window{frame.size, bsSizeable, false};
            for (const Case& c : cases) {
                const TPoint p = c.point(frame);
                EXPECT_EQ(SkinnedHitTest(window, p, c.defaultCode, false, frame.metrics, frame.buttons),
                          withButtons ? c.withButtons : c.withoutButtons)
                    << c.name << " at " << dpi << " dpi, " << (withButtons ? "with" : "without") << " buttons (" << p.X
                    << ", " << p.Y << ")";
            }
        }
    }
}

TEST(FrameGeometry, BorderStyleStateAndButtonStateLimitTheAnswers) {
    struct Case {
        const char* name;
        TFormBorderStyle style;
        bool maximized;
        std::function<void(TCaptionButtons&)> change;
        std::function<TPoint(const ScaledFrame&)> point;
        bool overControl;
        std::int32_t expected;
    };
    // The outermost corner is the clearest test for sizing: with sizing it is htTopLeft, without
    // it no region claims it.
    const auto topLeft = [](const ScaledFrame&) { return Point(0, 0); };
    const auto icon = [](const ScaledFrame& f) { return f.CentreOf(f.buttons.SysMenuIcon()); };
    const auto max = [](const ScaledFrame& f) { return f.CentreOf(f.buttons.MaxButton()); };
    const auto none = [](TCaptionButtons&) {};
    const Case cases[] = {
        {"dialog border: no sizing", bsDialog, false, none, topLeft, false, htNowhere},
        {"single border: no sizing", bsSingle, false, none, topLeft, false, htNowhere},
        {"maximised: no sizing", bsSizeable, true, none, topLeft, false, htNowhere},
        {"sizeable tool window sizes", bsSizeToolWin, false, none, topLeft, false, htTopLeft},
        {"the icon only on a framed form", bsSizeToolWin, false, none, icon, false, htCaption},
        {"the icon on a single border", bsSingle, false, none, icon, false, htSysMenu},
        {"the buttons on any border", bsDialog, false, none, max, false, htMaxButton},
        {"a disabled icon drags", bsSizeable, false, [](auto& b) { b.SysMenuIcon()->SetEnabled(false); }, icon, false,
         htCaption},
        {"a disabled button swallows", bsSizeable, false, [](auto& b) { b.MaxButton()->SetEnabled(false); }, max, false,
         htObject},
        {"restore in place of maximise", bsSizeable, false,
         [](auto& b) {
             // Both have the same rectangle, and restore answers with the hit code of maximise, so
             // the expected code does not change.
             b.MaxButton()->SetVisible(false);
             b.RestoreButton()->SetVisible(true);
         },
         max, false, htMaxButton},
        {"a control under the point is client", bsSizeable, false, none,
         [](const ScaledFrame& f) { return Point(f.size.cx / 2, f.size.cy / 2); }, true, htClient},
    };
    for (const Case& c : cases) {
        // A new frame for every case, because change alters its buttons. They are always set up
        // for a sizeable border; the style under test goes into the window alone, which is why
        // maximise is still there on a dialog border.
        ScaledFrame frame(96, true);
        c.change(frame.buttons);
        const TFrameWindow window{frame.size, c.style, c.maximized};
        // The default code is htNowhere, so any other answer was decided by the function itself.
        EXPECT_EQ(SkinnedHitTest(window, c.point(frame), htNowhere, c.overControl, frame.metrics, frame.buttons),
                  c.expected)
            << c.name;
    }
}

TEST(FrameGeometry, ClientAreaInsideTheSkinnedFrame) {
    const TFrameMetrics skinned{30, 3, 9, 9, 5};
    // The top inset is the top side plus the caption height, 3 + 30 = 33, whereas the hit test
    // ends the caption band at the caption height alone.
    EXPECT_EQ(SkinnedClientInsets(skinned), (TClientInsets{9, 33, 9, 5}));

    // The default procedure's client rectangle for a sizeable frame (sides 8, caption 23) of a 400 x 300 window
    // at (100, 50) becomes the skinned one.
    const TFrameMetrics system{23, 8, 8, 8, 8};
    // The system's insets are taken off and the skinned ones put on: left 108 - 8 + 9 = 109, top
    // 81 - 31 + 33 = 83, right 492 + 8 - 9 = 491, bottom 342 + 8 - 5 = 345.
    EXPECT_EQ(SkinnedClientRect({108, 81, 492, 342}, skinned, system), (TRect{109, 83, 491, 345}));
    // In client coordinates: the system's sides are thinner than the skinned ones and its caption ends higher, so
    // its frame would cover only the client's last three rows (its bottom side is three pixels thicker).
    EXPECT_EQ(SystemClientRect({400, 300}, skinned, system), (TRect{0, 0, 383, 259}));
    // Here the system's frame is thicker at the left and top, so nothing is cut off: left 8 - 4 =
    // 4 and top 31 - 28 = 3.
    EXPECT_EQ(SystemClientRect({400, 300}, {20, 8, 4, 4, 4}, system), (TRect{4, 3, 388, 264}));
    EXPECT_TRUE(FrameThinnerThanSystem(skinned, system));
    // The caption height is no part of the comparison: 10 against 23 with equal sides does not
    // count as thinner.
    EXPECT_FALSE(FrameThinnerThanSystem({10, 8, 8, 8, 8}, system));
}

TEST(FrameGeometry, SystemFrameFollowsTheEffectiveBorderStyle) {
    // Fixed borders are 3 and sizing borders 8 in both directions; the captions are 23 for normal
    // windows and 17 for tool windows.
    const TSystemFrameSizes sizes{3, 3, 8, 8, 23, 17};
    // Values that no style produces, so a member carried over from the earlier metrics is easy to
    // spot.
    const TFrameMetrics previous{99, 1, 1, 1, 1};
    struct Case {
        TFormBorderStyle style;
        std::optional<bool> toolWindowExStyle;
        TFrameMetrics expected;
    };
    // Without a value the border style alone decides. With one, the flag picks the caption height,
    // and the style still decides between fixed and sizing borders.
    const Case cases[] = {
        {bsSizeable, std::nullopt, {23, 8, 8, 8, 8}},
        {bsSingle, std::nullopt, {23, 3, 3, 3, 3}},
        {bsDialog, std::nullopt, {23, 3, 3, 3, 3}},
        {bsToolWindow, std::nullopt, {17, 3, 3, 3, 3}},
        {bsSizeToolWin, std::nullopt, {17, 8, 8, 8, 8}},
        // Without a border there is no frame, and the caption height stays.
        {bsNone, std::nullopt, {99, 0, 0, 0, 0}},
        // A window's extended style turns single and dialog borders into tool windows, and back.
        {bsSingle, true, {17, 3, 3, 3, 3}},
        {bsSizeable, true, {17, 8, 8, 8, 8}},
        {bsToolWindow, false, {23, 3, 3, 3, 3}},
        {bsSizeToolWin, false, {23, 8, 8, 8, 8}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SystemFrameMetrics(c.style, c.toolWindowExStyle, sizes, previous), c.expected)
            << static_cast<int>(c.style) << " tool " << (c.toolWindowExStyle ? int(*c.toolWindowExStyle) : -1);
    }
}

TEST(NonClientFrame, AnswersFromItsOwnMetricsAndButtons) {
    TNonClientFrame frame;
    frame.Metrics().SetValues({30, 3, 9, 9, 5});
    // The client rectangle below is worked out from these system metrics, so they must be
    // calculated before it is asked for.
    frame.RecalcSystemMetrics(bsSizeable, false, {3, 3, 8, 8, 23, 17});
    EXPECT_EQ(frame.SystemMetrics().Values(), (TFrameMetrics{23, 8, 8, 8, 8}));
    EXPECT_EQ(frame.ClientInsets(), (TClientInsets{9, 33, 9, 5}));
    // The same exchange of insets for a window at the origin: left 8 - 8 + 9 = 9 and bottom 292 +
    // 8 - 5 = 295.
    EXPECT_EQ(frame.ClientRectFor({8, 31, 392, 292}), (TRect{9, 33, 391, 295}));
    frame.Buttons().CloseButton()->SetButtonRect({370, 5, 394, 25});
    const TFrameWindow window{{400, 300}, bsSizeable, false};
    EXPECT_EQ(frame.ComponentAt(window, {380, 10}, htCaption, false), htClose);
    // The point lies in the caption band as well, so once the button is hidden the answer falls
    // back to caption. This also shows that the frame reads its buttons afresh on each call.
    frame.Buttons().CloseButton()->SetVisible(false);
    EXPECT_EQ(frame.ComponentAt(window, {380, 10}, htCaption, false), htCaption);
}

TEST(FrameGeometry, KeptSizeFollowsKeepingSize) {
    // Before the change: a 400 x 300 window with a 380 x 250 client area; now the frame is thicker.
    const TRecordedSizes recorded{{400, 300}, {380, 250}, true};
    const TSize window{400, 300};
    const TSize client{370, 240};
    struct Case {
        const char* name;
        TKeepingSizeType keeping;
        std::int32_t reason;
        bool maximized;
        bool clientSaved;
        std::optional<TSize> expected;
    };
    // Keeping the client adds what the client lost to the window: 400 + (380 - 370) = 410 and 300
    // + (250 - 240) = 310. Keeping the window returns its recorded size, which works without a
    // client record. No value means that the size is to be left alone.
    const Case cases[] = {
        {"undefined keeps the client", kstUndefine, 1, false, true, TSize{410, 310}},
        {"client", kstClient, 3, false, true, TSize{410, 310}},
        {"window", kstWindow, 0, false, true, TSize{400, 300}},
        {"window without a client record", kstWindow, 2, false, false, TSize{400, 300}},
        {"client never recorded", kstClient, 0, false, false, std::nullopt},
        {"maximised", kstClient, 0, true, true, std::nullopt},
        {"unknown reason", kstWindow, 4, false, true, std::nullopt},
    };
    for (const Case& c : cases) {
        // The record is copied, so switching off ClientSaved for one case does not reach the
        // others.
        TRecordedSizes r = recorded;
        r.ClientSaved = c.clientSaved;
        EXPECT_EQ(KeptWindowSize(c.keeping, c.reason, c.maximized, r, window, client), c.expected) << c.name;
    }
}

TEST(FrameGeometry, AMaximisedWindowHidesTheSystemFrameJustOutsideTheWorkArea) {
    // Each side is pushed out by its own thickness: the position becomes 0 - 4 and the width 1024
    // + 4 + 4 = 1032. The caption height of 23 takes no part.
    const TFrameMetrics system{23, 4, 4, 4, 4};
    // Task bar at the bottom of the primary monitor.
    EXPECT_EQ(MaximizedPlacement({0, 0, 1024, 768}, {0, 0, 1024, 728}, system),
              (TMaximizedPlacement{{-4, -4}, {1032, 736}}));
    // Task bar on the left, and a second monitor to the right with its task bar on top: the position is relative
    // to the monitor and the size is the work area's.
    EXPECT_EQ(MaximizedPlacement({0, 0, 1024, 768}, {60, 0, 1024, 768}, system),
              (TMaximizedPlacement{{56, -4}, {972, 776}}));
    // With unequal sides each axis uses its own: x = 1024 - 1024 - 8 = -8, y = 40 - 3 = 37, width
    // 1280 + 16 = 1296 and height 984 + 6 = 990.
    EXPECT_EQ(MaximizedPlacement({1024, 0, 2304, 1024}, {1024, 40, 2304, 1024}, {23, 3, 8, 8, 3}),
              (TMaximizedPlacement{{-8, 37}, {1296, 990}}));
}

}  // namespace
}  // namespace lx
