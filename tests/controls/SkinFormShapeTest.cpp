#include "controls/SkinFormShape.h"

#include <gtest/gtest.h>

#include <array>

#include "rtl/Published.h"
#include "skin/SkinValues.h"

namespace lx {
namespace {

class ChangeCounter : public TObject {
    LX_CLASS(ChangeCounter, TObject)
public:
    void Changed(TObject*) { ++Count; }
    int Count = 0;
};
LX_PUBLISHED(ChangeCounter) {
}

TEST(SkinFormShape, SettersAnnounceChangesButAssignLeavesTheRegionToTheCaller) {
    TSkinFormShape shape;
    ChangeCounter counter;
    shape.OnChange = TNotifyEvent::Of<&ChangeCounter::Changed>(&counter);
    shape.SetShapeType(fstNormal);
    shape.SetShapeType(fstAuto);
    shape.SetValue1(6);
    EXPECT_EQ(counter.Count, 2);

    TSkinControlShape part;
    part.SetShapeType(fstRoundRect);
    part.SetWidth(8);
    part.SetHeight(10);
    shape.Assign(&part);
    EXPECT_EQ(counter.Count, 2);
    EXPECT_EQ(shape.ShapeType(), fstRoundRect);
    EXPECT_EQ(shape.Value1(), 8);
    EXPECT_EQ(shape.Value2(), 10);
}

TEST(ExtendFrame, AssignsFromBorderMarginsAndClearsWithOneAnnouncement) {
    TExtendFrame frame;
    ChangeCounter counter;
    frame.OnChange = TNotifyEvent::Of<&ChangeCounter::Changed>(&counter);

    TBorderMargins margins;
    margins.SetLeft(1);
    margins.SetTop(2);
    margins.SetRight(3);
    margins.SetBottom(-1);
    frame.Assign(&margins);
    EXPECT_EQ(counter.Count, 1);
    EXPECT_EQ((std::array{frame.Left(), frame.Top(), frame.Right(), frame.Bottom()}), (std::array{1, 2, 3, -1}));

    frame.Clear();
    EXPECT_EQ(counter.Count, 2);
    EXPECT_EQ((std::array{frame.Left(), frame.Top(), frame.Right(), frame.Bottom()}), (std::array{0, 0, 0, 0}));
}

}  // namespace
}  // namespace lx
