/*
 * Works out where the headings, labels and pictures of a contact sheet go, without drawing
 * anything. LayoutSheet moves y down through items and parts and x across the states, and takes
 * sizes and label widths as given, so they must be in the same resolution as the metrics.
 */
#include "tools/skinrender/SheetLayout.h"

#include <algorithm>

namespace lx::skinrender {

TSheetMetrics TSheetMetrics::Scaled(int dpi) const {
    const auto scale = [dpi](int value) { return MulDiv(value, dpi, 96); };
    // The values follow the order in which TSheetMetrics declares its fields; at 144 dpi a margin
    // of 12 becomes 18.
    return {scale(Margin),         scale(Gap),          scale(HeadingHeight), scale(LabelHeight),
            scale(PartLabelWidth), scale(MinCellWidth), scale(MaxWidth)};
}

TSheetLayout LayoutSheet(const std::vector<TSheetItem>& items, const TSheetMetrics& m) {
    TSheetLayout layout;
    int y = m.Margin, widest = 0;
    for (const TSheetItem& item : items) {
        layout.Texts.push_back({{m.Margin, y}, item.Name, true});
        y += m.HeadingHeight;
        for (const TSheetPart& part : item.Parts) {
            // With the default metrics, a label 100 wide moves the states to 12 + max(64, 112) =
            // 124.
            const int start = m.Margin + std::max(m.PartLabelWidth, part.LabelWidth + m.Gap);
            layout.Texts.push_back({{m.Margin, y}, part.Label, false});
            int x = start, rowTop = y, rowHeight = m.LabelHeight;
            for (const TSheetState& state : part.States) {
                const int cellWidth = std::max({state.Size.cx, state.LabelWidth, m.MinCellWidth});
                // The test x > start keeps a cell that is too wide for any row in its place
                // instead of leaving an empty row above it.
                if (x > start && x + cellWidth > m.MaxWidth - m.Margin) {
                    x = start;
                    rowTop += rowHeight + m.Gap;
                    rowHeight = m.LabelHeight;
                }
                layout.Texts.push_back({{x, rowTop}, state.Label, false});
                layout.Images.push_back(Bounds(x, rowTop + m.LabelHeight, state.Size.cx, state.Size.cy));
                rowHeight = std::max(rowHeight, m.LabelHeight + state.Size.cy);
                x += cellWidth + m.Gap;
                widest = std::max(widest, x - m.Gap);
            }
            widest = std::max(widest, start);
            y = rowTop + rowHeight + m.Gap;
        }
        y += m.Gap;
    }
    layout.Size = {std::max(widest + m.Margin, 2 * m.Margin + m.PartLabelWidth), y - m.Gap + m.Margin};
    return layout;
}

TSize SheetImageSize(TSize natural) {
    if (natural.cx <= 0 || natural.cy <= 0) return {48, 24};
    // Each side is limited on its own, so proportions can change: 640 x 100 becomes 320 x 100.
    return {std::clamp(natural.cx, 16, 320), std::clamp(natural.cy, 16, 240)};
}

}  // namespace lx::skinrender
