/*
 * Turns a control's pixel size into a number of text lines and keeps the part of the caption that
 * those lines can show.
 */
#include "controls/win/VisibleCaption.h"

#include <algorithm>

#include "controls/TextFitting.h"

namespace lx {

std::u16string VisibleCaption(TCanvas& canvas, const std::u16string& caption, TSize size, bool wrap) {
    const std::int32_t lineHeight = std::max(1, canvas.TextHeight(u"Wg"));
    // Rounds up so that a partly visible last line keeps its text: 30 pixels at line height 13
    // give 42 / 13 = 3 lines.
    const std::int32_t lines = std::max(1, (size.cy + lineHeight - 1) / lineHeight);
    return VisibleText(caption, size.cx, lines, wrap,
                       [&canvas](std::u16string_view run) { return canvas.TextWidth(run); });
}

}  // namespace lx
