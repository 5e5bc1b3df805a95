#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "foundation/Text.h"
#include "ui/AlignLayout.h"
#include "ui/ControlText.h"
#include "ui/ImageLayout.h"
#include "ui/Margins.h"
#include "ui/SizeConstraints.h"

namespace lx {

std::ostream& operator<<(std::ostream& os, const TRect& r) {
    return os << "(" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << ")";
}

namespace {

// Lays out the children; every child takes what it is offered unless a fixed size is given for it.
std::vector<TRect> Layout(const std::vector<TAlignedChild>& children, TRect client, std::ptrdiff_t leader = -1,
                          TRect* remaining = nullptr, const std::vector<TSize>& fixed = {}) {
    std::vector<TRect> placed(children.size());
    for (std::size_t i = 0; i < children.size(); ++i) placed[i] = children[i].Bounds;
    const TRect rest = AlignChildren(children, client, leader, [&](std::size_t i, const TRect& proposed) {
        TRect taken = proposed;
        if (i < fixed.size() && fixed[i].cx > 0) taken = Bounds(proposed.Left, proposed.Top, fixed[i].cx, fixed[i].cy);
        placed[i] = taken;
        return taken;
    });
    if (remaining) *remaining = rest;
    return placed;
}

TEST(AlignLayout, EdgesInOrderThenClient) {
    const TRect client = Rect(0, 0, 200, 100);
    const std::vector<TAlignedChild> children = {
        {alClient, Bounds(5, 5, 10, 10)}, {alLeft, Bounds(0, 0, 30, 10)},  {alTop, Bounds(0, 0, 10, 20)},
        {alBottom, Bounds(0, 0, 10, 15)}, {alRight, Bounds(0, 0, 40, 10)}, {alNone, Bounds(7, 8, 9, 10)},
        {alCustom, Bounds(1, 2, 3, 4)},
    };
    TRect rest;
    const auto placed = Layout(children, client, -1, &rest);
    EXPECT_EQ(placed[2], Rect(0, 0, 200, 20));     // top takes the whole width
    EXPECT_EQ(placed[3], Rect(0, 85, 200, 100));   // bottom too
    EXPECT_EQ(placed[1], Rect(0, 20, 30, 85));     // left between them
    EXPECT_EQ(placed[4], Rect(160, 20, 200, 85));  // right
    EXPECT_EQ(placed[0], Rect(30, 20, 160, 85));   // client gets the rest
    EXPECT_EQ(placed[5], Bounds(7, 8, 9, 10));     // free and custom children are left alone
    EXPECT_EQ(placed[6], Bounds(1, 2, 3, 4));
    EXPECT_EQ(rest, Rect(30, 20, 160, 85));
}

TEST(AlignLayout, SameEdgeOrderedByPositionAndLeaderWinsTies) {
    const TRect client = Rect(0, 0, 100, 100);
    // The second top child sits higher, so it comes first; the bottom children stack upwards from the edge.
    const std::vector<TAlignedChild> children = {
        {alTop, Bounds(0, 50, 10, 10)},
        {alTop, Bounds(0, 5, 10, 20)},
        {alBottom, Bounds(0, 60, 10, 10)},
        {alBottom, Bounds(0, 80, 10, 20)},
    };
    const auto placed = Layout(children, client);
    EXPECT_EQ(placed[1], Rect(0, 0, 100, 20));
    EXPECT_EQ(placed[0], Rect(0, 20, 100, 30));
    EXPECT_EQ(placed[3], Rect(0, 80, 100, 100));
    EXPECT_EQ(placed[2], Rect(0, 70, 100, 80));

    // Two top children at the same place: the one just moved (the leader) stays first.
    const std::vector<TAlignedChild> tie = {{alTop, Bounds(0, 0, 10, 10)}, {alTop, Bounds(0, 0, 10, 30)}};
    EXPECT_EQ(Layout(tie, client, -1)[0], Rect(0, 0, 100, 10));
    EXPECT_EQ(Layout(tie, client, 1)[1], Rect(0, 0, 100, 30));
    EXPECT_EQ(Layout(tie, client, 1)[0], Rect(0, 30, 100, 40));
}

TEST(AlignLayout, MarginsAndRefusedSizes) {
    const TRect client = Rect(0, 0, 100, 100);
    std::vector<TAlignedChild> children = {
        {alTop, Bounds(0, 0, 10, 20), Rect(3, 4, 5, 6), true},
        {alTop, Bounds(0, 0, 10, 20), Rect(3, 4, 5, 6), false},  // margins count only when asked for
        {alClient, Bounds(0, 0, 10, 10), Rect(2, 2, 2, 2), true},
    };
    const auto placed = Layout(children, client);
    EXPECT_EQ(placed[0], Rect(3, 4, 95, 24));
    EXPECT_EQ(placed[1], Rect(0, 30, 100, 50));
    EXPECT_EQ(placed[2], Rect(2, 52, 98, 98));

    // A child that keeps a smaller height (its constraints) leaves the rest to the next one.
    const std::vector<TAlignedChild> limited = {{alTop, Bounds(0, 0, 10, 40)}, {alClient, Bounds(0, 0, 1, 1)}};
    const auto taken = Layout(limited, client, -1, nullptr, {TSize{100, 25}});
    EXPECT_EQ(taken[0], Rect(0, 0, 100, 25));
    EXPECT_EQ(taken[1], Rect(0, 25, 100, 100));
}

TEST(AlignLayout, AnchorsKeepDistancesWhenTheParentGrows) {
    const TSize parent{300, 200};
    const TSize grown{400, 260};
    const TRect bounds = Bounds(200, 150, 62, 25);
    struct Case {
        TAnchors anchors;
        TRect expected;
    };
    const Case cases[] = {
        {{akLeft, akTop}, bounds},                                              // nothing to keep
        {{akRight, akBottom}, Bounds(300, 210, 62, 25)},                        // moves with the far edges
        {{akLeft, akTop, akRight, akBottom}, Bounds(200, 150, 162, 85)},        // stretches
        {{akLeft, akRight}, Bounds(200, MulDiv(162, 260, 200) - 12, 162, 25)},  // centre kept vertically
        {{}, Bounds(MulDiv(231, 400, 300) - 31, MulDiv(162, 260, 200) - 12, 62, 25)},
    };
    for (const Case& c : cases) {
        const TAnchorRules rules = MakeAnchorRules(c.anchors, bounds, parent);
        EXPECT_EQ(ApplyAnchors(c.anchors, rules, bounds, grown), c.expected) << "anchors " << c.anchors.Bits();
        // The parent's original size gives the original bounds back.
        EXPECT_EQ(ApplyAnchors(c.anchors, rules, ApplyAnchors(c.anchors, rules, bounds, grown), parent), bounds)
            << "anchors " << c.anchors.Bits();
    }
    // Rules recorded against a parent without size keep nothing.
    const TAnchors far = {akRight, akBottom};
    EXPECT_EQ(ApplyAnchors(far, MakeAnchorRules(far, bounds, TSize{0, 0}), bounds, grown), bounds);
}

TEST(SizeConstraints, LimitsApplyAndNeverContradict) {
    TSizeConstraints c;
    int changes = 0;
    struct Counter : TObject {
        int* count;
        void Changed(TObject*) { ++*count; }
    } counter;
    counter.count = &changes;
    c.OnChange = TNotifyEvent::Of<&Counter::Changed>(&counter);

    c.SetMaxWidth(290);
    int w = 400, h = 13;
    c.Constrain(w, h);
    EXPECT_EQ(w, 290);
    EXPECT_EQ(h, 13);
    c.SetMinHeight(20);
    c.Constrain(w, h);
    EXPECT_EQ(h, 20);
    EXPECT_EQ(changes, 2);
    c.SetMaxWidth(290);  // unchanged: no notification
    EXPECT_EQ(changes, 2);

    c.SetMinWidth(300);  // above the maximum: the maximum follows
    EXPECT_EQ(c.MaxWidth(), 300);
    c.SetMaxHeight(10);  // below the minimum: the minimum follows
    EXPECT_EQ(c.MinHeight(), 10);

    c.Scale(3, 2);
    EXPECT_EQ(c.MaxWidth(), 450);
    EXPECT_EQ(c.MinHeight(), 15);
}

TEST(Margins, DefaultsAndScaling) {
    TMargins m;
    EXPECT_EQ(m.Left(), 3);
    EXPECT_EQ(m.Bottom(), 3);
    m.Scale(144, 96);
    EXPECT_EQ(m.Top(), 5);  // 4.5 rounds away from zero
    TMargins copy;
    copy.Assign(&m);
    EXPECT_EQ(copy.Right(), 5);
}

TEST(ControlText, HotkeysAndHints) {
    struct Case {
        const char16_t* caption;
        char16_t hotkey;
        const char16_t* stripped;
    };
    const Case cases[] = {
        {u"&Close", u'C', u"Close"},
        {u"Save &as", u'a', u"Save as"},
        {u"Fish && &Chips", u'C', u"Fish & Chips"},
        {u"No accelerator", 0, u"No accelerator"},
        {u"Trailing &", 0, u"Trailing "},
        {u"&&", 0, u"&"},
        {u"", 0, u""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetHotkey(c.caption), c.hotkey) << Utf16ToUtf8(c.caption);
        EXPECT_EQ(StripHotkey(c.caption), c.stripped) << Utf16ToUtf8(c.caption);
    }
    EXPECT_EQ(GetShortHint(u"Open|Opens a file"), u"Open");
    EXPECT_EQ(GetLongHint(u"Open|Opens a file"), u"Opens a file");
    EXPECT_EQ(GetShortHint(u"Plain"), u"Plain");
    EXPECT_EQ(GetLongHint(u"Plain"), u"Plain");
}

TEST(ImageLayout, StretchProportionalCenter) {
    struct Case {
        TSize picture;
        bool stretch, proportional, center;
        TRect expected;
    };
    const TSize client{56, 56};
    const Case cases[] = {
        {{128, 128}, true, false, false, Rect(0, 0, 56, 56)},  // the dialog's error sign
        {{16, 16}, false, false, false, Rect(0, 0, 16, 16)},   // natural size
        {{16, 16}, false, false, true, Rect(20, 20, 36, 36)},  // centred
        {{112, 56}, true, true, true, Rect(0, 14, 56, 42)},    // wide: fits the width
        {{20, 80}, true, true, false, Rect(0, 0, 14, 56)},     // tall: fits the height
        {{112, 28}, false, true, false, Rect(0, 0, 56, 14)},   // too large: shrinks without stretch
        {{10, 20}, false, true, true, Rect(23, 18, 33, 38)},   // small: not enlarged without stretch
        {{0, 0}, true, true, false, Rect(0, 0, 56, 56)},       // empty picture
    };
    for (const Case& c : cases)
        EXPECT_EQ(ImageDestRect(c.picture, client, c.stretch, c.proportional, c.center), c.expected)
            << c.picture.cx << "x" << c.picture.cy;
}

}  // namespace
}  // namespace lx
