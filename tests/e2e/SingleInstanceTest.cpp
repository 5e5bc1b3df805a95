/*
 * Starts the program twice and checks that the second copy exits with code 0 while the first keeps
 * its window until closed.
 */
#include <gtest/gtest.h>

#include "tests/e2e/E2eSupport.h"

namespace lx::e2e {
namespace {

TEST(SingleInstance, SecondCopyEndsAtOnceUnseen) {
    RunningProgram first;
    ASSERT_TRUE(first.Process().Started());
    HWND window = first.WaitForWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(inspect::SaveWindowImage(window, ScreenshotPath(u"main-window.png")));

    // Started only once the first copy's window is visible, so the first is certainly already
    // running.
    RunningProgram second;
    ASSERT_TRUE(second.Process().Started());
    ASSERT_TRUE(second.Process().WaitForExit(15000));
    EXPECT_EQ(second.Process().ExitCode(), 0u);
    EXPECT_TRUE(inspect::TopLevelWindows(second.Process().Id()).empty());

    // The first copy is unaffected and ends normally when its window closes.
    EXPECT_TRUE(IsWindowVisible(window));
    inspect::Close(window);
    ASSERT_TRUE(first.Process().WaitForExit(15000));
    EXPECT_EQ(first.Process().ExitCode(), 0u);
}

}  // namespace
}  // namespace lx::e2e
