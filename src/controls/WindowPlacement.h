#pragma once
// Where a skinned form goes on the screen: snapping to the edges of its monitor and docking there (a docked form
// slides out of sight but for a 2-pixel strip, and back), and keeping a window inside a work area (a modal form,
// a standard dialog centred over its form). Plain integer rules over rectangles; tested natively.

#include <cstdint>

#include "rtl/TypeInfo.h"
#include "ui/Geometry.h"

namespace lx {

// The screen edge a form is docked to.
LX_ENUM(TAutoDockPos, dpNone, dpTop, dpLeft, dpRight, dpBottom)

// How much of a collapsed docked form stays on the screen.
inline constexpr std::int32_t kDockedStrip = 2;

struct TSnapResult {
    TPoint Position;
    TAutoDockPos DockPos = dpNone;

    bool operator==(const TSnapResult&) const = default;
};

// Snaps a window of that size at `position` to the monitor's edges it comes within snapBuffer pixels of, in the
// order left, top, right, bottom (a later edge decides the dock position); the edge the task bar sits on
// (taskbarEdge, dpNone when unknown) is skipped. Without a match the dock position stays `current`.
TSnapResult SnapToEdges(TPoint position, TSize size, const TRect& monitor, TAutoDockPos taskbarEdge,
                        std::int32_t snapBuffer, TAutoDockPos current);

// The position of a form docked to an edge of its monitor, collapsed (all but a strip of kDockedStrip pixels
// beyond the edge) or open (against the edge). The other coordinate stays.
TPoint DockedPosition(TAutoDockPos dockPos, bool collapsed, TPoint position, TSize size, const TRect& monitor);

// Moves a window of that size into the area: right and bottom overflow first, then left and top, so that a window
// larger than the area keeps its top-left corner inside.
TPoint ClampIntoArea(TPoint position, TSize size, const TRect& area);

// A dialog of that size centred over the owner's rectangle, kept inside the work area.
TPoint CenteredOver(const TRect& owner, TSize dialog, const TRect& workArea);

}  // namespace lx
