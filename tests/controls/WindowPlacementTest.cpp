/*
 * Checks the arithmetic that places windows: snapping to a monitor's edges, docking, keeping a
 * window inside an area and centring a dialog. All of it works on plain rectangles, and two tests
 * use a monitor that doesn't start at the origin, so a result measured from 0 instead of the
 * monitor's own edge would fail.
 */
#include "controls/WindowPlacement.h"

#include <gtest/gtest.h>

namespace lx {
namespace {

TEST(WindowPlacement, SnapsToTheMonitorsEdgesExceptTheTaskBars) {
    const TRect second{1920, 0, 3200, 1024};  // a monitor right of the first
    const TSize size{300, 200};
    struct Case {
        const char* name;
        TPoint position;
        TAutoDockPos taskbar;
        TSnapResult expected;
    };
    // The buffer of 10 is exclusive and counts on both sides of an edge: 1929 and 1911 are 9 away
    // from 1920 and snap, 1930 is 10 away and stays.
    const Case cases[] = {
        {"far from every edge", {2200, 400}, dpNone, {{2200, 400}, dpRight}},
        {"left, within the buffer", {1929, 400}, dpNone, {{1920, 400}, dpLeft}},
        {"left, at the buffer", {1930, 400}, dpNone, {{1930, 400}, dpRight}},
        {"left of the edge", {1911, 400}, dpNone, {{1920, 400}, dpLeft}},
        {"top", {2200, 5}, dpNone, {{2200, 0}, dpTop}},
        {"right", {3200 - 305, 400}, dpNone, {{2900, 400}, dpRight}},
        {"bottom", {2200, 1024 - 195}, dpNone, {{2200, 824}, dpBottom}},
        // A later edge decides: top-left corner docks to the top.
        {"top-left corner", {1925, 3}, dpNone, {{1920, 0}, dpTop}},
        {"the task bar's edge is skipped", {2200, 1024 - 195}, dpBottom, {{2200, 829}, dpRight}},
    };
    // The last argument is the dock returned when no edge snaps, hence dpRight in rows that keep
    // their position.
    for (const Case& c : cases)
        EXPECT_EQ(SnapToEdges(c.position, size, second, c.taskbar, 10, dpRight), c.expected) << c.name;
}

TEST(WindowPlacement, DockedFormsKeepAStripOfTheirOwnMonitor) {
    const TRect second{1920, 100, 3200, 1124};
    const TSize size{300, 200};
    const TPoint at{2000, 500};
    struct Case {
        TAutoDockPos dock;
        bool collapsed;
        TPoint expected;
    };
    // Docking changes one coordinate and keeps the other. Collapsed at the top, the form starts at
    // -98 and ends at 102, 2 pixels below the monitor's top at 100.
    const Case cases[] = {
        {dpTop, true, {2000, 100 + 2 - 200}},
        {dpTop, false, {2000, 100}},
        {dpLeft, true, {1920 + 2 - 300, 500}},
        {dpLeft, false, {1920, 500}},
        {dpRight, true, {3200 - 2, 500}},
        {dpRight, false, {3200 - 300, 500}},
        {dpBottom, true, {2000, 1124 - 2}},
        {dpBottom, false, {2000, 1124 - 200}},
        {dpNone, true, at},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DockedPosition(c.dock, c.collapsed, at, size, second), c.expected)
            << static_cast<int>(c.dock) << c.collapsed;
}

TEST(WindowPlacement, WindowsAreKeptInsideTheWorkArea) {
    const TRect work{0, 0, 1280, 984};
    EXPECT_EQ(ClampIntoArea({1100, 900}, {300, 200}, work), (TPoint{980, 784}));
    EXPECT_EQ(ClampIntoArea({-20, -5}, {300, 200}, work), (TPoint{0, 0}));
    // Larger than the area: the top-left corner stays inside.
    EXPECT_EQ(ClampIntoArea({100, 100}, {1400, 1000}, work), (TPoint{0, 0}));

    // A dialog centred over its form, halves truncated, then kept inside.
    EXPECT_EQ(CenteredOver({100, 100, 501, 401}, {200, 100}, work), (TPoint{200, 200}));
    // The dialog is larger than its form, so centring gives 950, 750; the work area then limits it
    // to 1280 - 400 and 984 - 300.
    EXPECT_EQ(CenteredOver({1000, 800, 1300, 1000}, {400, 300}, work), (TPoint{880, 684}));
}

}  // namespace
}  // namespace lx
