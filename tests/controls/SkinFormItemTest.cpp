/*
 * Checks how a skin item's parts are carried over to a form. The frame part's margins, padding and
 * shape become the form's metrics, extended frame and window region, while later named parts set
 * the bounds of controls with the same names. The tests build items in memory and use
 * PlacedControl in place of real controls, so no window is needed. The last test covers the rule
 * that decides whether a form counts as fully skinned.
 */
#include "controls/SkinFormItem.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>

#include "ChangeCounter.h"
#include "skin/SkinItemState.h"
#include "ui/Font.h"

namespace lx {
namespace {

using test::ChangeCounter;

// A child control as the skin sees it; only its place matters here.
class PlacedControl : public ISkinnedControl {
public:
    // This starting rectangle also marks a control that was never placed: the tests compare
    // against it to show that a part was passed over.
    TRect bounds{0, 0, 10, 10};
    bool HasParent() const override { return true; }
    TSize ParentClientSize() const override { return {200, 100}; }
    TRect BoundsRect() const override { return bounds; }
    void SetBounds(int left, int top, int width, int height) override {
        // TRect holds edges, not a size, so left 100 with width 40 gives a right edge of 140.
        bounds = {left, top, left + width, top + height};
    }
    void SetAnchors(TAnchors) override {}
    void SetColor(TColor) override {}
    void Disable() override {}
    void Hide() override {}
    TFont& Font() override { return font; }
    TFont font;
};

// The order is left, top, right, bottom, for margins and padding alike. TFrameMetrics lists
// caption, top, left, right, bottom instead, so expected values cannot be copied across in the
// same order.
void SetMargins(TBorderMargins& m, std::array<int, 4> ltrb) {
    m.SetLeft(ltrb[0]);
    m.SetTop(ltrb[1]);
    m.SetRight(ltrb[2]);
    m.SetBottom(ltrb[3]);
}

TEST(SkinFormItem, MetricsFromTheFramePartsMargins) {
    struct Case {
        std::array<int, 4> margins;  // left, top, right, bottom
        int realTopFrame;
        TFrameMetrics expected;      // caption, top, left, right, bottom
    };
    // The top margin is split between the real top frame and the caption: 33 with a real frame of
    // 3 gives caption 30 and top 3. The other three margins pass through unchanged.
    const Case cases[] = {
        {{9, 33, 9, 5}, 3, {30, 3, 9, 9, 5}},
        {{4, 24, 6, 2}, 0, {24, 0, 4, 6, 2}},  // no real top frame: the whole margin is caption band
        {{0, 0, 0, 0}, 0, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        TBorderMargins margins;
        SetMargins(margins, c.margins);
        EXPECT_EQ(FrameMetricsFromMargins(margins, c.realTopFrame), c.expected) << c.margins[1];
    }
}

// The form starts with its own ellipse shape and an extended frame of 2 on each side, so the test
// can tell a replaced value from one left alone. All-zero padding keeps the designed 2s; padding
// with a non-zero side replaces all four values, zeros included, as {60, 0, 60, 0} shows.
TEST(SkinFormItem, TheFramePartDecidesShapeMetricsAndAnExtendedFrameOnlyWhenItHasPadding) {
    struct Case {
        const char* name;
        std::array<int, 4> padding;
        bool empty;  // the part has no content
        TKeepingSizeType keeping;
        std::array<int, 4> extendFrame;  // after applying, over a designed (2, 2, 2, 2)
    };
    const Case cases[] = {
        {"empty padding", {0, 0, 0, 0}, false, kstUndefine, {2, 2, 2, 2}},
        {"padding", {10, 10, 10, 10}, false, kstClient, {10, 10, 10, 10}},
        {"no content", {60, 0, 60, 0}, true, kstWindow, {60, 0, 60, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSkinItem item(nullptr, u"SkinForm", nullptr);
        TSkinItemPart& frame = item.AddPart();
        SetMargins(frame.Margins(), {9, 33, 9, 5});
        SetMargins(frame.Padding(), c.padding);
        frame.SetIsEmpty(c.empty);
        frame.SetKeepingSize(c.keeping);
        frame.Shape().SetShapeType(fstRoundRect);
        frame.Shape().SetWidth(12);
        frame.Shape().SetHeight(12);

        TSkinFormShape shape;
        shape.SetShapeType(fstEllipse);  // as designed: the skin replaces it
        TExtendFrame extend;
        extend.SetLeft(2), extend.SetTop(2), extend.SetRight(2), extend.SetBottom(2);
        TNCMetrics metrics;
        ChangeCounter changes;
        metrics.OnChange = TNotifyEvent::Of<&ChangeCounter::Changed>(&changes);

        // An undefined keeping size comes back as an empty optional, so the caller can tell that
        // the skin expresses no choice.
        const std::optional<TKeepingSizeType> keeping = ApplyFramePart(frame, 3, {&shape, &extend, &metrics});
        EXPECT_EQ(keeping.has_value(), c.keeping != kstUndefine);
        if (keeping) {
            EXPECT_EQ(*keeping, c.keeping);
        }
        // A part without content is not opaque, yet its shape, margins and padding are still
        // applied in full.
        EXPECT_EQ(frame.Opaque(), !c.empty);
        EXPECT_EQ(shape.ShapeType(), fstRoundRect);
        // The part's width and height of 12 arrive as Value1 and Value2, which become the corner
        // sizes of the rounded region.
        EXPECT_EQ(WindowRegionFor(shape.ShapeType(), shape.Value1(), shape.Value2(), {300, 200}),
                  (TWindowRegion{TWindowRegionKind::RoundRect, {0, 0, 301, 201}, 12, 12}));
        EXPECT_EQ((std::array<int, 4>{extend.Left(), extend.Top(), extend.Right(), extend.Bottom()}), c.extendFrame);
        EXPECT_EQ(metrics.Values(), (TFrameMetrics{30, 3, 9, 9, 5}));
        EXPECT_EQ(changes.Count, 0);  // set while locked against notifications
    }

    // A skin with fstNormal takes the region away again.
    TSkinItemPart plain(nullptr);
    TSkinFormShape shape;
    // The form starts out rounded so that an empty region afterwards can only come from the plain
    // part, whose shape type was never set.
    shape.SetShapeType(fstRoundRect);
    TExtendFrame extend;
    TNCMetrics metrics;
    ApplyFramePart(plain, 3, {&shape, &extend, &metrics});
    EXPECT_EQ(WindowRegionFor(shape.ShapeType(), shape.Value1(), shape.Value2(), {300, 200}), TWindowRegion{});

    // Without an item any more: no extended frame, the default metrics.
    extend.SetLeft(10);
    // Values other than the defaults are put in first; otherwise the check below would pass even
    // if clearing did nothing.
    metrics.SetValues({30, 3, 9, 9, 5});
    ClearFrameSettings({&shape, &extend, &metrics});
    EXPECT_EQ(extend.Left(), 0);
    EXPECT_EQ(metrics.Values(), TFrameMetrics{});
}

// A part places a control when its index is 7 or higher, it has a name and it has no states. Each
// part below breaks at most one of these conditions, so a failure points at the condition that was
// lost.
TEST(SkinFormItem, NamedPartsFromSevenOnWithoutStatesPlaceTheControlsOfTheirNames) {
    TSkinItem item(nullptr, u"frmError", nullptr);
    // Fills indexes 0 to 6, so the first part added by the lambda below gets index 7.
    for (int id = 0; id < 7; ++id) item.AddPart();
    item.Parts(3)->SetName(u"lblLow");  // a caption button part, never a control's
    auto named = [&](const char16_t* name, int x) -> TSkinItemPart& {
        TSkinItemPart& part = item.AddPart();
        part.SetName(name);
        part.Position().SetRelPos(0);
        part.Position().SetX(x);
        part.Position().SetY(5);
        part.Position().SetWidth(40);
        part.Position().SetHeight(20);
        return part;
    };
    named(u"btnClose", 100);                                            // 7
    named(u"lblState", 30).AddState(std::make_unique<TSkinItemState>(nullptr));  // 8: has a state
    item.AddPart();                                                     // 9: no name
    named(u"pnlNone", 60);                                              // 10: no such control
    named(u"lblSorry", 70);                                             // 11

    const std::vector<const TSkinItemPart*> parts = NamedControlParts(item);
    // This has to be an ASSERT: the lines below index the vector and must not run if it is
    // shorter.
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0]->Name(), u"btnClose");
    // The list is built from the item alone, so a name without a matching control still appears in
    // it. Only the lookup during placement finds that out.
    EXPECT_EQ(parts[1]->Name(), u"pnlNone");
    EXPECT_EQ(parts[2]->Name(), u"lblSorry");

    // The lookup hands out pointers into this map, which stay valid because map elements do not
    // move when others are added.
    std::map<std::u16string, PlacedControl> controls;
    for (const char16_t* name : {u"btnClose", u"lblSorry", u"lblState", u"lblLow"}) controls[name];
    // Uses find because operator[] would create a control for pnlNone. The null result must be
    // passed over without disturbing lblSorry, which comes after it.
    PlaceNamedControls(item, [&](const std::u16string& name) -> ISkinnedControl* {
        auto it = controls.find(name);
        return it == controls.end() ? nullptr : &it->second;
    });
    EXPECT_EQ(controls[u"btnClose"].bounds, (TRect{100, 5, 140, 25}));
    EXPECT_EQ(controls[u"lblSorry"].bounds, (TRect{70, 5, 110, 25}));
    EXPECT_EQ(controls[u"lblState"].bounds, (TRect{0, 0, 10, 10}));
    EXPECT_EQ(controls[u"lblLow"].bounds, (TRect{0, 0, 10, 10}));
}

// One condition is enough: the flag, a form without a border, or a -1 on a side of the extended
// frame. The cases try -1 on the left and on the bottom; a positive width such as 10 on all four
// sides does not count.
TEST(SkinFormItem, FullSkinByFlagBorderlessFormOrAWholeClientSide) {
    struct Case {
        bool flag;
        TFormBorderStyle border;
        std::array<int, 4> extend;  // left, top, right, bottom
        bool expected;
    };
    const Case cases[] = {
        {false, bsSingle, {0, 0, 0, 0}, false},     {false, bsSingle, {10, 10, 10, 10}, false},
        {true, bsSingle, {0, 0, 0, 0}, true},       {false, bsNone, {0, 0, 0, 0}, true},
        {false, bsSizeable, {-1, 0, 0, 0}, true},   {false, bsDialog, {0, 0, 0, -1}, true},
    };
    for (const Case& c : cases) {
        TExtendFrame extend;
        extend.SetLeft(c.extend[0]), extend.SetTop(c.extend[1]), extend.SetRight(c.extend[2]),
            extend.SetBottom(c.extend[3]);
        EXPECT_EQ(IsFullSkin(c.flag, c.border, extend), c.expected)
            << c.flag << " " << int(c.border) << " " << c.extend[0] << c.extend[3];
    }
}

}  // namespace
}  // namespace lx
