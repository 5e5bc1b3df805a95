#include <gtest/gtest.h>

#include <chrono>

#include "ImagingTestSupport.h"
#include "imaging/win/GPGraphics.h"
#include "rtl/MemoryStream.h"

namespace lx {
namespace {

class TChangeCounter : public TObject {
public:
    void Changed(TObject*) { ++count; }
    int count = 0;
};

std::unique_ptr<TGPGraphic> LoadedGif() {
    const std::vector<std::uint8_t> bytes = Fixture(u"ANIMATED_GIF");
    auto graphic = std::make_unique<TGPGraphic>();
    TCustomMemoryStream stream(bytes.data(), bytes.size());
    graphic->LoadFromStream(stream);
    return graphic;
}

// Serves the messages of this thread for the time given.
void PumpMessages(std::chrono::milliseconds time) {
    const auto end = std::chrono::steady_clock::now() + time;
    while (std::chrono::steady_clock::now() < end) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
        Sleep(5);
    }
}

TEST(GPImageAnimatorTest, TicksAdvanceByTheFrameDelays) {
    const auto graphic = LoadedGif();
    TGPImageAnimator animator;
    animator.Image = graphic->Image();
    animator.Animated = true;
    animator.FrameCount = 3;
    animator.Delays = {10, 5, 0};
    std::vector<int> frames;
    for (int tick = 0; tick < 8; ++tick) {
        animator.Tick();
        frames.push_back(animator.CurrentFrame);
    }
    // 10 hundredths are two ticks, 5 one tick, 0 changes at the next tick.
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 0, 0, 1, 2, 0}));
    EXPECT_TRUE(animator.FramePending);
    TGPImageAnimator still;
    still.Image = graphic->Image();
    still.Delays = {0};
    EXPECT_FALSE(still.Tick());
}

TEST(GPImageAnimatorTest, AnimatedGifAdvancesEveryHundredMillisecondsWhileAnimating) {
    const auto graphic = LoadedGif();
    ASSERT_TRUE(IsAnimatedImage(*graphic->Image()));
    EXPECT_FALSE(AnimatorThreadRunning());
    TChangeCounter changes;
    graphic->OnChange = TNotifyEvent::Of<&TChangeCounter::Changed>(&changes);
    graphic->SetAnimate(true);
    ASSERT_NE(graphic->ImageData()->FrameAnimator, nullptr);
    // Delays of 0 in the file count as 10 hundredths.
    EXPECT_EQ(graphic->ImageData()->FrameAnimator->Delays, (std::vector<int>{10, 10, 10}));
    EXPECT_TRUE(AnimatorThreadRunning());
    PumpMessages(std::chrono::milliseconds(1000));
    // About ten frame changes in a second; a busy machine may show fewer, never many more.
    EXPECT_GE(changes.count, 4);
    EXPECT_LE(changes.count, 12);

    graphic->SetAnimate(false);
    EXPECT_FALSE(AnimatorThreadRunning());
    EXPECT_EQ(graphic->ImageData()->FrameAnimator, nullptr);
    const int stopped = changes.count;
    PumpMessages(std::chrono::milliseconds(200));
    EXPECT_EQ(changes.count, stopped);
    // Back on the first frame: red.
    EXPECT_EQ(ImagePixel(*graphic->Image(), 0, 0) & 0xFFFFFF, 0xFF0000u);
}

TEST(GPImageAnimatorTest, StillImagesNeverStartTheWorker) {
    const std::vector<std::uint8_t> bytes = Fixture(u"ALPHA_PNG");
    TGPGraphic graphic;
    TCustomMemoryStream stream(bytes.data(), bytes.size());
    graphic.LoadFromStream(stream);
    graphic.SetAnimate(true);
    EXPECT_FALSE(AnimatorThreadRunning());
    EXPECT_EQ(graphic.ImageData()->FrameAnimator, nullptr);
}

// A graphic assigned from an animating one shares the image only: the source keeps its animator, its pending frame
// and its changes, also after the copy is gone.
TEST(GPImageAnimatorTest, SharingTheImageLeavesTheSourcesAnimationAlone) {
    const auto source = LoadedGif();
    TChangeCounter changes;
    source->OnChange = TNotifyEvent::Of<&TChangeCounter::Changed>(&changes);
    source->SetAnimate(true);
    TGPImageAnimator* animator = source->ImageData()->FrameAnimator;
    ASSERT_NE(animator, nullptr);
    {
        TGPGraphic copy;
        copy.Assign(source.get());
        EXPECT_EQ(copy.ImageData(), source->ImageData());
        EXPECT_EQ(source->ImageData()->FrameAnimator, animator);
        animator->FramePending = true;
        copy.Assign(source.get());
        EXPECT_TRUE(animator->FramePending);
    }
    EXPECT_EQ(source->ImageData()->FrameAnimator, animator);
    const int before = changes.count;
    PumpMessages(std::chrono::milliseconds(500));
    EXPECT_GT(changes.count, before);  // the source still changes frames
    source->SetAnimate(false);
    EXPECT_FALSE(AnimatorThreadRunning());
}

TEST(GPImageAnimatorTest, FreeingAnAnimatingGraphicStopsItsAnimation) {
    {
        const auto graphic = LoadedGif();
        graphic->SetAnimate(true);
        EXPECT_TRUE(AnimatorThreadRunning());
    }
    EXPECT_FALSE(AnimatorThreadRunning());
    PumpMessages(std::chrono::milliseconds(100));
}

}  // namespace
}  // namespace lx
