// The sample dialog as the user sees it, at 96 and at 144 dots per inch: started as a program of its own (the
// screen's dots per inch are Wine's LogPixels setting, read when a program starts), photographed into the build's
// screenshots folder, and checked for the sizes that follow the dots per inch.

#include <gtest/gtest.h>

#include <string>

#include "foundation/Text.h"
#include "foundation/win/Win32.h"
#include "tests/inspector/Inspect.h"
#include "tests/support/win/LogPixels.h"

namespace lx::test {
namespace {

SIZE ClientSize(HWND window) {
    RECT r{};
    GetClientRect(window, &r);
    return SIZE{r.right, r.bottom};
}

TEST(DialogScreenshot, SampleDialogAt96And144DotsPerInch) {
    const std::u16string exe = inspect::FromHostPath(LX_SAMPLE_DIALOG_EXE);
    for (const int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        TLogPixels logPixels(static_cast<DWORD>(dpi));
        inspect::Process process = inspect::Process::Start(exe, u"");
        ASSERT_TRUE(process.Started());
        HWND dialog = inspect::WaitForVisibleWindow(process.Id(), 15000);
        ASSERT_NE(dialog, nullptr);
        inspect::Settle(800);
        // The design (457 x 243 client pixels at 96 dots per inch) and its controls grow with the screen.
        const SIZE client = ClientSize(dialog);
        EXPECT_EQ(client.cx, MulDiv(457, dpi, 96));
        EXPECT_EQ(client.cy, MulDiv(243, dpi, 96));
        HWND close = inspect::FindChild(dialog, u"TButton", u"Close");
        ASSERT_NE(close, nullptr) << Utf16ToUtf8(inspect::ToText(inspect::Describe(dialog)));
        EXPECT_EQ(ClientSize(close).cx, MulDiv(352 + 75, dpi, 96) - MulDiv(352, dpi, 96));
        EXPECT_NE(inspect::FindChild(dialog, u"TPanel", u""), nullptr);
        EXPECT_NE(inspect::FindChild(dialog, u"TListBox", u""), nullptr);
        const std::u16string shot =
            inspect::FromHostPath(LX_SHOT_DIR) + u"\\sample-dialog-" + IntToStr(dpi) + u"dpi.png";
        EXPECT_TRUE(inspect::SaveWindowImage(dialog, shot));
        inspect::Close(dialog);
        EXPECT_TRUE(process.WaitForExit(10000));
        EXPECT_EQ(process.ExitCode(), 0u);
    }
}

}  // namespace
}  // namespace lx::test
