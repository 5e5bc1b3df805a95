#pragma once
// The geometry of a window's standard scroll bars when a skin draws them in the non-client area: where the two
// bars and the size grip lie, how long the thumb is and where it sits, and which part of a bar a point is over.
// Plain integer rules over the window's styles, the system's bar sizes and the scroll state; tested natively.

#include <cstdint>

#include "controls/HitCodes.h"
#include "ui/Geometry.h"

namespace lx {

// The scroll-bar styles of a window: WS_HSCROLL, WS_VSCROLL, WS_EX_LEFTSCROLLBAR.
struct TScrollBarStyles {
    bool Horizontal = false;
    bool Vertical = false;
    bool LeftScrollBar = false;
};

// The bars and the grip in window coordinates; an absent one is (0, 0, 0, 0).
struct TScrollBarRects {
    TRect Horz;
    TRect Vert;
    TRect Grip;
    bool HasGrip = false;

    bool operator==(const TScrollBarRects&) const = default;
};

// The bars around the client rectangle (window coordinates): the horizontal one below it, hScrollHeight high
// (SM_CYHSCROLL); the vertical one right of it (left of it with WS_EX_LEFTSCROLLBAR), vScrollWidth wide
// (SM_CXVSCROLL); with both, the grip square where they meet.
TScrollBarRects ScrollBarRects(const TRect& clientInWindow, TScrollBarStyles styles, std::int32_t vScrollWidth,
                               std::int32_t hScrollHeight);
// With a vertical bar and no grip, a skin may ask for a size grip all the same: the bar gives up a square of its
// own width at its bottom end (the square's top not above the window's).
void AddSizeGripToVerticalBar(TScrollBarRects& rects, TScrollBarStyles styles);

// Which bar (or grip) a point in window coordinates is over: htVScroll, else htHScroll, else htBottomRight on a
// grip the skin added (withAddedGrip), else htNowhere.
std::int32_t ScrollBarHitCode(TPoint windowPoint, const TScrollBarRects& rects, bool withAddedGrip);

// A bar's scroll state as GetScrollInfo gives it (nPage taken as a signed number).
struct TScrollState {
    std::int32_t Min = 0;
    std::int32_t Max = 0;
    std::int32_t Page = 0;
    std::int32_t Pos = 0;
    std::int32_t TrackPos = 0;
};

// The lengths along one bar.
struct TBarMetrics {
    std::int32_t HitButtonLength = 0;  // the arrow buttons' length for hit testing
    std::int32_t ArrowLength = 0;      // the arrow buttons' length for painting and the track
    std::int32_t TrackLength = 0;      // between the arrow buttons, at least 0
    std::int32_t ThumbLength = 0;
    std::int32_t ThumbPos = 0;  // counted from the end of the first arrow button
    bool Active = false;        // the bar has something to scroll

    bool operator==(const TBarMetrics&) const = default;
};

// The thumb floor: a thumb sized by its page is never shorter than this (before being cut to the track).
inline constexpr std::int32_t kMinProportionalThumb = 16;

// The lengths along a bar of barLength pixels. hitArrow: SM_CXHSCROLL (both bars hit-test with it); arrow:
// SM_CXHSCROLL for the horizontal bar, SM_CYVSCROLL for the vertical one; minThumb: SM_CXHTHUMB or SM_CYVTHUMB,
// the thumb of a bar without page. tracking: the thumb is held, so it sits at the track position.
TBarMetrics BarMetrics(std::int32_t barLength, std::int32_t hitArrow, std::int32_t arrow, std::int32_t minThumb,
                       const TScrollState& state, bool tracking);

// The scroll code of the part of a bar at `offset` pixels from the bar's start (client coordinate along the bar):
// SB_LINEUP 0, SB_PAGEUP 2, SB_THUMBTRACK 5, SB_PAGEDOWN 3, SB_LINEDOWN 1, or -1 past the end (where a grip was
// cut from the bar).
std::int32_t BarHitPart(std::int32_t offset, const TBarMetrics& bar);

// The part code of a bar's part for hover and press: 1 left, 2 right, 3 up, 4 down arrow, 5 horizontal and
// 6 vertical thumb; 0 for the page areas, a grip cut from the bar and any other scroll code.
std::int32_t BarPartCode(std::int32_t scrollCode, bool vertical);

// Where the thumb is dragged to: thumbOffset is the thumb's wanted offset from the end of the first arrow (the
// offset at the press plus the pointer's way along the bar). The thumb stops at the end of the track; the scroll
// position follows it in proportion, from Min to the last position a page can start at (Max - Page + 1, or Max
// without a page).
struct TThumbDrag {
    std::int32_t Position = 0;
    std::int32_t ThumbPos = 0;

    bool operator==(const TThumbDrag&) const = default;
};
TThumbDrag DragThumb(std::int32_t thumbOffset, const TBarMetrics& bar, const TScrollState& state);

// What painting draws along a bar of barLength pixels: the two arrow buttons ButtonLength long each (half the bar
// when it is shorter than both), and the thumb between ThumbStart and ThumbEnd when it shows (an active bar whose
// track holds more than the thumb).
struct TBarPaintLayout {
    std::int32_t ButtonLength = 0;
    bool ThumbVisible = false;
    std::int32_t ThumbStart = 0;
    std::int32_t ThumbEnd = 0;

    bool operator==(const TBarPaintLayout&) const = default;
};
TBarPaintLayout BarPaintLayout(std::int32_t barLength, const TBarMetrics& bar);

// A bar is painted only when it is at least a pixel wide and high and fits in the window's size.
bool BarFitsWindow(const TRect& bar, std::int32_t windowWidth, std::int32_t windowHeight);

}  // namespace lx
