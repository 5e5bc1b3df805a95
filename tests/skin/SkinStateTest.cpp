// Choosing the state to draw for a control's condition, with its fallbacks, and what a state counts as empty.

#include <gtest/gtest.h>

#include <string>

#include "SkinTestSupport.h"
#include "skin/SkinItem.h"

namespace lx {
namespace {

using skintest::AddImageState;
using skintest::AddStates;

// Both markers are negative so that they cannot be mistaken for a state index, which starts at 0,
// and can stand beside the si constants in the expected column.
constexpr int kNone = -1;
constexpr int kDerived = -2;

// What GetState returned: a state's index, kDerived for the grey disabled copy, or kNone.
int Describe(const TSkinItemPart& part, const TSkinItemState* state) {
    // Null has to be ruled out first: with no grey copy made, a null state could equal a null
    // DisabledState() and be taken for kDerived.
    if (!state) return kNone;
    if (state == part.DisabledState()) return kDerived;
    for (int i = 0; i < part.StateCount(); ++i) {
        if (part.States(i) == state) return i;
    }
    return -100;  // a state the part does not know
}

// The cases fix the order in which a condition is settled: disabled first, then pressed, then hot,
// then extra. Only the winning condition is looked up, and if its state is missing the answer is
// the normal state, not the next condition's. So "xx" with both hot and pressed set gives normal
// although a hot state exists.
TEST(SkinStateLookup, ChoosesTheStateForTheConditionWithItsFallbacks) {
    struct Case {
        // A letter's place is the state's index, in the order normal, hot, pressed, disabled,
        // extra. "xxx" therefore has no disabled state, and "xxxe" has one that draws nothing.
        const char* layout;  // one letter per state: 'x' drawn, 'e' empty
        bool enabled, hot, pressed, extra;
        int expected;
    };
    const Case cases[] = {
        {"xx", true, false, false, false, siNormal},
        {"xx", true, true, false, false, siHot},
        {"xx", true, false, true, false, siNormal},  // no pressed state: normal
        {"xx", true, true, true, false, siNormal},   // pressed wins over hot, and is missing
        {"xxx", true, true, true, false, siPressed},
        {"xx", true, true, false, true, siHot},  // hot wins over extra
        {"xxxxx", true, false, false, true, siExtra},
        {"xxxx", true, false, false, true, siNormal},  // no extra state: normal
        {"xxxx", false, true, true, true, siDisabled},
        {"x", false, false, false, false, kDerived},     // no disabled state: the grey copy
        {"xxxe", false, false, false, false, kDerived},  // an empty disabled state: the grey copy
        {"xe", true, true, false, false, siHot},         // an empty hot state is returned: it draws nothing
        {"xxe", true, false, true, false, siPressed},    // likewise an empty pressed state
        {"e", true, false, false, false, siNormal},
        {"", true, false, false, false, kNone},
        {"", true, true, true, true, kNone},
        {"", false, false, false, false, kNone},  // no state to copy: no grey copy either
    };
    for (const Case& c : cases) {
        // A part keeps the grey copy it has made, so each case gets a new part and starts without
        // one.
        TSkinItemPart part(nullptr);
        AddStates(part, c.layout);
        const int got = Describe(part, part.GetState(c.enabled, c.hot, c.pressed, c.extra));
        EXPECT_EQ(got, c.expected) << "states \"" << c.layout << "\" enabled " << c.enabled << " hot " << c.hot
                                   << " pressed " << c.pressed << " extra " << c.extra;
    }
}

// The copy takes its look from the normal state but keeps a single frame, and the part holds on to
// it. Later lookups must return that same object, which is why the pointers are compared and not
// just the contents.
TEST(SkinStateLookup, TheGreyDisabledCopyIsMadeOnceFromTheNormalState) {
    TSkinItem item(nullptr, u"Button", nullptr);
    TSkinItemPart& part = item.AddPart();
    TSkinItemState& normal = AddImageState(part, Rect(0, 0, 20, 16));
    normal.SetColor(clRed);
    normal.SourceMargins().SetLeft(3);
    // Four frames here make the check below meaningful: the copy must report 1, so the frame count
    // was not taken over.
    normal.Animation().SetFrameCount(4);

    TSkinItemState* first = part.GetState(false, false, false, false);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, &normal);
    EXPECT_TRUE(first->IsDerived());
    EXPECT_FALSE(normal.IsDerived());
    EXPECT_EQ(first->SourceRect(), Rect(0, 0, 20, 16));
    EXPECT_EQ(first->Color(), clRed);
    EXPECT_EQ(first->SourceMargins().Left(), 3);
    EXPECT_EQ(first->Animation().FrameCount(), 1);
    EXPECT_EQ(first->Part(), &part);
    EXPECT_EQ(first->Item(), &item);
    EXPECT_EQ(part.StateCount(), 1);  // the copy is not one of the numbered states

