// The error dialog as a user meets it: Details opening and closing, the support link and the log folder link,
// photographed in both states.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "foundation/Text.h"
#include "tests/e2e/E2eSupport.h"
#include "tests/inspector/DebugOutputCapture.h"

namespace lx::e2e {
namespace {

// Client points of the dialog's design: the Details buttons, and the log link inside the open panel.
constexpr POINT kDetails{19 + 20, 95 + 9};

RECT ClientRectOf(HWND window, HWND child) {
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// The width of a text in the dialog's label font (Tahoma, 11 pixels high), as the program measures it.
int TextWidth(const wchar_t* text) {
    HDC dc = GetDC(nullptr);
    HFONT font = CreateFontW(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, 1 /* the default charset */, 0, 0, 0, 0, L"Tahoma");
    HGDIOBJ previous = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32W(dc, text, lstrlenW(text), &size);
    SelectObject(dc, previous);
    DeleteObject(font);
    ReleaseDC(nullptr, dc);
    return size.cx;
}

// The window's top-left corner on the screen.
std::pair<int, int> WindowOrigin(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return {r.left, r.top};
}

int WindowHeight(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return r.bottom - r.top;
}

TEST(ErrorDialog, DetailsOpenAndCloseBackToTheSameGeometry) {
    ProgramFolder folder;
    RunningProgram program({}, folder.Exe());
    HWND window = program.WaitForWindow();
    ASSERT_NE(window, nullptr);
    inspect::Settle(500);
    HWND close = inspect::FindChild(window, {}, u"Close");
    ASSERT_NE(close, nullptr);
    const int height = WindowHeight(window);
    EXPECT_EQ(WindowOrigin(window), std::make_pair(439, 274));  // where it was designed
    EXPECT_EQ(ClientRectOf(window, close).top, 145);
    inspect::SaveWindowImage(window, ScreenshotPath(u"dialog-details-closed.png"));

    inspect::ClickAt(window, kDetails);
    inspect::Settle(500);
    EXPECT_EQ(WindowHeight(window), height + 65);
    EXPECT_EQ(ClientRectOf(window, close).top, 210);
    inspect::SaveWindowImage(window, ScreenshotPath(u"dialog-details-open.png"));

    inspect::ClickAt(window, kDetails);
    inspect::Settle(500);
    EXPECT_EQ(WindowHeight(window), height);
    EXPECT_EQ(ClientRectOf(window, close).top, 145);

    inspect::Click(close);
    EXPECT_TRUE(program.Process().WaitForExit(15000));
    EXPECT_EQ(program.Process().ExitCode(), 0u);
}

// The dialog keeps its designed position, so a language file can move it like any other property.
TEST(ErrorDialog, ALanguageFileMovesTheDialog) {
    ProgramFolder folder;
    folder.WriteFile(u"Config.ini", "[System]\r\nDefLanguage=POS\r\n");
    folder.WriteFile(u"Languages\\Moved.dat",
                     "<LanguageResource Id=\"POS\" name=\"Moved\"><Forms><frmError Left=\"120\" Top=\"90\"/></Forms>"
                     "</LanguageResource>");
    RunningProgram program({}, folder.Exe());
    HWND window = program.WaitForWindow();
    ASSERT_NE(window, nullptr);
    inspect::Settle(300);
    EXPECT_EQ(WindowOrigin(window), std::make_pair(120, 90));
    inspect::Close(window);
    EXPECT_TRUE(program.Process().WaitForExit(15000));
}

// A language text of one 20 MB word: the dialog still paints and answers at once (the label measures and draws only
// what it shows).
TEST(ErrorDialog, AHugeLanguageTextLeavesTheDialogResponsive) {
    ProgramFolder folder;
    folder.WriteFile(u"Config.ini", "[System]\r\nDefLanguage=BIG\r\n");
    folder.WriteFile(u"Languages\\Big.dat", "<LanguageResource Id=\"BIG\" name=\"Big\"><Strings><sSorry>" +
                                                std::string(20'000'000, 'W') +
                                                "</sSorry></Strings></LanguageResource>");
    RunningProgram program({}, folder.Exe());
    HWND window = program.WaitForWindow();
    ASSERT_NE(window, nullptr);
    inspect::Settle(300);
    inspect::SaveWindowImage(window, ScreenshotPath(u"dialog-huge-text.png"));
    inspect::Close(window);
    EXPECT_TRUE(program.Process().WaitForExit(15000));
}

TEST(ErrorDialog, LinksOpenTheSupportPageAndTheLogFolder) {
    const struct {
        const char* Name;
        bool LogFolderExists;
    } cases[] = {{"log folder present", true}, {"log folder missing", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ProgramFolder folder;
        if (!c.LogFolderExists) folder.Remove(u"Log");
        folder.CopyIn(inspect::FromHostPath(LX_UTILITIES_RECORDING_DLL), u"ZrUtilities.dll");
        // Wine opens folders with the explorer it finds first on the search path, which starts in the program's
        // folder: a stand-in that does nothing keeps a real file manager from opening.
        folder.CopyIn(inspect::FromHostPath(LX_STAND_IN_EXE), u"explorer.exe");
        const std::u16string record = folder.Path() + u"record.txt";
        SetEnvironmentVariableW(L"ZR_UTILITIES_RECORD", W(record));

        inspect::DebugOutputCapture capture;
        ASSERT_TRUE(capture.Listening());
        RunningProgram program({}, folder.Exe());
        HWND window = program.WaitForWindow();
        SetEnvironmentVariableW(L"ZR_UTILITIES_RECORD", nullptr);
        ASSERT_NE(window, nullptr);
        inspect::Settle(500);
        inspect::ClickAt(window, kDetails);
        inspect::Settle(500);

        // The open panel is at (29, 124): ">>" follows "Technical Support:" and the log link "Error Log:", each
        // 5 pixels after its label.
        inspect::ClickAt(window, POINT{29 + 17 + TextWidth(L"Technical Support:") + 5 + 4, 124 + 15 + 6});
        inspect::ClickAt(window, POINT{29 + 16 + TextWidth(L"Error Log:") + 5 + 20, 124 + 40 + 6});
        const std::u16string opened = capture.WaitForLine(program.Process().Id(), u"ZrError: open folder", 20000);
        EXPECT_EQ(opened, u"ZrError: open folder \"" + folder.Path() + (c.LogFolderExists ? u"Log\\\"" : u"\""));

        inspect::Close(window);
        EXPECT_TRUE(program.Process().WaitForExit(15000));
        HANDLE file = CreateFileW(W(record), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        std::string text(4096, '\0');
        DWORD read = 0;
        ReadFile(file, text.data(), static_cast<DWORD>(text.size()), &read, nullptr);
        CloseHandle(file);
        text.resize(read);
        EXPECT_NE(text.find("ZrOpenURLW\t0\topen\thttps://support.example.com/"), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace lx::e2e
