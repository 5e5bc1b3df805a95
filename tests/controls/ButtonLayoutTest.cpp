/*
 * Checks where a button's glyph and caption are placed for given sizes, spacing, margin, layout
 * and alignment. The helpers build a TButtonContent, PlaceButtonContent turns it into two top-left
 * points, and a table holds the expected pairs. It is plain arithmetic: text sizes are given as
 * numbers, so no font or window is involved.
 */
#include "controls/ButtonLayout.h"

#include <gtest/gtest.h>

namespace lx {
namespace {

// Expected lists the glyph's point first and the caption's second, whichever of the two is drawn
// first.
struct LayoutCase {
    const char* Name;
    TButtonContent Content;
    TButtonContentPlaces Expected;
};

// The glyph starts at the margin, x = 4, and the caption at 4 + 16 + 3 = 23. Vertically each is
// centred by itself: (19 - 16) / 2 = 1 and (19 - 13) / 2 = 3. A press offset of 1 moves all four
// numbers by one.
TButtonContent Details(std::int32_t offset) {
    // The dialog's Details button with a 16 x 16 glyph and "Details" measured 37 x 13.
    TButtonContent c;
    c.Button = {71, 19};
    c.Glyph = {16, 16};
    c.Caption = {37, 13};
    c.Spacing = 3;
    c.Margin = 4;
    c.PressOffset = offset;
    c.Layout = blGlyphLeft;
    c.Alignment = taLeftJustify;
    c.VerticalAlignment = taVerticalCenter;
    return c;
}

// The content is taken by value, so the shared box stays unchanged from row to row.
TButtonContent With(TButtonContent c, TLxButtonLayout layout, TAlignment across, TVerticalAlignment down) {
    c.Layout = layout;
    c.Alignment = across;
    c.VerticalAlignment = down;
    return c;
}

// The press offset, layout and alignments keep the defaults of TButtonContent; a test that depends
// on one sets it afterwards.
TButtonContent Sized(TSize button, TSize glyph, TSize caption) {
    TButtonContent c;
    c.Button = button;
    c.Glyph = glyph;
    c.Caption = caption;
    c.Spacing = 2;
    c.Margin = 3;
    return c;
}

TEST(ButtonLayout, PlacesGlyphAndCaptionForEveryLayoutAndAlignment) {
    const TButtonContent box = Sized({100, 60}, {10, 8}, {30, 12});  // S = 2, M = 3, O = 0
    const TButtonContent pressed2 = [] {
        TButtonContent c = Sized({100, 60}, {10, 8}, {30, 12});
        c.Margin = 4;
        c.PressOffset = 2;
        return c;
    }();
    // Right and bottom alignment count back from the far edge: the caption starts at 100 - 3 - 30
    // = 67 and the glyph before it at 67 - 2 - 10 = 55. An alignment outside the enumeration
    // leaves x at 0, without even the margin.
    const LayoutCase cases[] = {
        {"details", Details(0), {{4, 1}, {23, 3}}},
        {"details pressed", Details(1), {{5, 2}, {24, 4}}},
        // Side by side: E = (100 - 30 - 10 - 2) / 2 = 29.
        {"left/left/top", With(box, blGlyphLeft, taLeftJustify, taAlignTop), {{3, 3}, {15, 3}}},
        {"left/right/bottom", With(box, blGlyphLeft, taRightJustify, taAlignBottom), {{55, 49}, {67, 45}}},
        {"left/centre/centre", With(box, blGlyphLeft, taCenter, taVerticalCenter), {{29, 26}, {41, 24}}},
        {"right/left", With(box, blGlyphRight, taLeftJustify, taAlignTop), {{35, 3}, {3, 3}}},
        {"right/right", With(box, blGlyphRight, taRightJustify, taAlignTop), {{87, 3}, {55, 3}}},
        {"right/centre", With(box, blGlyphRight, taCenter, taAlignTop), {{61, 3}, {29, 3}}},
        // Stacked: F = (60 - 12 - 8 - 2) / 2 = 19.
        {"top/left/top", With(box, blGlyphTop, taLeftJustify, taAlignTop), {{3, 3}, {3, 13}}},
        {"top/right/bottom", With(box, blGlyphTop, taRightJustify, taAlignBottom), {{87, 35}, {67, 45}}},
        {"top/centre/centre", With(box, blGlyphTop, taCenter, taVerticalCenter), {{45, 19}, {35, 29}}},
        {"bottom/top", With(box, blGlyphBottom, taLeftJustify, taAlignTop), {{3, 17}, {3, 3}}},
        {"bottom/bottom", With(box, blGlyphBottom, taLeftJustify, taAlignBottom), {{3, 49}, {3, 35}}},
        {"bottom/centre", With(box, blGlyphBottom, taLeftJustify, taVerticalCenter), {{3, 33}, {3, 19}}},
        {"top pressed by 2", With(pressed2, blGlyphTop, taLeftJustify, taAlignTop), {{6, 6}, {6, 16}}},
        // No glyph: no spacing, so a left caption starts at the margin.
        {"caption only",
         With(Sized({100, 60}, {0, 0}, {30, 12}), blGlyphLeft, taLeftJustify, taAlignTop),
         {{3, 3}, {3, 3}}},
        // Empty caption: 0 x 0 and no spacing.
        {"glyph only",
         With(Sized({100, 60}, {10, 8}, {0, 0}), blGlyphLeft, taCenter, taVerticalCenter),
         {{45, 26}, {55, 30}}},
        {"alignment out of range", With(box, blGlyphLeft, static_cast<TAlignment>(7), taAlignTop), {{0, 3}, {0, 3}}},
    };
    for (const auto& c : cases) {
        const TButtonContentPlaces got = PlaceButtonContent(c.Content);
        EXPECT_EQ(got.Glyph, c.Expected.Glyph) << c.Name << " glyph (" << got.Glyph.X << ", " << got.Glyph.Y << ")";
        EXPECT_EQ(got.Caption, c.Expected.Caption)
            << c.Name << " caption (" << got.Caption.X << ", " << got.Caption.Y << ")";
    }
}

TEST(ButtonLayout, CentringTruncatesTowardsZero) {
    // A caption wider than the button: E = (20 - 31 - 0 - 0) / 2 = -5, not -6.
    TButtonContent c = Sized({20, 10}, {0, 0}, {31, 10});
    c.Alignment = taCenter;
    // Nothing clamps the result to the button: the caption starts 5 pixels left of it and ends 6
    // pixels past its right edge.
    EXPECT_EQ(PlaceButtonContent(c).Caption.X, -5);
}

}  // namespace
}  // namespace lx
