#include "controls/ScrollBarGeometry.h"

#include <gtest/gtest.h>

namespace lx {
namespace {

TEST(ScrollBarGeometry, BarsAndGripLieAroundTheClientArea) {
    const TRect client{4, 30, 204, 130};  // window coordinates
    struct Case {
        TScrollBarStyles styles;
        TScrollBarRects expected;
    };
    const Case cases[] = {
        {{false, false, false}, {}},
        {{true, false, false}, {{4, 130, 204, 147}, {}, {}, false}},
        {{false, true, false}, {{}, {204, 30, 221, 130}, {}, false}},
        {{true, true, false}, {{4, 130, 204, 147}, {204, 30, 221, 130}, {204, 130, 221, 147}, true}},
        {{true, true, true}, {{4, 130, 204, 147}, {-13, 30, 4, 130}, {-13, 130, 4, 147}, true}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScrollBarRects(client, c.styles, 17, 17), c.expected)
            << c.styles.Horizontal << c.styles.Vertical << c.styles.LeftScrollBar;
    }

    // A grip the skin asks for takes a square from the bottom of a lone vertical bar.
    TScrollBarRects lone = ScrollBarRects(client, {false, true, false}, 17, 17);
    AddSizeGripToVerticalBar(lone, {false, true, false});
    EXPECT_EQ(lone, (TScrollBarRects{{}, {204, 30, 221, 113}, {204, 113, 221, 130}, true}));
    EXPECT_EQ(ScrollBarHitCode({210, 120}, lone, true), htBottomRight);
    EXPECT_EQ(ScrollBarHitCode({210, 120}, lone, false), htNowhere);
    EXPECT_EQ(ScrollBarHitCode({210, 100}, lone, true), htVScroll);
    TScrollBarRects both = ScrollBarRects(client, {true, true, false}, 17, 17);
    AddSizeGripToVerticalBar(both, {true, true, false});
    EXPECT_EQ(both.Vert, (TRect{204, 30, 221, 130}));
    EXPECT_EQ(ScrollBarHitCode({100, 140}, both, false), htHScroll);
    // A short bar's square does not reach above the window.
    TScrollBarRects shortBar{{}, {0, 0, 17, 10}, {}, false};
    AddSizeGripToVerticalBar(shortBar, {false, true, false});
    EXPECT_EQ(shortBar.Grip, (TRect{0, 0, 17, 10}));
}

TEST(ScrollBarGeometry, ThumbAndPartsAlongABar) {
    // A 200-pixel bar with 17-pixel arrows, range 0..99, a page of 10 at position 30.
    const TBarMetrics bar = BarMetrics(200, 17, 17, 17, {0, 99, 10, 30, 0}, false);
    EXPECT_EQ(bar, (TBarMetrics{17, 17, 166, 17, 50, true}));
    struct Part {
        std::int32_t offset;
        std::int32_t code;
    };
    const Part parts[] = {{0, 0},  {16, 0},  {17, 2},  {66, 2},  {67, 5},  {83, 5},
                          {84, 3}, {182, 3}, {183, 1}, {199, 1}, {200, -1}};
    for (const Part& p : parts) EXPECT_EQ(BarHitPart(p.offset, bar), p.code) << p.offset;

    // The thumb sits at the track position while it is held.
    EXPECT_EQ(BarMetrics(200, 17, 17, 17, {0, 99, 10, 30, 60}, true).ThumbPos, 99);
    // Without a page the thumb has the system's thumb length, cut to the track.
    EXPECT_EQ(BarMetrics(200, 17, 17, 20, {0, 99, 0, 0, 0}, false).ThumbLength, 20);
    EXPECT_EQ(BarMetrics(50, 17, 17, 20, {0, 99, 0, 0, 0}, false).ThumbLength, 16);
    // A tiny page still gets the floor of 16 pixels.
    EXPECT_EQ(BarMetrics(200, 17, 17, 17, {0, 9999, 1, 0, 0}, false).ThumbLength, kMinProportionalThumb);
    // A page as large as the range: nothing to scroll.
    EXPECT_EQ(BarMetrics(200, 17, 17, 17, {0, 99, 100, 0, 0}, false), (TBarMetrics{17, 17, 166, 165, 0, false}));
    // A bar shorter than its two arrows has no track; hit testing uses half the bar for each button.
    const TBarMetrics tiny = BarMetrics(30, 17, 17, 17, {0, 99, 10, 0, 0}, false);
    EXPECT_EQ(tiny.TrackLength, 0);
    EXPECT_EQ(tiny.HitButtonLength, 15);
    // The vertical bar hit-tests with the horizontal arrow width but tracks with its own arrow height.
    const TBarMetrics vertical = BarMetrics(200, 17, 19, 17, {0, 99, 10, 0, 0}, false);
    EXPECT_EQ(vertical.HitButtonLength, 17);
    EXPECT_EQ(vertical.TrackLength, 162);
}

TEST(ScrollBarGeometry, DraggedThumbGivesTheScrollPosition) {
    const TScrollState state{0, 99, 10, 30, 0};
    const TBarMetrics bar = BarMetrics(200, 17, 17, 17, state, false);  // thumb at 50, span 149
    struct Case {
        std::int32_t offset;
        TThumbDrag expected;
    };
    const Case cases[] = {
        {50, {30, 50}},    // not moved: the position pressed
        {100, {60, 100}},  // 50 pixels on: MulDiv(100, 90, 149)
        {148, {89, 148}},  // the last pixel before the end
        {149, {90, 149}},  // the end of the track: the last page start
        {400, {90, 149}},  // beyond it the thumb stays at the end
        {-20, {0, 0}},     // before the track: the first position
    };
    for (const Case& c : cases) EXPECT_EQ(DragThumb(c.offset, bar, state), c.expected) << c.offset;

    // Without a page the last position is Max itself; a range not starting at 0 is kept.
    const TScrollState noPage{10, 50, 0, 10, 0};
    const TBarMetrics noPageBar = BarMetrics(200, 17, 17, 17, noPage, false);
    EXPECT_EQ(DragThumb(1000, noPageBar, noPage).Position, 50);
    EXPECT_EQ(DragThumb(0, noPageBar, noPage).Position, 10);
}

TEST(ScrollBarGeometry, PaintLayoutAlongABar) {
    struct Case {
        const char* what;
        std::int32_t length;
        TScrollState state;
        TBarPaintLayout expected;
    };
    const Case cases[] = {
        {"200-pixel bar", 200, {0, 99, 10, 30, 0}, {17, true, 67, 84}},
        {"30-pixel bar: half-length arrows, no thumb", 30, {0, 99, 10, 0, 0}, {15, false, 0, 0}},
        {"page as large as the range: no thumb", 200, {0, 99, 100, 0, 0}, {17, false, 0, 0}},
        {"empty range: no thumb", 200, {0, -1, 0, 0, 0}, {17, false, 0, 0}},
        {"no page: the system's thumb length", 200, {0, 99, 0, 99, 0}, {17, true, 165, 182}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BarPaintLayout(c.length, BarMetrics(c.length, 17, 17, 17, c.state, false)), c.expected) << c.what;
    }
}

TEST(ScrollBarGeometry, PartCodesAndFitting) {
    const std::int32_t scrollCodes[] = {0, 1, 2, 3, 5, -1};
    const std::int32_t horizontal[] = {1, 2, 0, 0, 5, 0};
    const std::int32_t vertical[] = {3, 4, 0, 0, 6, 0};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(BarPartCode(scrollCodes[i], false), horizontal[i]) << scrollCodes[i];
        EXPECT_EQ(BarPartCode(scrollCodes[i], true), vertical[i]) << scrollCodes[i];
    }
    EXPECT_TRUE(BarFitsWindow({0, 83, 100, 100}, 100, 100));
    EXPECT_FALSE(BarFitsWindow({0, 83, 101, 100}, 100, 100));   // wider than the window
    EXPECT_FALSE(BarFitsWindow({0, 100, 100, 100}, 100, 100));  // no height
    EXPECT_FALSE(BarFitsWindow({}, 100, 100));                  // absent
}

}  // namespace
}  // namespace lx
