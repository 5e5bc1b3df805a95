/*
 * Checks when TNCMetrics tells its listeners about a change and which values it ends up with. A
 * Recorder hooks both events of one metrics object and logs the caption height seen by each, so
 * one real change reads as a pair such as -24, 30.
 */
#include "controls/NCMetrics.h"

#include <gtest/gtest.h>

#include "rtl/Published.h"

#include <array>
#include <vector>

namespace lx {
namespace {

// Records the caption height each notification saw: negative before a change, positive after it.
class Recorder : public TObject {
    LX_CLASS(Recorder, TObject)
public:
    explicit Recorder(TNCMetrics& metrics) : metrics_(metrics) {
        // Both events are bound to this object's address, so the recorder must stay in place while
        // the metrics change.
        metrics.OnChanging = TNotifyEvent::Of<&Recorder::Changing>(this);
        metrics.OnChange = TNotifyEvent::Of<&Recorder::Changed>(this);
    }
    void Changing(TObject*) { Log.push_back(-metrics_.CaptionHeight()); }
    void Changed(TObject*) { Log.push_back(metrics_.CaptionHeight()); }

    std::vector<int> Log;

private:
    TNCMetrics& metrics_;
};
LX_PUBLISHED(Recorder) {
}

TEST(NCMetrics, SettersNotifyAroundRealChangesOnly) {
    TNCMetrics metrics;
    Recorder recorder(metrics);
    // A new object already holds 24, so this call changes nothing and logs nothing.
    metrics.SetCaptionHeight(24);
    EXPECT_TRUE(recorder.Log.empty());
    metrics.SetCaptionHeight(30);
    EXPECT_EQ(recorder.Log, (std::vector{-24, 30}));

    metrics.BeginUpdate();
    metrics.SetCaptionHeight(31);
    metrics.SetLeft(9);
    metrics.EndUpdate();
    // Ending the update does not deliver the held-back notifications later; the log still ends at
    // 30.
    EXPECT_EQ(recorder.Log, (std::vector{-24, 30}));
    EXPECT_EQ(metrics.Left(), 9);
}

TEST(NCMetrics, AssignAndResetCopyAllValuesWithOneNotification) {
    TNCMetrics source;
    source.SetCaptionHeight(30);
    source.SetTop(3);
    source.SetLeft(9);
    source.SetRight(9);
    source.SetBottom(5);

    TNCMetrics metrics;
    Recorder recorder(metrics);
    metrics.Assign(&source);
    // Five values differ from the defaults, yet there is one pair.
    EXPECT_EQ(recorder.Log, (std::vector{-24, 30}));
    EXPECT_EQ((std::array{metrics.Top(), metrics.Left(), metrics.Right(), metrics.Bottom()}), (std::array{3, 9, 9, 5}));

    metrics.Reset();
    EXPECT_EQ(recorder.Log, (std::vector{-24, 30, -30, 24}));
    EXPECT_EQ((std::array{metrics.Top(), metrics.Left(), metrics.Right(), metrics.Bottom()}), (std::array{4, 4, 4, 4}));
}

}  // namespace
}  // namespace lx
