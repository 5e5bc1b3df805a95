// The translators' switches: the program writes its forms as XML, says where, and ends without its dialog; the
// language export, given an Id and a name, is a language file that translates the dialog.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "foundation/Text.h"
#include "tests/e2e/E2eSupport.h"
#include "xml/XmlDocument.h"

namespace lx::e2e {
namespace {

std::string FileBytes(const std::u16string& path) {
    std::ifstream file(std::filesystem::path(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Runs the program with the switch, checks the message it shows instead of the dialog, and closes it with OK.
void RunExport(const ProgramFolder& folder, const std::u16string& switches, const std::u16string& file) {
    RunningProgram program(switches, folder.Exe());
    HWND box = program.WaitForWindow();
    ASSERT_NE(box, nullptr);
    const inspect::WindowInfo info = inspect::Describe(box);
    EXPECT_EQ(info.ClassName, u"#32770");
    EXPECT_EQ(info.Text, u"Information");
    EXPECT_NE(inspect::FindChild(box, u"Static", u"Make language resource file successfully complete.\r\n" + file),
              nullptr);
    // The message box is all the program shows: the dialog is never made.
    for (const inspect::WindowInfo& window : inspect::TopLevelWindows(program.Process().Id()))
        EXPECT_TRUE(window.Handle == box || !window.Visible) << Utf16ToUtf8(window.ClassName);
    inspect::SaveWindowImage(box, ScreenshotPath(u"export-message.png"));

    HWND ok = inspect::FindChild(box, u"Button", u"OK");
    ASSERT_NE(ok, nullptr);
    inspect::Click(ok);
    EXPECT_TRUE(program.Process().WaitForExit(15000));
    EXPECT_EQ(program.Process().ExitCode(), 0u);
}

TEST(LanguageResourceExport, SwitchesWriteTheFormsAndEndTheProgram) {
    const struct {
        const char16_t* Switches;
        const char16_t* File;
        const char16_t* Form;
    } cases[] = {
        {u"-MakeLangRes", u"MakeNewLang.dat", u"frmError"},
        {u"/makeformres", u"MakeForms.xml", u"TfrmError"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.Switches));
        ProgramFolder folder;
        RunExport(folder, c.Switches, c.File);
        const IXMLDocument document = XMLDocFromFile(folder.Path() + c.File);
        ASSERT_TRUE(document);
        const IXMLNode forms = document->DocumentElement()->ChildNodes()->FindNode(u"Forms");
        ASSERT_TRUE(forms);
        // The program's other RCDATA resources are no forms: the dialog is the only one.
        ASSERT_EQ(forms->ChildNodes()->Count(), 1);
        EXPECT_EQ(forms->ChildNodes()->Item(0)->NodeName(), c.Form);
        EXPECT_EQ(forms->ChildNodes()->Item(0)->GetAttribute(u"Caption"), u"Error");
    }
}

TEST(LanguageResourceExport, AFileThatCannotBeCreatedIsReportedAndEndsTheProgram) {
    ProgramFolder folder;
    RunningProgram program(u"-MakeLangRes:missing\\new.dat", folder.Exe());
    HWND box = program.WaitForWindow();
    ASSERT_NE(box, nullptr);
    const inspect::WindowInfo message = inspect::Describe(box);
    EXPECT_EQ(message.ClassName, u"#32770");
    bool named = false;
    for (const inspect::WindowInfo& child : message.Children)
        named = named || child.Text.find(u"Cannot create file \"" + folder.Path() + u"missing\\new.dat\"") == 0;
    EXPECT_TRUE(named) << Utf16ToUtf8(inspect::ToText(message));
    inspect::Click(inspect::FindChild(box, u"Button", u"OK"));
    EXPECT_TRUE(program.Process().WaitForExit(15000));
    EXPECT_EQ(program.Process().ExitCode(), 1u);
}

TEST(LanguageResourceExport, TheLanguageExportTranslatesTheDialog) {
    ProgramFolder folder;
    RunExport(folder, u"-MakeLangRes", u"MakeNewLang.dat");
    if (HasFatalFailure()) return;

    // As a translator would: the export unchanged but for its Id and name, and a copy with its texts changed.
    const auto saveLanguage = [&](const char16_t* id, const char16_t* caption, const char16_t* close) {
        const IXMLDocument document = XMLDocFromFile(folder.Path() + u"MakeNewLang.dat");
        ASSERT_TRUE(document);
        const IXMLNode root = document->DocumentElement();
        root->SetAttribute(u"Id", id);
        root->SetAttribute(u"name", id);
        const IXMLNode form = root->ChildNodes()->FindNode(u"Forms")->ChildNodes()->FindNode(u"frmError");
        ASSERT_TRUE(form);
        if (caption) form->SetAttribute(u"Caption", caption);
        if (close) form->ChildNodes()->FindNode(u"btnClose")->SetAttribute(u"Caption", close);
        SaveXMLDocToFile(*document, folder.Path() + u"Languages\\" + id + u".dat");
    };
    saveLanguage(u"EXPORT", nullptr, nullptr);
    saveLanguage(u"CHANGED", u"Fehlerbericht \u00FCbersetzt", u"Schlie\u00DFen");

    const struct {
        const char* Id;
        const char16_t* Caption;
        const char16_t* Close;
    } runs[] = {
        {"ENU", u"Error", u"Close"},
        {"EXPORT", u"Error", u"Close"},
        {"CHANGED", u"Fehlerbericht \u00FCbersetzt", u"Schlie\u00DFen"},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.Id);
        folder.WriteFile(u"Config.ini", std::string("[System]\r\nDefLanguage=") + run.Id + "\r\n");
        RunningProgram program({}, folder.Exe());
        HWND window = program.WaitForWindow();
        ASSERT_NE(window, nullptr);
        inspect::Settle(500);
        EXPECT_EQ(Utf16ToUtf8(inspect::Describe(window).Text), Utf16ToUtf8(run.Caption));
        EXPECT_NE(inspect::FindChild(window, {}, run.Close), nullptr);
        const std::u16string photo = std::u16string(u"dialog-export-").append(Utf8ToUtf16(run.Id)).append(u".png");
        EXPECT_TRUE(inspect::SaveWindowImage(window, ScreenshotPath(photo)));
        inspect::Close(window);
        EXPECT_TRUE(program.Process().WaitForExit(15000));
    }
    // The labels are drawn without windows of their own, so their texts show only in the photograph: unchanged, the
    // export gives the dialog exactly the English look.
    const std::string english = FileBytes(ScreenshotPath(u"dialog-export-ENU.png"));
    EXPECT_FALSE(english.empty());
    EXPECT_TRUE(FileBytes(ScreenshotPath(u"dialog-export-EXPORT.png")) == english) << "the photographs differ";
}

}  // namespace
}  // namespace lx::e2e
