/*
 * Checks the form's shape and extended frame settings and the two functions that turn them into
 * geometry. Setters and assignments are watched through a ChangeCounter to fix how often each
 * announces. WindowRegionFor then maps a shape and window size to a region, and PlainClientRect
 * subtracts the frame's bands from the client area.
 */
#include "controls/SkinFormShape.h"

#include <gtest/gtest.h>

#include <array>

#include "ChangeCounter.h"
#include "skin/SkinValues.h"

namespace lx {
namespace {

using test::ChangeCounter;

TEST(SkinFormShape, SettersAnnounceChangesButAssignLeavesTheRegionToTheCaller) {
    TSkinFormShape shape;
    ChangeCounter counter;
    shape.OnChange = TNotifyEvent::Of<&ChangeCounter::Changed>(&counter);
    shape.SetShapeType(fstNormal);
    shape.SetShapeType(fstAuto);
    shape.SetValue1(6);
    // Three setter calls give two announcements, so one of them passed silently.
    EXPECT_EQ(counter.Count, 2);

    TSkinControlShape part;
    part.SetShapeType(fstRoundRect);
    part.SetWidth(8);
    part.SetHeight(10);
    shape.Assign(&part);
    // The count stays at 2 although the type and both values were replaced, so code that calls
    // Assign must update the window region itself.
    EXPECT_EQ(counter.Count, 2);
    EXPECT_EQ(shape.ShapeType(), fstRoundRect);
    EXPECT_EQ(shape.Value1(), 8);
    EXPECT_EQ(shape.Value2(), 10);
}

TEST(ExtendFrame, AssignsFromBorderMarginsAndClearsWithOneAnnouncement) {
    TExtendFrame frame;
    ChangeCounter counter;
    frame.OnChange = TNotifyEvent::Of<&ChangeCounter::Changed>(&counter);

    TBorderMargins margins;
    margins.SetLeft(1);
    margins.SetTop(2);
    margins.SetRight(3);
    // A negative side is kept as it is, not clamped to 0; -1 has a meaning of its own in the
    // extended frame.
    margins.SetBottom(-1);
    frame.Assign(&margins);
    EXPECT_EQ(counter.Count, 1);
    EXPECT_EQ((std::array{frame.Left(), frame.Top(), frame.Right(), frame.Bottom()}), (std::array{1, 2, 3, -1}));

    frame.Clear();
    EXPECT_EQ(counter.Count, 2);
    EXPECT_EQ((std::array{frame.Left(), frame.Top(), frame.Right(), frame.Bottom()}), (std::array{0, 0, 0, 0}));
}

// The rectangle, rounded and ellipse regions reach one pixel past the window size, 301 by 201 for
// 300 by 200, while fstAuto keeps the exact size. The values 12 and 10 differ so that swapping
// them would show, and only the rounded shape uses them.
TEST(SkinFormShape, RegionsOfEachShapeCoverTheWholeWindow) {
    const TSize window{300, 200};
    struct Case {
        TControlShapeType shape;
        TWindowRegion expected;
    };
    const Case cases[] = {
        {fstNormal, {}},
        {fstRect, {TWindowRegionKind::Rect, {0, 0, 301, 201}, 0, 0}},
        {fstRoundRect, {TWindowRegionKind::RoundRect, {0, 0, 301, 201}, 12, 10}},
        {fstEllipse, {TWindowRegionKind::Ellipse, {0, 0, 301, 201}, 0, 0}},
        {fstAuto, {TWindowRegionKind::FrameState, {0, 0, 300, 200}, 0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(WindowRegionFor(c.shape, 12, 10, window), c.expected) << int(c.shape);
}

TEST(ExtendFrame, PlainClientRectIsWhatTheBandsLeave) {
    const TRect client{0, 0, 100, 80};
    struct Case {
        std::array<std::int32_t, 4> bands;  // left, top, right, bottom
        bool fullSkin;
        TRect expected;
    };
    // Bands of 60 on both sides need 120 of the 100 pixels, so the result is the empty rectangle
    // and not one with crossed edges. A full skin leaves no plain area, whatever the bands are.
    const Case cases[] = {
        {{0, 0, 0, 0}, false, {0, 0, 100, 80}},
        {{10, 10, 10, 10}, false, {10, 10, 90, 70}},
        {{60, 0, 60, 0}, false, {}},
        {{10, 10, 10, 10}, true, {}},
    };
    for (const Case& c : cases) {
        TExtendFrame frame;
        frame.SetLeft(c.bands[0]);
        frame.SetTop(c.bands[1]);
        frame.SetRight(c.bands[2]);
        frame.SetBottom(c.bands[3]);
        EXPECT_EQ(PlainClientRect(client, frame, c.fullSkin), c.expected) << c.bands[0] << c.fullSkin;
    }
    // In window coordinates the same bands apply to the client's place in the window.
    TExtendFrame frame;
    frame.SetLeft(5);
    // The left band counts from the client's own edge: 9 + 5 = 14, with the other edges unchanged.
    EXPECT_EQ(PlainClientRect({9, 33, 209, 133}, frame, false), (TRect{14, 33, 209, 133}));
}

}  // namespace
}  // namespace lx
