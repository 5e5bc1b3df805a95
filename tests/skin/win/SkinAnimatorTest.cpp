// The skin animators: frame strips and cross-fades stepped by hand (no worker: an animator that is not active is
// never registered, so every change is told at once), the fade's painting through captures and blends, and the
// process's one worker thread with its repaint message, its end when idle and its end at shutdown.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "rtl/win/GuiThread.h"
#include "skin/SkinItemState.h"
#include "skin/win/SkinAnimator.h"
#include "skin/win/SkinAnimatorThread.h"
#include "skin/win/SkinFadeAnimator.h"
#include "tests/support/win/MessagePump.h"
#include "tests/support/win/ProcessResources.h"
#include "ui/win/Bitmap.h"
#include "ui/win/Canvas.h"

namespace lx {
namespace {

// Every test leaves no worker behind, whatever it asserted.
class SkinAnimatorTest : public testing::Test {
protected:
    void TearDown() override {
        FreeSkinAnimatorThread();
        SetSkinAnimatorIdleTime(8000);
    }
};

// Records the frame index at every change it is told of.
struct FrameLog : TObject {
    std::vector<int> frames;
    void Changed(TSkinAnimator* animator) {
        frames.push_back(static_cast<TSkinFrameAnimator*>(animator)->FrameIndex());
    }
    TSkinAnimatorEvent Event() { return TSkinAnimatorEvent::Of<&FrameLog::Changed>(this); }
};

std::unique_ptr<TSkinItemState> StripState(int frameCount, int frameDelay) {
    auto state = std::make_unique<TSkinItemState>(nullptr);
    state->Animation().SetFrameCount(frameCount);
    state->Animation().SetFrameDelay(frameDelay);
    return state;
}

TEST_F(SkinAnimatorTest, AFrameStripStepsOnceItsDelayHasPassedAndWraps) {
    const struct {
        const char* name;
        int frameCount;
        int frameDelay;
        std::vector<std::uint32_t> ticks;
        std::vector<int> frames;  // the frame at every change told
    } cases[] = {
        {"3 frames of 100 ms", 3, 100, {1000, 1050, 1099, 1100, 1150, 1200, 1300, 1310}, {1, 2, 0, 1}},
        {"a delay below a pass: a frame per tick", 3, 10, {1000, 1050, 1100, 1150}, {1, 2, 0, 1}},
        {"one frame never runs", 1, 100, {1000, 2000}, {}},
        {"the tick count wrapping", 2, 100, {0xFFFFFFC0u, 0xFFFFFFF0u, 0x30u}, {1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FrameLog log;
        TSkinFrameAnimator animator(nullptr, false, log.Event());
        animator.Setup(StripState(c.frameCount, c.frameDelay).get());
        EXPECT_EQ(animator.Running(), c.frameCount > 1);
        for (std::uint32_t now : c.ticks) animator.Tick(now);
        EXPECT_EQ(log.frames, c.frames);
        EXPECT_FALSE(animator.Registered());
    }
}

TEST_F(SkinAnimatorTest, SetupWithoutAStateStopsAtTheFirstFrameAndANewStripKeepsTheFrame) {
    FrameLog log;
    TSkinFrameAnimator animator(nullptr, false, log.Event());
    animator.Setup(StripState(4, 10).get());
    animator.SetFrame(3);
    // A shorter strip keeps the index (painting shows frame 0 for it); the next step wraps to 0.
    animator.Setup(StripState(2, 10).get());
    EXPECT_EQ(animator.FrameIndex(), 3);
    animator.Tick(5000);
    EXPECT_EQ(animator.FrameIndex(), 0);
    animator.SetFrame(1);
    animator.Setup(nullptr);
    EXPECT_FALSE(animator.Running());
    EXPECT_EQ(animator.FrameIndex(), 0);
    EXPECT_EQ(animator.FrameCount(), 1);
    // Stopped, a change is not told.
    animator.SetFrame(0);
    EXPECT_EQ(log.frames, (std::vector<int>{3, 0, 1}));
}

// Counts the changes told.
struct ChangeCount : TObject {
    int count = 0;
    void Changed(TSkinAnimator*) { ++count; }
    TSkinAnimatorEvent Event() { return TSkinAnimatorEvent::Of<&ChangeCount::Changed>(this); }
};

TEST_F(SkinAnimatorTest, FadesRunTheirStepsAndAChangedKeyEndsThemAtOnce) {
    ChangeCount changes;
    TSkinFadeAnimator fade(nullptr, false, changes.Event());
    fade.Update(true, false, false, false);
    EXPECT_FALSE(fade.Running());

    // In: 4 steps, one per 15 ms, alphas 64..255; the last tick ends it without a change.
    fade.Update(true, true, false, false);
    ASSERT_TRUE(fade.Running());
    EXPECT_FALSE(fade.Reverse());
    std::vector<int> alphas{fade.Alpha()};
    std::uint32_t now = fade.LastTick();
    fade.Tick(now + 14);
    EXPECT_EQ(fade.Step(), 0);
    for (int i = 0; i < 3; ++i) {
        fade.Tick(now += 15);
        alphas.push_back(fade.Alpha());
    }
    EXPECT_EQ(alphas, (std::vector<int>{64, 128, 191, 255}));
    EXPECT_EQ(changes.count, 3);
    fade.Tick(now += 15);
    EXPECT_FALSE(fade.Running());
    EXPECT_EQ(changes.count, 3);

    // Hot again: nothing to do. Out: 10 steps from the hot look.
    fade.Update(true, true, false, false);
    EXPECT_FALSE(fade.Running());
    fade.Update(true, false, false, false);
    EXPECT_TRUE(fade.Reverse());
    EXPECT_EQ(fade.StepCount(), 10);
    EXPECT_EQ(fade.Alpha(), 26);

    // Quick hover: in, left on step 1, out again from the hot look over 10 steps.
    fade.Update(true, true, false, false);
    fade.Tick(fade.LastTick() + 15);
    EXPECT_EQ(fade.Step(), 1);
    fade.Update(true, false, false, false);
    EXPECT_TRUE(fade.Running());
    EXPECT_TRUE(fade.Reverse());
    EXPECT_EQ(fade.Step(), 0);
    EXPECT_EQ(fade.StepCount(), 10);

    // Pressed, enabled or the extra key changing ends the fade; the three-key form keeps the enabled key.
    const struct {
        const char* name;
        bool enabled, pressed, extra;
    } keys[] = {{"pressed", true, true, false}, {"disabled", false, false, false}, {"extra", true, false, true}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.name);
        fade.Update(true, false, false, false);
        fade.Update(true, true, false, false);
        fade.Update(true, false, false, false);
        ASSERT_TRUE(fade.Running());
        fade.Update(k.enabled, false, k.pressed, k.extra);
        EXPECT_FALSE(fade.Running());
        EXPECT_EQ(fade.Step(), 0);
    }
    fade.Update(true, false, false, false);
    fade.Update(false, false, false);
    fade.Update(true, false, false);
    EXPECT_TRUE(fade.Running());
    fade.Update(true, true, false);
    EXPECT_FALSE(fade.Running());
}

// The colour of the pixel in the middle of a 32-bit bitmap, as 0xRRGGBB.
std::uint32_t Middle(TBitmap& bitmap) {
    GdiFlush();
    return static_cast<const std::uint32_t*>(bitmap.ScanLine(bitmap.Height() / 2))[bitmap.Width() / 2] & 0xFFFFFF;
}

// Whether each channel lies within 3 of the expected one.
testing::AssertionResult Near(std::uint32_t actual, std::uint32_t expected) {
    for (int shift : {0, 8, 16}) {
        const int a = static_cast<int>(actual >> shift & 0xFF), e = static_cast<int>(expected >> shift & 0xFF);
        if (a - e > 3 || e - a > 3)
            return testing::AssertionFailure() << std::hex << "0x" << actual << " is not near 0x" << expected;
    }
    return testing::AssertionSuccess();
}

constexpr std::uint32_t kRed = 0xFF0000, kBlue = 0x0000FF;

// One paint of a control whose look is a solid colour, as a control paints with its fade animator: true when
// the control painted (the animator did not draw a blend itself).
bool PaintControl(TSkinFadeAnimator& fade, TBitmap& screen, const TRect& rect, std::uint32_t rgb) {
    if (!fade.BeginPaint(screen.Canvas(), rect)) return false;
    TCanvas& canvas = screen.Canvas();
    canvas.Brush().SetColor(static_cast<TColor>(RGB(rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF)));
    canvas.FillRect(rect);
    fade.EndPaint(true);
    return true;
}

TEST_F(SkinAnimatorTest, AFadePaintsItsStepsFromTheTwoCapturedLooks) {
    TBitmap screen;
    screen.SetPixelFormat(pf32bit);
    screen.SetSize(40, 30);
    const TRect rect(10, 5, 30, 25);
    const std::uint32_t corner = static_cast<const std::uint32_t*>(screen.ScanLine(0))[0];
    TSkinFadeAnimator fade(nullptr, false);
    fade.Update(true, false, false, false);

    // At rest every paint goes into the capture of the look and is shown as painted.
    EXPECT_TRUE(PaintControl(fade, screen, rect, kRed));
    EXPECT_TRUE(Near(Middle(screen), kRed));
    EXPECT_EQ(fade.BitmapNormal().Width(), 20);

    // Entering: the first paint captures the hot look and shows the first step (alpha 64) from the normal one.
    fade.Update(true, true, false, false);
    EXPECT_TRUE(PaintControl(fade, screen, rect, kBlue));
    EXPECT_TRUE(Near(Middle(screen), 0xBF0040));
    // Later steps are composed from the two pictures; the control does not paint.
    fade.Tick(fade.LastTick() + 15);
    EXPECT_FALSE(PaintControl(fade, screen, rect, 0x00FF00));
    EXPECT_TRUE(Near(Middle(screen), 0x7F0080));

    // Leaving on that step: the normal look is captured again and the fade runs back from the hot look.
    fade.Update(true, false, false, false);
    EXPECT_TRUE(PaintControl(fade, screen, rect, kRed));
    EXPECT_TRUE(Near(Middle(screen), 0x1A00E5));
    fade.Tick(fade.LastTick() + 15);
    EXPECT_FALSE(PaintControl(fade, screen, rect, 0x00FF00));
    EXPECT_TRUE(Near(Middle(screen), 0x3300CC));

    // A pressed key ends the fade: the next paint shows the new look directly.
    fade.Update(true, false, true, false);
    EXPECT_TRUE(PaintControl(fade, screen, rect, 0x00FF00));
    EXPECT_TRUE(Near(Middle(screen), 0x00FF00));

    // Outside the rectangle nothing was touched.
    EXPECT_EQ(static_cast<const std::uint32_t*>(screen.ScanLine(0))[0], corner);
}

TEST_F(SkinAnimatorTest, WithNoFadeEveryPaintGoesStraightToTheCanvas) {
    TBitmap screen;
    screen.SetPixelFormat(pf32bit);
    screen.SetSize(20, 20);
    TSkinFadeAnimator fade(nullptr, false);
    fade.SetNoFade(true);
    fade.Update(true, false, false, false);
    const HDC before = screen.Canvas().Handle();
    ASSERT_TRUE(fade.BeginPaint(screen.Canvas(), TRect(0, 0, 20, 20)));
    EXPECT_EQ(screen.Canvas().Handle(), before);
    EXPECT_EQ(fade.CaptureDC(), nullptr);
    fade.EndPaint(true);
    fade.Update(true, true, false, false);
    fade.Tick(fade.LastTick() + 15);
    EXPECT_TRUE(PaintControl(fade, screen, TRect(0, 0, 20, 20), kBlue));
    EXPECT_TRUE(Near(Middle(screen), kBlue));
}

// The worker, for real: animators made active register with it.

// Which animators were told at which GUI-thread message: a hook registered before the worker's counts the
// messages, so every change recorded carries the number of the message that brought it.
struct MessageLog : TObject {
    int messages = 0;
    std::map<int, std::multiset<const TSkinAnimator*>> told;
    void Changed(TSkinAnimator* animator) { told[messages].insert(animator); }
    TSkinAnimatorEvent Event() { return TSkinAnimatorEvent::Of<&MessageLog::Changed>(this); }
    int Told(const TSkinAnimator* animator) const {
        int count = 0;
        for (const auto& [message, animators] : told) count += static_cast<int>(animators.count(animator));
        return count;
    }
};

TEST_F(SkinAnimatorTest, TheWorkerOnlyRaisesFlagsAndItsChangesArriveTogetherInOneMessage) {
    MessageLog log;
    TGuiThreadHook counter([&log] { ++log.messages; });
    const auto strip = StripState(3, 10);
    std::vector<std::unique_ptr<TSkinFrameAnimator>> animators;
    for (int i = 0; i < 3; ++i) {
        animators.push_back(std::make_unique<TSkinFrameAnimator>(nullptr, true, log.Event()));
        animators.back()->Setup(strip.get());
        EXPECT_TRUE(animators.back()->Registered());
    }
    ASSERT_NE(AnimatorThread(), nullptr);
    EXPECT_EQ(AnimatorThread()->List().Count(), 3);

    // Several passes change all three (their delay is below a pass), yet nothing is told before the GUI thread
    // handles the message, and one message is on its way until then.
    Sleep(300);
    EXPECT_TRUE(log.told.empty());
    EXPECT_EQ(AnimatorThread()->PostedMessages(), 1);
    ASSERT_TRUE(test::PumpMessagesUntil([&] { return !log.told.empty(); }));
    ASSERT_EQ(log.told.size(), 1u);
    for (auto& animator : animators) EXPECT_EQ(log.told.begin()->second.count(animator.get()), 1u);

    EXPECT_TRUE(test::PumpMessagesUntil([&] { return log.Told(animators.back().get()) >= 4; }));
    for (auto& animator : animators) animator->SetActive(false);
    EXPECT_EQ(AnimatorThread()->List().Count(), 0);
    // At most one message per change of the last animator, however many changed with it.
    EXPECT_LE(AnimatorThread()->PostedMessages(), log.Told(animators.back().get()) + 1);
}

TEST_F(SkinAnimatorTest, AnIdleWorkerEndsAndTheNextAnimatorStartsANewOne) {
    SetSkinAnimatorIdleTime(100);
    MessageLog log;
    const auto strip = StripState(2, 10);
    TSkinFrameAnimator animator(nullptr, true, log.Event());
    animator.Setup(strip.get());
    ASSERT_NE(AnimatorThread(), nullptr);
    const std::uint64_t first = AnimatorThread()->Generation();
    EXPECT_TRUE(test::PumpMessagesUntil([&] { return log.Told(&animator) >= 2; }));

    // A stopped animator stays in the list and keeps the worker; taken out, the worker ends after its idle time.
    animator.Setup(nullptr);
    EXPECT_TRUE(animator.Registered());
    animator.SetActive(false);
    EXPECT_TRUE(test::PumpMessagesUntil([] { return AnimatorThread() == nullptr; }));

    const int told = log.Told(&animator);
    animator.SetActive(true);
    animator.Setup(strip.get());
    ASSERT_NE(AnimatorThread(), nullptr);
    EXPECT_NE(AnimatorThread()->Generation(), first);
    EXPECT_TRUE(test::PumpMessagesUntil([&] { return log.Told(&animator) >= told + 2; }));
}

// An animator whose tick takes a while, and which notices being ticked after it was destroyed.
struct Watch {
    std::atomic<int> ticks{0};
    std::atomic<bool> ticking{false};
    std::atomic<bool> destroyed{false};
    std::atomic<bool> tickedAfterDestruction{false};
};

class SlowAnimator : public TSkinAnimator {
public:
    explicit SlowAnimator(Watch& watch) : TSkinAnimator(nullptr, true), watch_(watch) {
        running_ = true;
        Register();
    }
    ~SlowAnimator() override {
        SetActive(false);
        watch_.destroyed = true;
    }
    void Tick(std::uint32_t) override {
        watch_.ticking = true;
        Sleep(20);
        if (watch_.destroyed) watch_.tickedAfterDestruction = true;
        ++watch_.ticks;
        watch_.ticking = false;
    }

private:
    Watch& watch_;
};

TEST_F(SkinAnimatorTest, AnAnimatorFreedWhileRegisteredLeavesTheWorkerFirst) {
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        Watch watch;
        auto animator = std::make_unique<SlowAnimator>(watch);
        ASSERT_TRUE(animator->Registered());
        // Freed in the middle of a pass that ticks it.
        ASSERT_TRUE(test::PumpMessagesUntil([&] { return watch.ticking.load(); }));
        animator.reset();
        EXPECT_EQ(AnimatorThread()->List().Count(), 0);
        const int ticks = watch.ticks;
        Sleep(120);
        EXPECT_EQ(watch.ticks, ticks);
        EXPECT_FALSE(watch.tickedAfterDestruction);
    }
}

TEST_F(SkinAnimatorTest, StoppingTheWorkerLeavesNoThreadHandleOrGdiObject) {
    // Once, so that what the system makes on first use (the GUI-thread window, caches) is counted before.
    auto work = [] {
        ChangeCount changes;
        const auto strip = StripState(3, 10);
        TSkinFrameAnimator frames(nullptr, true, changes.Event());
        frames.Setup(strip.get());
        TBitmap screen;
        screen.SetPixelFormat(pf32bit);
        screen.SetSize(20, 20);
        TSkinFadeAnimator fade(nullptr, true, changes.Event());
        fade.Update(true, false, false, false);
        PaintControl(fade, screen, TRect(0, 0, 20, 20), kRed);
        fade.Update(true, true, false, false);
        PaintControl(fade, screen, TRect(0, 0, 20, 20), kBlue);
        test::PumpMessagesUntil([&] { return changes.count >= 4; });
        PaintControl(fade, screen, TRect(0, 0, 20, 20), kBlue);
        EXPECT_NE(AnimatorThread(), nullptr);
        FreeSkinAnimatorThread();
    };
    work();
    const test::TProcessResources before = test::CountProcessResources();
    work();
    EXPECT_EQ(AnimatorThread(), nullptr);
    const test::TProcessResources after = test::CountProcessResources();
    EXPECT_EQ(after, before);
    // The counters see real objects here (Wine's own counters answer 0).
    EXPECT_GT(before.KernelHandles, 0);
    EXPECT_GT(before.GdiObjects, 0);
    EXPECT_GT(before.Threads, 0);
}

}  // namespace
}  // namespace lx
