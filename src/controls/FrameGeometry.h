#pragma once
// The geometry of a self-drawn form frame, as plain integer rules over the frame's metrics: which part of the
// window a point is over, where the client area lies inside the window, how thick the system's own frame is for a
// border style, and which strips of the client area the system's frame would cover. The Win32 form only asks
// (through TNonClientFrame); every rule here is tested natively.
//
// Window coordinates have their origin at the window's top-left corner; client coordinates at the client area's.

#include <cstdint>
#include <optional>

#include "controls/CaptionButton.h"
#include "controls/HitCodes.h"
#include "controls/NCMetrics.h"
#include "skin/SkinTypes.h"
#include "ui/ControlTypes.h"
#include "ui/Geometry.h"

namespace lx {

// How far the client area lies inside each edge of the window.
struct TClientInsets {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;

    bool operator==(const TClientInsets&) const = default;
};

// What the frame needs to know of its window at the moment of a question.
struct TFrameWindow {
    TSize Size;  // the window's width and height
    TFormBorderStyle BorderStyle = bsSizeable;
    bool Maximized = false;
};

// The system's frame sizes of the platform (SM_CXDLGFRAME, SM_CYDLGFRAME, SM_CXFRAME, SM_CYFRAME, SM_CYCAPTION,
// SM_CYSMCAPTION).
struct TSystemFrameSizes {
    std::int32_t DlgFrameX = 0;
    std::int32_t DlgFrameY = 0;
    std::int32_t FrameX = 0;
    std::int32_t FrameY = 0;
    std::int32_t CaptionHeight = 0;
    std::int32_t SmallCaptionHeight = 0;
};

// A form with a single or sizeable border: the one that shows the system-menu icon and the minimise, maximise and
// restore buttons.
constexpr bool IsFramedBorder(TFormBorderStyle style) {
    return style == bsSingle || style == bsSizeable;
}
// A border the user can size.
constexpr bool IsSizeableBorder(TFormBorderStyle style) {
    return style == bsSizeable || style == bsSizeToolWin;
}

// The client area of a skinned frame: Left and Right from the sides, Top below the top side and the caption band,
// Bottom above the bottom side.
TClientInsets SkinnedClientInsets(const TFrameMetrics& skinned);

// The answer to WM_NCCALCSIZE: the client rectangle the default procedure computed for the system's frame
// (`system`), moved so that the client area lies inside the skinned frame instead.
TRect SkinnedClientRect(const TRect& systemClientRect, const TFrameMetrics& skinned, const TFrameMetrics& system);

// The border style the system draws: with a window (toolWindowExStyle set: whether it has WS_EX_TOOLWINDOW) the
// extended style decides between the tool and the normal kinds of the same border; without a window the style
// is taken as it is.
TFormBorderStyle EffectiveBorderStyle(TFormBorderStyle style, std::optional<bool> toolWindowExStyle);

// The thickness of the system's own frame for a border style (the caption of a tool window is the small one).
// Without a border there is no frame; the caption height then stays `previous.CaptionHeight`.
TFrameMetrics SystemFrameMetrics(TFormBorderStyle style, std::optional<bool> toolWindowExStyle,
                                 const TSystemFrameSizes& sizes, const TFrameMetrics& previous);

// The part of the client area (client coordinates) that lies inside the system's own client area, in a window of
// that size with the skinned frame; what lies outside it is where the system's frame would paint over the
// client. Each side is at least 0.
TRect SystemClientRect(TSize window, const TFrameMetrics& skinned, const TFrameMetrics& system);

// A side of the skinned frame is thinner than the system's (the caption band is not compared).
bool FrameThinnerThanSystem(const TFrameMetrics& skinned, const TFrameMetrics& system);

// The hit test of a skinned frame, after the form library answered `defaultCode` for the point (window
// coordinates). overControl: an enabled control without window of its own, that takes standard mouse events,
// lies at the point.
//
// In this order: the caption band (from the top side down to CaptionHeight, measured from the window's top
// edge) is caption; a control at the point is client; the system's own caption buttons, which never show, are
// caption; then the first visible caption button at the point answers (the system-menu icon only on a framed
// form) with its hit code, or when disabled with caption (the icon, so that it drags) or htObject (the others,
// which swallow the press); then, on a sizeable border that is not maximised, the sizing borders and corners:
// x < Left and y < Top on the left and top, x > Width - Right and y > Height - Bottom on the right and bottom.
// What a form keeps across a change of its frame (a skin switched on or off, other system frame sizes): the sizes
// recorded before the change.
struct TRecordedSizes {
    TSize Window;
    TSize Client;
    bool ClientSaved = false;
};
// The window size that keeps what `keeping` asks for (kstWindow: the outer size; otherwise the client size, when
// one was recorded), or none when the window stays as it is: a maximised window, an unknown reason (above 3) or
// nothing recorded.
std::optional<TSize> KeptWindowSize(TKeepingSizeType keeping, std::int32_t reason, bool maximized,
                                    const TRecordedSizes& recorded, TSize window, TSize client);

// Where a maximised window goes (position relative to its monitor, and size) so that the system's frame lies
// just outside the monitor's work area on every side and only the skinned frame shows.
struct TMaximizedPlacement {
    TPoint Position;
    TSize Size;

    bool operator==(const TMaximizedPlacement&) const = default;
};
TMaximizedPlacement MaximizedPlacement(const TRect& monitor, const TRect& workArea, const TFrameMetrics& system);

std::int32_t SkinnedHitTest(const TFrameWindow& window, TPoint point, std::int32_t defaultCode, bool overControl,
                            const TFrameMetrics& skinned, const TCaptionButtons& buttons);

}  // namespace lx
