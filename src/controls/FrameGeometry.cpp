/*
 * Computes where a skinned frame puts the client area, how thick the system's frame is, and what a
 * point on the window hits. The functions keep no state: each result follows from the arguments
 * alone. Most of them weigh two sets of metrics against each other, the skinned frame that shows
 * and the system frame the platform assumes. The system set comes from SystemFrameMetrics, which
 * takes its own earlier result as a fallback.
 */
#include "controls/FrameGeometry.h"

#include <algorithm>

namespace lx {

namespace {

bool IsSystemCaptionButtonCode(std::int32_t code) {
    return code == htSysMenu || code == htMinButton || code == htMaxButton || code == htClose || code == htHelp;
}

std::int32_t SizingHitTest(TSize window, TPoint p, const TFrameMetrics& m) {
    const bool left = p.X < m.Left;
    const bool top = p.Y < m.Top;
    // Strict on the right and bottom: with Right = 4 the right zone is the last three columns.
    const bool right = p.X > window.cx - m.Right;
    const bool bottom = p.Y > window.cy - m.Bottom;
    // Corners come before the sides, since a corner point also satisfies both single-side tests. A
    // corner is only the overlap of two borders, so with sides of 4 the top-left one is 4 by 4
    // pixels.
    if (left && top) return htTopLeft;
    if (right && top) return htTopRight;
    if (right && bottom) return htBottomRight;
    if (left && bottom) return htBottomLeft;
    if (left) return htLeft;
    if (top) return htTop;
    if (right) return htRight;
    if (bottom) return htBottom;
    return htNowhere;
}

}  // namespace

TClientInsets SkinnedClientInsets(const TFrameMetrics& skinned) {
    return {skinned.Left, skinned.Top + skinned.CaptionHeight, skinned.Right, skinned.Bottom};
}

TRect SkinnedClientRect(const TRect& systemClientRect, const TFrameMetrics& skinned, const TFrameMetrics& system) {
    TRect r = systemClientRect;
    // Each edge moves by the difference of the two frames. With a system side of 8 and a skinned
    // side of 4, Left moves by -4 and Right by +4, so the client area becomes 8 wider.
    r.Left += skinned.Left - system.Left;
    r.Right -= skinned.Right - system.Right;
    r.Top += (skinned.Top - system.Top) + (skinned.CaptionHeight - system.CaptionHeight);
    r.Bottom -= skinned.Bottom - system.Bottom;
    return r;
}

TFormBorderStyle EffectiveBorderStyle(TFormBorderStyle style, std::optional<bool> toolWindowExStyle) {
    if (!toolWindowExStyle) return style;
    if (*toolWindowExStyle) {
        if (style == bsSingle || style == bsDialog) return bsToolWindow;
        if (style == bsSizeable) return bsSizeToolWin;
        return style;
    }
    // Not the inverse of the mapping above: bsSingle becomes bsToolWindow, but bsToolWindow comes
    // back as bsDialog. SystemFrameMetrics gives bsSingle and bsDialog the same thickness.
    if (style == bsToolWindow) return bsDialog;
    if (style == bsSizeToolWin) return bsSizeable;
    return style;
}

TFrameMetrics SystemFrameMetrics(TFormBorderStyle style, std::optional<bool> toolWindowExStyle,
                                 const TSystemFrameSizes& sizes, const TFrameMetrics& previous) {
    const TFormBorderStyle effective = EffectiveBorderStyle(style, toolWindowExStyle);
    const bool toolWindow = toolWindowExStyle ? *toolWindowExStyle : (style == bsToolWindow || style == bsSizeToolWin);
    // Starting from the previous values is what keeps the caption height when there is no border;
    // the sides are overwritten by every case below.
    TFrameMetrics result = previous;
    if (effective != bsNone) result.CaptionHeight = toolWindow ? sizes.SmallCaptionHeight : sizes.CaptionHeight;
    switch (effective) {
        case bsNone:
            result.Left = result.Right = result.Top = result.Bottom = 0;
            break;
        case bsSizeable:
        case bsSizeToolWin:
            result.Left = result.Right = sizes.FrameX;
            result.Top = result.Bottom = sizes.FrameY;
            break;
        case bsSingle:
        case bsDialog:
        case bsToolWindow:
            result.Left = result.Right = sizes.DlgFrameX;
            result.Top = result.Bottom = sizes.DlgFrameY;
            break;
    }
    return result;
}

TRect SystemClientRect(TSize window, const TFrameMetrics& skinned, const TFrameMetrics& system) {
    // The system's client area in window coordinates, moved to the skinned client area's origin. Both tops
    // include their caption band: the system's caption is part of the frame it paints.
    const std::int32_t originX = skinned.Left;
    const std::int32_t originY = skinned.Top + skinned.CaptionHeight;
    // With the default skinned metrics the origin is (4, 28). A system frame with sides of 8 and a
    // caption of 23 then gives Left = 8 - 4 = 4 and Top = 31 - 28 = 3, and in a window 200 wide
    // Right = 200 - 8 - 4 = 188, while the client itself reaches 192. Where the system's frame is
    // the thinner one, the clamp keeps Left and Top from going negative.
    return {std::max(0, system.Left - originX), std::max(0, system.Top + system.CaptionHeight - originY),
            std::max(0, window.cx - system.Right - originX), std::max(0, window.cy - system.Bottom - originY)};
}

bool FrameThinnerThanSystem(const TFrameMetrics& skinned, const TFrameMetrics& system) {
    return skinned.Left < system.Left || skinned.Top < system.Top || skinned.Right < system.Right ||
           skinned.Bottom < system.Bottom;
}

std::optional<TSize> KeptWindowSize(TKeepingSizeType keeping, std::int32_t reason, bool maximized,
                                    const TRecordedSizes& recorded, TSize window, TSize client) {
    if (maximized || reason > 3) return std::nullopt;
    // The outer size is returned without looking at ClientSaved, which guards only the recorded
    // client size.
    if (keeping == kstWindow) return recorded.Window;
    if (!recorded.ClientSaved) return std::nullopt;
    // Corrects the window by what the client gained or lost: a window 300 wide whose client went
    // from 280 to 284 becomes 296. This relies on the window and client sizes being measured at
    // the same moment, after the frame changed.
    return TSize{window.cx + recorded.Client.cx - client.cx, window.cy + recorded.Client.cy - client.cy};
}

TMaximizedPlacement MaximizedPlacement(const TRect& monitor, const TRect& workArea, const TFrameMetrics& system) {
    // The position is relative to the monitor, the size is absolute. On a monitor starting at x =
    // 1920 with a work area 1920 wide and system sides of 8, the window goes to x = -8 with a
    // width of 1936.
    return {{workArea.Left - monitor.Left - system.Left, workArea.Top - monitor.Top - system.Top},
            {workArea.Width() + system.Left + system.Right, workArea.Height() + system.Top + system.Bottom}};
}

std::int32_t SkinnedHitTest(const TFrameWindow& window, TPoint point, std::int32_t defaultCode, bool overControl,
                            const TFrameMetrics& skinned, const TCaptionButtons& buttons) {
    std::int32_t result = defaultCode;
    // The caption band is measured from the window's top edge: it ends at CaptionHeight, not Top + CaptionHeight.
    if (point.Y >= skinned.Top && point.Y < skinned.CaptionHeight) result = htCaption;
    // Each step overrides the one before, so a control inside the caption band receives the mouse
    // instead of dragging the window.
    if (overControl) result = htClient;
    if (IsSystemCaptionButtonCode(result)) result = htCaption;

    // The first visible button under the point ends the search and the whole test, so a button
    // wins over a control and over a sizing border it overlaps. The test order therefore decides
    // between overlapping buttons.
    for (const TCaptionButton* button : buttons.InTestOrder()) {
        const bool icon = button == buttons.SysMenuIcon();
        if (icon && !IsFramedBorder(window.BorderStyle)) continue;
        if (!button->Visible() || !PtInRect(button->ButtonRect(), point)) continue;
        if (button->Enabled()) return button->HitCode();
        // A disabled icon still drags the window; a disabled button swallows the press.
        return icon ? htCaption : htObject;
    }

    // The sizing borders come last and replace even a client answer, so a control reaching into
    // the border zone does not block resizing there.
    if (!IsSizeableBorder(window.BorderStyle) || window.Maximized) return result;
    const std::int32_t sizing = SizingHitTest(window.Size, point, skinned);
    return sizing != htNowhere ? sizing : result;
}

}  // namespace lx
