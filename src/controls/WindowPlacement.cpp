/*
 * Computes window positions by integer arithmetic on values passed in, and returns the result
 * without touching a window or keeping state between calls. Snapping and docking measure from the
 * monitor rectangle, while centring finds a raw position and hands it to the clamp, which has the
 * last word.
 */
#include "controls/WindowPlacement.h"

#include <cstdlib>

namespace lx {

TSnapResult SnapToEdges(TPoint position, TSize size, const TRect& monitor, TAutoDockPos taskbarEdge,
                        std::int32_t snapBuffer, TAutoDockPos current) {
    // Each edge looks at the position the edges before it left.
    TSnapResult result{position, current};
    TPoint& p = result.Position;
    // The distance counts on both sides of an edge and must be strictly smaller, so a buffer of 0
    // never snaps.
    const auto near = [snapBuffer](std::int32_t a, std::int32_t b) { return std::abs(a - b) < snapBuffer; };
    if (taskbarEdge != dpLeft && near(p.X, monitor.Left)) {
        p.X = monitor.Left;
        result.DockPos = dpLeft;
    }
    if (taskbarEdge != dpTop && near(p.Y, monitor.Top)) {
        p.Y = monitor.Top;
        result.DockPos = dpTop;
    }
    // A window nearly as wide as the monitor can match twice: with edges 0 and 1000, width 995,
    // buffer 10 and X 3, left gives 0, then right gives 5 and dpRight.
    if (taskbarEdge != dpRight && near(p.X + size.cx, monitor.Right)) {
        p.X = monitor.Right - size.cx;
        result.DockPos = dpRight;
    }
    if (taskbarEdge != dpBottom && near(p.Y + size.cy, monitor.Bottom)) {
        p.Y = monitor.Bottom - size.cy;
        result.DockPos = dpBottom;
    }
    return result;
}

TPoint DockedPosition(TAutoDockPos dockPos, bool collapsed, TPoint position, TSize size, const TRect& monitor) {
    // Measured from the monitor's own edges, so that a form docked on a second monitor stays on it.
    switch (dockPos) {
        case dpTop:
            // With Top 0 and height 300, collapsed gives Y -298, so the window's last two rows
            // stay visible.
            position.Y = collapsed ? monitor.Top + kDockedStrip - size.cy : monitor.Top;
            break;
        case dpLeft:
            position.X = collapsed ? monitor.Left + kDockedStrip - size.cx : monitor.Left;
            break;
        case dpRight:
            position.X = collapsed ? monitor.Right - kDockedStrip : monitor.Right - size.cx;
            break;
        case dpBottom:
            position.Y = collapsed ? monitor.Bottom - kDockedStrip : monitor.Bottom - size.cy;
            break;
        case dpNone:
            break;
    }
    return position;
}

TPoint ClampIntoArea(TPoint position, TSize size, const TRect& area) {
    if (position.X + size.cx > area.Right) position.X = area.Right - size.cx;
    if (position.X < area.Left) position.X = area.Left;
    if (position.Y + size.cy > area.Bottom) position.Y = area.Bottom - size.cy;
    if (position.Y < area.Top) position.Y = area.Top;
    return position;
}

TPoint CenteredOver(const TRect& owner, TSize dialog, const TRect& workArea) {
    // A dialog larger than its owner gets a negative offset: owner Left 100, width 400 and dialog
    // width 600 give X 0.
    const TPoint centred{owner.Left + (owner.Width() - dialog.cx) / 2, owner.Top + (owner.Height() - dialog.cy) / 2};
    return ClampIntoArea(centred, dialog, workArea);
}

}  // namespace lx