    // Hot and pressed make no difference once the control is disabled, and asking through the item
    // leads to the same copy as asking the part.
    EXPECT_EQ(part.GetState(false, true, true, false), first);
    EXPECT_EQ(item.GetState(0, false, false, false), first);
    EXPECT_EQ(part.DisabledState(), first);
}

// An index outside the range, on either side, gives null instead of failing, and the size and
// colour of a part without states are zero and clNone. The second half fills the same part to show
// that the earlier empty answers were not remembered.
TEST(SkinStateLookup, PartsWithoutStatesGiveNothing) {
    TSkinItem item(nullptr, u"Empty", nullptr);
    TSkinItemPart& part = item.AddPart();
    EXPECT_EQ(part.StateCount(), 0);
    EXPECT_EQ(part.States(0), nullptr);
    EXPECT_EQ(part.States(-1), nullptr);
    EXPECT_EQ(part.StateSize(), TSize{});
    EXPECT_EQ(part.PartColor(), clNone);
    EXPECT_EQ(item.GetState(0, true, false, false), nullptr);
    // Disabled normally falls back to a grey copy, but with no normal state there is nothing to
    // make it from.
    EXPECT_EQ(item.GetState(0, false, false, false), nullptr);
    EXPECT_EQ(item.StateAt(0, 0), nullptr);
    EXPECT_FALSE(item.IsSkinned());
    EXPECT_TRUE(part.IsEmpty());

    TSkinItemState& normal = AddImageState(part, Rect(5, 5, 25, 21));
    normal.SetColor(clBlue);
    EXPECT_FALSE(part.IsEmpty());
    EXPECT_TRUE(item.IsSkinned());
    // The size is the extent of the source rectangle, wherever it lies: 25 - 5 = 20 wide and 21 -
    // 5 = 16 high.
    EXPECT_EQ(part.StateSize(), (TSize{20, 16}));
    EXPECT_EQ(part.PartColor(), clBlue);
    EXPECT_EQ(part.States(1), nullptr);
}

// The two lookups treat the part number differently. StateAt wants a number below the part count,
// while GetState finds a part by its id, so the third part, renumbered to 7, is reached by the
// second only.
TEST(SkinStateLookup, ItemLookupsAnswerNothingForMissingPartsAndStates) {
    TSkinItem item(nullptr, u"ScrollBar", nullptr);
    AddStates(item.AddPart(), "xx");  // part 0
    AddStates(item.AddPart(), "x");   // part 1
    item.AddPart().SetId(7);          // a part numbered beyond the part count
    AddStates(*item.PartById(7), "x");

    EXPECT_EQ(item.StateAt(0, 1), item.Parts(0)->States(1));
    EXPECT_EQ(item.StateAt(1, 0), item.Parts(1)->States(0));
    EXPECT_EQ(item.StateAt(1, 1), nullptr);
    EXPECT_EQ(item.StateAt(1, -1), nullptr);
    // StateAt takes only part numbers below the part count.
    EXPECT_EQ(item.StateAt(7, 0), nullptr);
    // Three parts were added, so 3 is the first number past the end.
    EXPECT_EQ(item.StateAt(3, 0), nullptr);
    EXPECT_EQ(item.GetState(7, true, false, false), item.PartById(7)->States(0));
    EXPECT_EQ(item.GetState(9, true, false, false), nullptr);
}

// What makes a state empty depends on its shape. An image needs a rectangle with some width and
// height, and its pen and brush do not count. The other shapes listed need a pen or a brush, and
// their rectangle does not count: a box over a 10 by 10 rectangle is still empty without either,
// while one with a zero rectangle and a white brush is not.
TEST(SkinStateLookup, EmptyStates) {
    struct Case {
        TSkinShapeType shape;
        TRect rect;
        TColor penColor;
        TPenStyle penStyle;
        TColor brushColor;
        bool empty;
    };
    const TRect someRect = Rect(0, 0, 10, 10);
    // The second case has a width of 10 - 10 = 0 and the third a height of -1; both count as no
    // area.
    const Case cases[] = {
        {sstImage, someRect, clNone, psSolid, clNone, false},
        {sstImage, Rect(10, 0, 10, 10), clNone, psSolid, clNone, true},
        {sstImage, Rect(0, 0, 10, -1), clRed, psSolid, clRed, true},  // an image state draws only its rectangle
        {sstBox, TRect{}, clNone, psSolid, clNone, true},             // a box with neither pen nor brush
        {sstBox, someRect, clNone, psSolid, clNone, true},
        {sstBox, TRect{}, clNone, psSolid, clWhite, false},
        {sstBox, TRect{}, clBlack, psSolid, clNone, false},
        {sstBox, TRect{}, clNone, psDash, clNone, false},  // a pen style counts as a set pen
        {sstEllipse, TRect{}, clNone, psSolid, clNone, true},
        {sstHorzLine, TRect{}, clGray, psSolid, clNone, false},
    };
    for (const Case& c : cases) {
        TSkinItemState state(nullptr);
        state.SetShapeType(c.shape);
        state.SetSourceRect(c.rect);
        state.Pen().SetColor(c.penColor);
        state.Pen().SetStyle(c.penStyle);
        state.Brush().SetColor(c.brushColor);
        EXPECT_EQ(state.IsEmpty(), c.empty)
            << "shape " << int(c.shape) << " pen " << c.penColor << "/" << int(c.penStyle) << " brush " << c.brushColor;
    }
}

TEST(SkinStateLookup, ADisabledBoxIsDrawnOnlyWithAPenOrABrush) {
    for (const TColor brush : {clNone, clSilver}) {
        TSkinItemPart part(nullptr);
        // Three states fill the indexes 0 to 2, so the box added next lands at index 3, the
        // disabled state.
        AddStates(part, "xxx");
        TSkinItemState& box = AddImageState(part, TRect{});
        box.SetShapeType(sstBox);
        box.Brush().SetColor(brush);
        TSkinItemState* chosen = part.GetState(false, false, false, false);
        ASSERT_NE(chosen, nullptr);
        // Without a brush the box is empty and the lookup passes it over for the grey copy of the
        // normal state; with clSilver the box itself is returned, despite its empty rectangle.
        if (brush == clNone) {
            EXPECT_TRUE(chosen->IsDerived());
        } else {
            EXPECT_EQ(chosen, &box);
        }
    }
}

// Every source value set here differs from what a new state would hold or is checked against the
// copy afterwards, so that a setting left out of Assign shows up. A look setting added to the
// state should be added here as well.
TEST(SkinStateAssign, CopiesTheLookButNotTheAnimationNorThePaintingCaches) {
    TSkinItemPart part(nullptr);
    TSkinItemState& source = AddImageState(part, Rect(0, 0, 30, 10));
    source.Animation().SetFrameCount(3);
    source.Animation().SetFrameDelay(100);
    source.Animation().SetVertical(true);
    source.SourceMargins().SetLeft(2);
    source.DestMargins().SetRight(4);
    source.Spaces().SetTop(1);
    source.Font().SetName(u"Verdana");
    source.Pen().SetColor(clMaroon);
    source.Brush().SetStyle(bsCross);
    source.Shadow().SetStyle(sssDouble);
    source.Frame().SetLeft(false);
    source.SetShapeType(sstRoundRect);
    source.SetColor(clTeal);
    // The derived mark travels with the look, so a state assigned from a derived one counts as
    // derived too.
    source.SetIsDerived(true);
    source.SetAlignment(2);
    source.SetRectChecked(true);
    source.SetAlphaPrepared(true);
    source.SetRegionData({1, 2, 3});

    TSkinItemPart other(nullptr);
    TSkinItemState copy(&other);
    // The copy starts with its caches filled, so the checks below prove that Assign clears them
    // and does not merely skip the source's. They were worked out for the look being replaced and
    // would no longer fit the new one.
    copy.SetRectChecked(true);
    copy.SetAlphaPrepared(true);
    copy.SetRegionData({9, 9});
    copy.Assign(&source);

    EXPECT_EQ(copy.SourceRect(), Rect(0, 0, 30, 10));
    EXPECT_EQ(copy.SourceMargins().Left(), 2);
    EXPECT_EQ(copy.DestMargins().Right(), 4);
    EXPECT_EQ(copy.Spaces().Top(), 1);
    EXPECT_EQ(copy.Font().Name(), u"Verdana");
    EXPECT_EQ(copy.Pen().Color(), clMaroon);
    EXPECT_EQ(copy.Brush().Style(), bsCross);
    EXPECT_EQ(copy.Shadow().Style(), sssDouble);
    EXPECT_FALSE(copy.Frame().Left());
    EXPECT_EQ(copy.ShapeType(), sstRoundRect);
    EXPECT_EQ(copy.Color(), clTeal);
    EXPECT_TRUE(copy.IsDerived());
    EXPECT_EQ(copy.Alignment(), 2);
    // Assign leaves the copy in its own part, although the source belongs to another.
    EXPECT_EQ(copy.Part(), &other);

    // One frame, a delay of 10 and a horizontal strip are what the copy had from the start, not
    // the source's 3, 100 and vertical. The animation also still points back to the copy as its
    // state.
    EXPECT_EQ(copy.Animation().FrameCount(), 1);
    EXPECT_EQ(copy.Animation().FrameDelay(), 10);
    EXPECT_FALSE(copy.Animation().Vertical());
    EXPECT_EQ(copy.Animation().State(), &copy);
    EXPECT_FALSE(copy.RectChecked());
    EXPECT_FALSE(copy.AlphaPrepared());
    EXPECT_TRUE(copy.RegionData().empty());

    // The animation has an Assign of its own that does carry the settings over, so a caller
    // wanting them copied must ask for that separately.
    TSkinAnimation strip(nullptr);
    strip.Assign(&source.Animation());
    EXPECT_EQ(strip.FrameCount(), 3);
    EXPECT_EQ(strip.FrameDelay(), 100);
    EXPECT_TRUE(strip.Vertical());
}

}  // namespace
}  // namespace lx
