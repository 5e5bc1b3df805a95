/*
 * Lays out skin-drawn scroll bars and converts between scroll positions and pixels. ScrollBarRects
 * places the bars, and AddSizeGripToVerticalBar may then shorten the vertical one. BarMetrics
 * derives the lengths along one bar, which BarHitPart, DragThumb and BarPaintLayout take as input,
 * so hit testing, dragging and painting work from the same thumb. Nothing is kept between calls.
 */
#include "controls/ScrollBarGeometry.h"

#include <algorithm>

namespace lx {

namespace {

constexpr std::int32_t kLineUp = 0;
constexpr std::int32_t kLineDown = 1;
constexpr std::int32_t kPageUp = 2;
constexpr std::int32_t kPageDown = 3;
constexpr std::int32_t kThumbTrack = 5;

}  // namespace

TScrollBarRects ScrollBarRects(const TRect& c, TScrollBarStyles styles, std::int32_t vScrollWidth,
                               std::int32_t hScrollHeight) {
    TScrollBarRects rects;
    if (styles.Horizontal) rects.Horz = {c.Left, c.Bottom, c.Right, c.Bottom + hScrollHeight};
    if (styles.Vertical) {
        rects.Vert = styles.LeftScrollBar ? TRect{c.Left - vScrollWidth, c.Top, c.Left, c.Bottom}
                                          : TRect{c.Right, c.Top, c.Right + vScrollWidth, c.Bottom};
    }
    if (styles.Horizontal && styles.Vertical) {
        // The grip takes its columns from the vertical bar and its rows from the horizontal one,
        // so it follows the vertical bar to the left side.
        rects.Grip = {rects.Vert.Left, rects.Horz.Top, rects.Vert.Right, rects.Horz.Bottom};
        rects.HasGrip = true;
    }
    return rects;
}

void AddSizeGripToVerticalBar(TScrollBarRects& rects, TScrollBarStyles styles) {
    if (rects.HasGrip || !styles.Vertical) return;
    const std::int32_t side = rects.Vert.Width();
    rects.Grip = {rects.Vert.Left, std::max(0, rects.Vert.Bottom - side), rects.Vert.Right, rects.Vert.Bottom};
    rects.Vert.Bottom -= side;
    // Marks the square as taken, so a second call does not shorten the bar again.
    rects.HasGrip = true;
}

std::int32_t ScrollBarHitCode(TPoint windowPoint, const TScrollBarRects& rects, bool withAddedGrip) {
    if (PtInRect(rects.Vert, windowPoint)) return htVScroll;
    if (PtInRect(rects.Horz, windowPoint)) return htHScroll;
    // A grip between two bars is reported only if the caller passes withAddedGrip; otherwise its
    // points give htNowhere.
    if (withAddedGrip && rects.HasGrip && PtInRect(rects.Grip, windowPoint)) return htBottomRight;
    return htNowhere;
}

TBarMetrics BarMetrics(std::int32_t barLength, std::int32_t hitArrow, std::int32_t arrow, std::int32_t minThumb,
                       const TScrollState& state, bool tracking) {
    TBarMetrics bar;
    bar.HitButtonLength = std::min(hitArrow, barLength / 2);
    bar.ArrowLength = arrow;
    // Example: a bar of 234 with arrows of 17 has a track of 200. With Min 0, Max 99 and Page 25
    // the range is 100 and the thumb 200 * 25 / 100 = 50; at Pos 30 it sits at 30 * (200 - 50) /
    // (100 - 25) = 60.
    const std::int32_t track = std::max(0, barLength - 2 * arrow);
    const std::int32_t range = state.Max - state.Min + 1;
    std::int32_t thumb = minThumb;
    if (state.Page != 0) thumb = std::max(MulDiv(state.Page, track, range), kMinProportionalThumb);
    // Cutting to the track comes after the floor of 16, so a track of 10 gets a thumb of 10 and
    // not one that overruns it.
    thumb = std::min(thumb, track);
    bar.Active = range > 0 && state.Page < range;
    const std::int32_t position = tracking ? state.TrackPos : state.Pos;
    std::int32_t thumbPos = 0;
    // This case has to be split off because range - Page is the divisor in the other branch.
    if (state.Page == range) {
        // A page as large as the range: nothing to scroll, the thumb fills the track less one pixel.
        thumb -= 1;
    } else {
        thumbPos = MulDiv(position - state.Min, track - thumb, range - state.Page);
    }
    bar.ThumbPos = std::min(thumbPos, track - thumb);
    bar.ThumbLength = thumb;
    bar.TrackLength = track;
    return bar;
}

std::int32_t BarHitPart(std::int32_t offset, const TBarMetrics& bar) {
    const std::int32_t b = bar.HitButtonLength;
    // Each limit is exclusive. In the example of BarMetrics, with a hit length of 17, the first
    // arrow covers 0 to 16, page up 17 to 76, the thumb 77 to 126, page down 127 to 216 and the
    // last arrow 217 to 233.
    if (offset < b) return kLineUp;
    if (offset < b + bar.ThumbPos) return kPageUp;
    if (offset < b + bar.ThumbPos + bar.ThumbLength) return kThumbTrack;
    if (offset < b + bar.TrackLength) return kPageDown;
    if (offset < 2 * b + bar.TrackLength) return kLineDown;
    return -1;
}

std::int32_t BarPartCode(std::int32_t scrollCode, bool vertical) {
    switch (scrollCode) {
        case kLineUp:
            return vertical ? 3 : 1;
        case kLineDown:
            return vertical ? 4 : 2;
        case kThumbTrack:
            return vertical ? 6 : 5;
        default:
            return 0;
    }
}

TThumbDrag DragThumb(std::int32_t thumbOffset, const TBarMetrics& bar, const TScrollState& state) {
    TThumbDrag drag;
    drag.ThumbPos = std::max(0, thumbOffset);
    const std::int32_t top = state.Page != 0 ? state.Max - state.Page + 1 : state.Max;
    const std::int32_t span = bar.TrackLength - bar.ThumbLength;
    // Also keeps the division sound: a thumb that fills the track leaves a span of 0, and since
    // ThumbPos is at least 0 that goes to the other branch. In the example, offset 60 gives 60 *
    // 75 / 150 = 30, the position BarMetrics started from.
    if (drag.ThumbPos < span) {
        drag.Position = state.Min + MulDiv(drag.ThumbPos, top - state.Min, span);
    } else {
        drag.ThumbPos = span;
        drag.Position = top;
    }
    // A page larger than the range puts top below Min: Min 0, Max 9 and Page 20 give -10, which is
    // raised to 0.
    drag.Position = std::max(drag.Position, state.Min);
    return drag;
}

TBarPaintLayout BarPaintLayout(std::int32_t barLength, const TBarMetrics& bar) {
    TBarPaintLayout layout;
    layout.ButtonLength = barLength < 2 * bar.ArrowLength ? barLength / 2 : bar.ArrowLength;
    // A track above 0 means the bar is longer than both arrows, so ButtonLength is the full
    // ArrowLength whenever the thumb is placed. The thumb is then drawn from 77 to 127 in the
    // example.
    layout.ThumbVisible = bar.Active && bar.TrackLength > 0 && bar.ThumbLength < bar.TrackLength;
    if (layout.ThumbVisible) {
        layout.ThumbStart = layout.ButtonLength + bar.ThumbPos;
        layout.ThumbEnd = layout.ThumbStart + bar.ThumbLength;
    }
    return layout;
}

bool BarFitsWindow(const TRect& bar, std::int32_t windowWidth, std::int32_t windowHeight) {
    // The lower limits turn away an absent bar, whose rectangle is all zero, and one that giving
    // up a grip square left without height.
    return bar.Width() >= 1 && bar.Height() >= 1 && bar.Width() <= windowWidth && bar.Height() <= windowHeight;
}

}  // namespace lx
