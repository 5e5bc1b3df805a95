// Skin geometry: where a position places a rectangle or a control, and the frames of an animation strip.

#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "SkinTestSupport.h"
#include "foundation/Exception.h"
#include "skin/SkinItemPart.h"
#include "skin/SkinItemPos.h"
#include "skin/SkinnedControl.h"

namespace lx {
namespace {

using skintest::AddImageState;

// The values of a position, which (being an object) cannot be copied into tables itself.
struct PosValues {
    TSkinRelPos relPos = kSkinRelPosNone;
    int x = 0, y = 0, x2 = 0, y2 = 0, width = 0, height = 0;
};

// Fills the position held by the caller and returns it.
const TSkinItemPos& Fill(TSkinItemPos&& pos, const PosValues& v) {
    pos.SetRelPos(v.relPos);
    pos.SetX(v.x);
    pos.SetY(v.y);
    pos.SetX2(v.x2);
    pos.SetY2(v.y2);
    pos.SetWidth(v.width);
    pos.SetHeight(v.height);
    return pos;
}

// A temporary position with those values, for one expression.
#define POS(...) Fill(TSkinItemPos(), PosValues{__VA_ARGS__})

TEST(SkinItemPos, CalcRectPlacesByEachRelPos) {
    // X 4, Y 2, X2 5, Y2 3, Width 10, Height 6 inside a parent that does not start at the origin.
    const TRect parent = Rect(10, 20, 110, 70);
    struct Case {
        TSkinRelPos relPos;
        TRect expected;
    };
    const Case cases[] = {
        {0, Rect(14, 22, 24, 28)},  {1, Rect(96, 22, 106, 28)}, {2, Rect(14, 62, 24, 68)},   {3, Rect(96, 62, 106, 68)},
        {4, Rect(14, 22, 24, 67)},  {5, Rect(14, 22, 105, 28)}, {6, Rect(96, 22, 106, 67)},  {7, Rect(14, 62, 105, 68)},
        {8, Rect(14, 22, 105, 67)}, {9, Rect(14, 22, 24, 28)},  {255, Rect(14, 22, 24, 28)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(POS(c.relPos, 4, 2, 5, 3, 10, 6).CalcRect(parent), c.expected) << "RelPos " << int(c.relPos);
    }
    // A caption button on the right edge of a 100 x 50 window.
    EXPECT_EQ(POS(6, 4, 2, 0, 3, 10, 0).CalcRect(Rect(0, 0, 100, 50)), Rect(86, 2, 96, 47));
    // Numbers at the limits saturate instead of overflowing.
    EXPECT_EQ(POS(1, INT_MAX, 0, 0, 0, INT_MAX, 0).CalcRect(Rect(0, 0, 100, 50)).Left, INT_MIN);
}

TEST(SkinItemPos, IsSetByAPlacementOrAnyDistance) {
    struct Case {
        PosValues pos;
        bool set;
    };
    const Case cases[] = {
        {PosValues{}, false},
        {PosValues{9, 0, 0, 0, 0, 0, 0}, false},
        {PosValues{255, 0, 0, 0, 0, 0, 0}, false},
        {PosValues{0, 0, 0, 0, 0, 0, 0}, true},
        {PosValues{8, 0, 0, 0, 0, 0, 0}, true},
        {PosValues{9, 0, 0, 0, 1, 0, 0}, true},
        {PosValues{9, 0, 0, 0, 0, -1, 0}, true},
    };
    EXPECT_FALSE(TSkinItemPos().IsSet());
    for (const Case& c : cases) {
        EXPECT_EQ(Fill(TSkinItemPos(), c.pos).IsSet(), c.set)
            << "RelPos " << int(c.pos.relPos) << " Y2 " << c.pos.y2 << " Width " << c.pos.width;
    }
}

TEST(SkinItemPos, AssignCopiesEveryValue) {
    TSkinItemPos scaled;
    scaled.SetScale(true);
    TSkinItemPos copy;
    copy.Assign(&scaled);
    EXPECT_TRUE(copy.Scale());
    copy.Assign(&POS(6, 1, 2, 3, 4, 5, 7));
    EXPECT_EQ(copy.RelPos(), 6);
    EXPECT_EQ(copy.CalcRect(Rect(0, 0, 100, 50)), Rect(94, 2, 99, 46));
    EXPECT_EQ(copy.X2(), 3);
    EXPECT_EQ(copy.Height(), 7);
    EXPECT_FALSE(copy.Scale());
    EXPECT_THROW(copy.Assign(nullptr), EConvertError);
}

// A control as the skin sees it, recording what the skin changes.
class FakeControl : public ISkinnedControl {
public:
    bool hasParent = true;
    TSize parentClient{200, 100};
    TRect bounds = Rect(1, 2, 31, 22);
    int setBoundsCalls = 0;
    std::optional<TAnchors> anchors;
    std::optional<TColor> color;
    bool disabled = false;
    bool hidden = false;
    TFont font;

    bool HasParent() const override { return hasParent; }
    TSize ParentClientSize() const override { return parentClient; }
    TRect BoundsRect() const override { return bounds; }
    void SetBounds(int left, int top, int width, int height) override {
        bounds = Bounds(left, top, width, height);
        ++setBoundsCalls;
    }
    void SetAnchors(TAnchors value) override { anchors = value; }
    void SetColor(TColor value) override { color = value; }
    void Disable() override { disabled = true; }
    void Hide() override { hidden = true; }
    TFont& Font() override { return font; }
};

TEST(SkinItemPos, ApplyToControlSetsAnchorsAndPlacesFromTheAnchoredEdges) {
    // X 4, Y 2, X2 5, Y2 3 and Width 10 (the height stays the control's 20) in a parent client of 200 x 100.
    struct Case {
        TSkinRelPos relPos;
        std::optional<TAnchors> anchors;
        TRect bounds;
    };
    const Case cases[] = {
        {0, TAnchors{akLeft, akTop}, Bounds(4, 2, 10, 20)},
        {1, TAnchors{akTop, akRight}, Bounds(186, 2, 10, 20)},
        {2, TAnchors{akLeft, akBottom}, Bounds(4, 78, 10, 20)},
        {3, TAnchors{akRight, akBottom}, Bounds(186, 78, 10, 20)},
        {4, TAnchors{akLeft, akTop, akBottom}, Bounds(4, 2, 10, 95)},
        {5, TAnchors{akLeft, akTop, akRight}, Bounds(4, 2, 191, 20)},
        {6, TAnchors{akTop, akRight, akBottom}, Bounds(186, 2, 10, 95)},
        {7, TAnchors{akLeft, akRight, akBottom}, Bounds(4, 78, 191, 20)},
        {8, TAnchors{akLeft, akTop, akRight, akBottom}, Bounds(4, 2, 191, 95)},
        {9, std::nullopt, Bounds(1, 2, 10, 20)},  // anchors and place kept, the size taken
        {200, std::nullopt, Bounds(1, 2, 10, 20)},
    };
    for (const Case& c : cases) {
        FakeControl control;
        POS(c.relPos, 4, 2, 5, 3, 10, 0).ApplyToControl(control);
        EXPECT_EQ(control.bounds, c.bounds) << "RelPos " << int(c.relPos);
        EXPECT_EQ(control.anchors.has_value(), c.anchors.has_value()) << "RelPos " << int(c.relPos);
        if (control.anchors && c.anchors) {
            EXPECT_EQ(control.anchors->Bits(), c.anchors->Bits()) << "RelPos " << int(c.relPos);
        }
        // The control lands where CalcRect puts it in the parent's client rectangle.
        if (c.relPos <= 8) {
            EXPECT_EQ(control.bounds, POS(c.relPos, 4, 2, 5, 3, 10, 20).CalcRect(Rect(0, 0, 200, 100)))
                << "RelPos " << int(c.relPos);
        }
    }
}

TEST(SkinItemPos, ApplyToControlWithoutParentOrPlacementOnlySizes) {
    FakeControl orphan;
    orphan.hasParent = false;
    POS(8, 4, 2, 5, 3, 0, 12).ApplyToControl(orphan);
    EXPECT_EQ(orphan.bounds, Bounds(1, 2, 30, 12));
    EXPECT_FALSE(orphan.anchors.has_value());

    FakeControl untouched;
    TSkinItemPos().ApplyToControl(untouched);
    EXPECT_EQ(untouched.setBoundsCalls, 0);
    untouched.hasParent = false;
    POS(3, 4, 2, 5, 3, 0, 0).ApplyToControl(untouched);
    EXPECT_EQ(untouched.setBoundsCalls, 0);
    EXPECT_EQ(untouched.bounds, Rect(1, 2, 31, 22));
}

TEST(SkinItemPart, ApplyToControlOnlyEverDisablesHidesAndOverrides) {
    struct Case {
        bool enabled, visible;
        TColor color;
    };
    for (const Case& c : {Case{true, true, clNone}, Case{false, false, clYellow}, Case{true, false, clNavy}}) {
        TSkinItemPart part(nullptr);
        part.SetEnabled(c.enabled);
        part.SetVisible(c.visible);
        part.Position().SetRelPos(3);
        part.Position().SetX(10);
        part.Position().SetY(10);
        part.Font().SetName(u"Arial");
        part.Font().SetColor(clGreen);
        AddImageState(part, Rect(0, 0, 4, 4)).SetColor(c.color);

        FakeControl control;
        part.ApplyToControl(&control);
        EXPECT_EQ(control.bounds, Bounds(160, 70, 30, 20));
        EXPECT_EQ(control.disabled, !c.enabled);
        EXPECT_EQ(control.hidden, !c.visible);
        EXPECT_EQ(control.color.has_value(), c.color != clNone);
        if (control.color) {
            EXPECT_EQ(*control.color, c.color);
        }
        EXPECT_EQ(control.font.Name(), u"Arial");
        EXPECT_EQ(control.font.Color(), clGreen);
        EXPECT_EQ(control.font.Size(), 8);  // a size the skin does not give stays
    }
    TSkinItemPart part(nullptr);
    part.ApplyToControl(nullptr);  // nothing to configure
}

TEST(SkinAnimation, FrameRectMovesAlongTheStrip) {
    struct Case {
        int frameCount;
        bool vertical;
        int index;
        TRect expected;
    };
    const TRect base = Rect(0, 0, 10, 8);
    const Case cases[] = {
        {3, false, 2, Rect(20, 0, 30, 8)},
        {3, true, 2, Rect(0, 16, 10, 24)},
        {3, false, 0, base},
        {3, false, 3, base},
        {3, true, -1, base},
        {1, false, 0, base},
        {1, true, 1, base},
        {0, false, 0, base},
        {-5, false, 2, base},
    };
    for (const Case& c : cases) {
        TSkinAnimation animation(nullptr);
        animation.SetFrameCount(c.frameCount);
        animation.SetVertical(c.vertical);
        EXPECT_EQ(animation.FrameRect(c.index, base), c.expected)
            << "count " << c.frameCount << (c.vertical ? " vertical" : " horizontal") << " index " << c.index;
    }
    // A strip offset from the image's origin keeps its offset; huge strips stop at the edge of the coordinates.
    TSkinAnimation animation(nullptr);
    animation.SetFrameCount(INT_MAX);
    EXPECT_EQ(animation.FrameRect(1, Rect(5, 3, 15, 11)), Rect(15, 3, 25, 11));
    EXPECT_EQ(animation.FrameRect(INT_MAX - 1, Rect(0, 0, 1000, 8)).Right, INT_MAX);
}

}  // namespace
}  // namespace lx
