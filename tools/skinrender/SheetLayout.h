#pragma once
// Where a contact sheet puts things: every item under its name as a heading, each part on a row of its own with
// its label at the left, its states side by side, each under its label; rows wrap at the sheet's width. Labels
// are measured by the caller; a cell and the part's label column are as wide as their labels need.

#include <string>
#include <vector>

#include "ui/Geometry.h"

namespace lx::skinrender {

struct TSheetState {
    std::u16string Label;
    TSize Size;          // the size it is drawn at (SheetImageSize)
    int LabelWidth = 0;  // as the label is drawn; the cell is at least as wide
};

struct TSheetPart {
    std::u16string Label;
    std::vector<TSheetState> States;
    int LabelWidth = 0;  // as the label is drawn; the states start after it
};

struct TSheetItem {
    std::u16string Name;
    std::vector<TSheetPart> Parts;
};

// Lengths of a sheet at 96 dots per inch; Scaled gives them at another resolution.
struct TSheetMetrics {
    int Margin = 12;
    int Gap = 12;
    int HeadingHeight = 24;
    int LabelHeight = 16;
    int PartLabelWidth = 64;
    int MinCellWidth = 64;
    int MaxWidth = 1200;

    TSheetMetrics Scaled(int dpi) const;
};

struct TSheetText {
    TPoint At;
    std::u16string Text;
    bool Heading = false;
};

struct TSheetLayout {
    TSize Size;
    std::vector<TSheetText> Texts;
    // The rectangle of every state, item by item, part by part, state by state.
    std::vector<TRect> Images;
};

TSheetLayout LayoutSheet(const std::vector<TSheetItem>& items, const TSheetMetrics& metrics);

// The size a state is shown at: its own, within 16 x 16 to 320 x 240 (shapes, which have none, get 48 x 24).
TSize SheetImageSize(TSize natural);

}  // namespace lx::skinrender
