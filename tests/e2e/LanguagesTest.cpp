// The dialog in each shipped language: the language named by DefLanguage translates the form's caption, and a
// photograph of each is kept for people to look at.

#include <gtest/gtest.h>

#include <string>

#include "foundation/Text.h"
#include "tests/e2e/E2eSupport.h"

namespace lx::e2e {
namespace {

std::u16string WindowText(HWND window) {
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    return reinterpret_cast<const char16_t*>(text);
}

TEST(Languages, EachShippedLanguageTranslatesTheDialog) {
    const struct {
        const char* Id;
        const char16_t* Caption;
    } languages[] = {
        {"ENU", u"Error"},
        {"DEU", u"Fehler"},
        {"FRA", u"Erreur"},
        {"ESN", u"Error"},
        {"RUS", u"\u041E\u0448\u0438\u0431\u043A\u0430"},
        {"CHS", u"\u9519\u8BEF"},
        {"JPN", u"\u30A8\u30E9\u30FC"},
    };
    for (const auto& language : languages) {
        SCOPED_TRACE(language.Id);
        ProgramFolder folder;
        folder.WriteFile(u"Config.ini", std::string("[System]\r\nDefLanguage=") + language.Id + "\r\n");
        RunningProgram program({}, folder.Exe());
        HWND window = program.WaitForWindow();
        ASSERT_NE(window, nullptr);
        inspect::Settle(500);
        EXPECT_EQ(Utf16ToUtf8(WindowText(window)), Utf16ToUtf8(language.Caption));
        inspect::SaveWindowImage(window, ScreenshotPath(u"dialog-" + Utf8ToUtf16(language.Id) + u".png"));
        inspect::Close(window);
        EXPECT_TRUE(program.Process().WaitForExit(15000));
    }
}

}  // namespace
}  // namespace lx::e2e
