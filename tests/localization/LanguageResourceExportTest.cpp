/*
 * Runs the export of form resources to an XML language file against a fake system that supplies
 * the command line, the resource list and the message display. Forms are written as text here and
 * converted to the binary shape a resource holds. An export takes its mode and file name from a
 * switch, goes through the resource names, keeps those that hold forms and writes a file, which
 * the tests read back to compare element names. The last test edits such an export, loads it into
 * the language manager and translates a live form with it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "LanguageTestClasses.h"
#include "LanguageTestSupport.h"
#include "foundation/CommandLine.h"
#include "foundation/Text.h"
#include "localization/LanguageResourceExport.h"
#include "rtl/Errors.h"
#include "rtl/ExitProcs.h"
#include "rtl/MemoryStream.h"
#include "rtl/TextForm.h"
#include "xml/XmlDocument.h"

namespace lx::test {
namespace {

// The length is passed explicitly because the binary form may contain zero bytes, at which a plain
// C string would end.
std::string StoredForm(std::u16string_view text) {
    TMemoryStream stream;
    ObjectTextToBinary(text, stream);
    return std::string(reinterpret_cast<const char*>(stream.Memory()), static_cast<std::size_t>(stream.Size()));
}

// Built once on first use, so the reference stays valid for the whole run. The object name
// frmError and the class name TfrmError differ on purpose of the checks: the element name in an
// export tells which of the two modes wrote it.
const std::string& DialogForm() {
    static const std::string form = StoredForm(
        u"object frmError: TfrmError\n  Left = 439\n  Caption = 'Error'\n"
        u"  object btnClose: TButton\n    Caption = 'Close'\n  end\nend");
    return form;
}

// A command line, and RCDATA resources in enumeration order; records the messages it shows.
class FakeExportSystem final : public TResourceExportSystem {
public:
    // Both "-" and "/" introduce a switch, and names are compared with SameText, so "/makeformres"
    // is found when MakeFormRes is asked for.
    bool FindSwitch(std::u16string_view name, std::u16string& value) override {
        return FindCmdLineSwitchIn(commandLine, name, u"-/", true, value,
                                   [](std::u16string_view a, std::u16string_view b) { return SameText(a, b); });
    }
    // The names are filled in even when the enumeration is set to fail, so a caller has to go by
    // the return value and not by whether the list is empty.
    bool ResourceNames(std::vector<std::u16string>& names) override {
        names.clear();
        for (const auto& resource : resources) names.push_back(resource.first);
        return !enumerationFails;
    }
    std::unique_ptr<TStream> OpenResource(const std::u16string& name) override {
        for (const auto& [resourceName, bytes] : resources) {
            // TUNLOADABLE is listed by ResourceNames but skipped here, which imitates a resource
            // that is present and yet cannot be opened. The result is then null, as for an unknown
            // name.
            if (resourceName != name || name == u"TUNLOADABLE") continue;
            auto stream = std::make_unique<TMemoryStream>();
            stream->WriteBuffer(bytes.data(), bytes.size());
            // Writing leaves the position at the end; without the rewind a reader would find no
            // bytes.
            stream->SetPosition(0);
            return stream;
        }
        return nullptr;
    }
    void ShowInformation(const std::u16string& text, const std::u16string& caption) override {
        shown.emplace_back(text, caption);
    }

    std::u16string commandLine = u"ZrError.exe";
    std::vector<std::pair<std::u16string, std::string>> resources{{u"TFRMERROR", DialogForm()}};
    bool enumerationFails = false;
    // The message text comes first in the pair, its caption second.
    std::vector<std::pair<std::u16string, std::u16string>> shown;
};

// Runs the test with the temporary folder as the current folder, where relative output names go.
class CurrentFolder {
public:
    // The old folder is saved in the initializer, before the body changes it.
    explicit CurrentFolder(const std::u16string& folder) : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(std::filesystem::path(folder));
    }
    // Declare this object after the TempFolder it uses. It is then destroyed first, and the
    // process has left the folder before the folder is removed; Windows does not delete a folder
    // that is some process's current one.
    ~CurrentFolder() { std::filesystem::current_path(previous_); }

private:
    std::filesystem::path previous_;
};

// The names of the elements in the exported file's Forms section.
std::vector<std::u16string> ExportedForms(const std::u16string& file) {
    // The list is empty both for a file that gives no document and for one without a Forms
    // element, so a caller expecting names fails in either case.
    std::vector<std::u16string> names;
    const IXMLDocument document = XMLDocFromFile(file);
    if (!document) return names;
    const IXMLNode root = document->DocumentElement();
    EXPECT_EQ(root->NodeName(), u"LanguageResource");
    EXPECT_EQ(root->Attributes()->Count(), 0);
    const IXMLNode forms = root->ChildNodes()->FindNode(u"Forms");
    if (!forms) return names;
    const IXMLNodeList children = forms->ChildNodes();
    // Text nodes, such as the white space between elements, are passed over.
    for (int i = 0; i < children->Count(); ++i)
        if (children->Item(i)->NodeType() == ntElement) names.push_back(children->Item(i)->NodeName());
    return names;
}

// A word without "-" or "/" is no switch, and an empty name after the colon falls back to the
// default file. Text right after the switch is the file name with or without a colon:
// "-MakeLangResX" writes to X. With both switches given, MakeLangRes wins even when it comes
// second. MakeLangRes names the element after the object, MakeFormRes after the class.
TEST(LanguageResourceExport, SwitchesChooseTheModeAndTheFile) {
    const struct {
        std::u16string_view Parameters;
        std::u16string_view File;  // empty: no export
        std::u16string_view Form;
    } cases[] = {
        {u"", u"", u""},
        {u"Config.ini", u"", u""},
        {u"MakeLangRes", u"", u""},
        {u"-MakeLangRes", u"MakeNewLang.dat", u"frmError"},
        {u"/makeformres", u"MakeForms.xml", u"TfrmError"},
        {u"-MakeFormRes -MakeLangRes", u"MakeNewLang.dat", u"frmError"},
        {u"-MakeLangResX", u"X", u"frmError"},
        {u"-MakeLangRes:new.dat", u"new.dat", u"frmError"},
        {u"/MAKEFORMRES:", u"MakeForms.xml", u"TfrmError"},
        {u"Config.ini \"-MakeFormRes:with space.xml\"", u"with space.xml", u"TfrmError"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.Parameters));
        // A new folder for each case, so that the check for an empty folder cannot see a file from
        // an earlier case.
        TempFolder folder;
        CurrentFolder current(folder.Path());
        FakeExportSystem system;
        system.commandLine = std::u16string(u"ZrError.exe ").append(c.Parameters);
        // A value set beforehand shows that the export clears the name when it writes nothing.
        std::u16string written = u"stale";
        const bool exported = ExportLanguageResource(system, written);
        EXPECT_EQ(exported, !c.File.empty());
        EXPECT_EQ(written, c.File);
        if (!exported) {
            EXPECT_TRUE(std::filesystem::is_empty(std::filesystem::path(folder.Path())));
            continue;
        }
        EXPECT_EQ(ExportedForms(folder.Path() + u"/" + std::u16string(c.File)),
                  std::vector<std::u16string>{std::u16string(c.Form)});
    }
}

// A resource counts as a form when its name and its leading bytes both fit. "#101" and "tlower"
// hold the same bytes as TFRMERROR, so their refusal comes from the name; TSHORT and TNOFORM are
// refused for their bytes. TDAMAGED starts with the signature and passes this check, but its
// length byte announces five characters and two follow, so reading the form fails later, during
// the export.
TEST(LanguageResourceExport, OnlyStoredFormsAreExported) {
    const std::string tpf0 = "TPF0";
    const struct {
        std::u16string Name;
        std::string Bytes;
        bool IsForm;
    } resources[] = {
        {u"CHARTABLE", "\x01\x02\x03\x04", false},
        {u"DVCLAL", tpf0 + "xx", false},
        {u"PACKAGEINFO", "", false},
        {u"#101", DialogForm(), false},
        {u"tlower", DialogForm(), false},
        {u"TSHORT", "TPF", false},
        {u"TNOFORM", "XXXXXXXX", false},
        {u"TUNLOADABLE", DialogForm(), false},
        {u"TDAMAGED", tpf0 + "\x05TA", true},
        {u"TFRMERROR", DialogForm(), true},
        {u"TSECOND", StoredForm(u"object frmSecond: TfrmSecond\n  Caption = 'Second'\nend"), true},
    };
    FakeExportSystem system;
    system.commandLine = u"ZrError.exe -MakeLangRes";
    // The default TFRMERROR entry has to go, or the form would be listed twice.
    system.resources.clear();
    for (const auto& r : resources) {
        system.resources.emplace_back(r.Name, r.Bytes);
        // The resource must be in the list before the question is asked, since the check opens it
        // through the fake system.
        EXPECT_EQ(IsFormResource(system, r.Name), r.IsForm) << Utf16ToUtf8(r.Name);
    }

    TempFolder folder;
    CurrentFolder current(folder.Path());
    std::u16string written;
    // The name returned is relative, so reading the file back below relies on the current folder
    // still being the temporary one.
    ASSERT_TRUE(ExportLanguageResource(system, written));
    // The damaged form is left out; the others are written in the order of the resources.
    EXPECT_EQ(ExportedForms(written), (std::vector<std::u16string>{u"frmError", u"frmSecond"}));
}

// Adding the same resource twice leaves one element: TFRMERROR matches the existing TfrmError
// regardless of case, and the second form replaces the first. A resource that cannot be opened
// gives false and adds no element. With false as the last argument the element takes the class
// name and keeps properties such as Left.
TEST(LanguageResourceExport, AFormTakesThePlaceOfTheElementNamedLikeItsResource) {
    FakeExportSystem system;
    const IXMLDocument document = TXMLDocument::Create(u"LanguageResource");
    const IXMLNode root = document->DocumentElement();
    ASSERT_TRUE(AddFormResource(system, u"TFRMERROR", *root, false));
    ASSERT_TRUE(AddFormResource(system, u"TFRMERROR", *root, false));
    EXPECT_FALSE(AddFormResource(system, u"TMISSING", *root, false));
    const IXMLNode forms = root->ChildNodes()->FindNode(u"Forms");
    ASSERT_TRUE(forms);
    ASSERT_EQ(forms->ChildNodes()->Count(), 1);
    EXPECT_EQ(forms->ChildNodes()->Item(0)->NodeName(), u"TfrmError");
    EXPECT_EQ(forms->ChildNodes()->Item(0)->GetAttribute(u"Left"), u"439");
}

// The two failures are reported differently: a failed enumeration gives false and leaves no file
// behind, while a file that cannot be created raises an exception.
TEST(LanguageResourceExport, FailuresOfTheEnumerationAndOfTheFile) {
    TempFolder folder;
    CurrentFolder current(folder.Path());
    FakeExportSystem system;
    system.commandLine = u"ZrError.exe -MakeLangRes";
    system.enumerationFails = true;
    std::u16string written;
    EXPECT_FALSE(ExportLanguageResource(system, written));
    EXPECT_TRUE(written.empty());
    EXPECT_TRUE(std::filesystem::is_empty(std::filesystem::path(folder.Path())));

    // A folder that does not exist: the error reaches the caller, nothing is claimed as written.
    system.enumerationFails = false;
    system.commandLine = u"ZrError.exe \"-MakeLangRes:missing/new.dat\"";
    EXPECT_THROW(ExportLanguageResource(system, written), EFCreateError);
    EXPECT_TRUE(written.empty());
}

// Without a switch the check returns silently and the program goes on. With one it exports, shows
// a single message naming the file, and then ends the program through TProgramHalt, which the test
// catches in order to read the exit code.
TEST(LanguageResourceExport, TheCheckShowsTheFileAndEndsTheProgram) {
    TempFolder folder;
    CurrentFolder current(folder.Path());
    FakeExportSystem system;
    CheckLanguageResourceExport(system);
    EXPECT_TRUE(system.shown.empty());

    system.commandLine = u"ZrError.exe -MakeLangRes";
    try {
        CheckLanguageResourceExport(system);
        // Reached if the check returns instead of halting; the test then fails but still runs the
        // checks on the message.
        ADD_FAILURE() << "the program went on";
    } catch (const TProgramHalt& halt) {
        EXPECT_EQ(halt.ExitCode, 0);
    }
    ASSERT_EQ(system.shown.size(), 1u);
    EXPECT_EQ(system.shown[0].first, u"Make language resource file successfully complete.\r\nMakeNewLang.dat");
    EXPECT_EQ(system.shown[0].second, u"Information");
}

// What a translator does with the export: give it an Id and a name, change texts, and use it as a language file.
class LanguageResourceRoundTrip : public LanguageTest {};

TEST_F(LanguageResourceRoundTrip, TheLanguageExportTranslatesTheFormItDescribes) {
    FakeExportSystem system;
    // The export is given the ending .xml so that folder.Mask(), which stands for "*.dat", does
    // not match it. Only New.dat, saved below, is loaded, and the count of 1 holds.
    system.commandLine = std::u16string(u"ZrError.exe -MakeLangRes:").append(folder.Path()).append(u"/export.xml");
    system.resources = {{u"TTESTFORM", StoredForm(uR"(object frmTest: TTestForm
  Caption = 'Form caption'
  Left = 10
  object lblOne: TTestControl
    Caption = 'One'
    Hint = 'say "hi" & go'#13#10'on'
    Left = 20
  end
  object lstItems: TTestListBox
    Items.Strings = (
      'first'
      'second')
  end
  object grdValues: TTestGrid
    Columns = <
      item
        Title = 'Name'
        Width = 80
      end
      item [1]
        Title = 'Value'
      end>
  end
end)")}};
    std::u16string written;
    ASSERT_TRUE(ExportLanguageResource(system, written));
    const IXMLDocument document = XMLDocFromFile(written);
    ASSERT_TRUE(document);
    // SelectById finds the language by the Id set here.
    document->DocumentElement()->SetAttribute(u"Id", u"NEW");
    document->DocumentElement()->SetAttribute(u"name", u"New");
    ASSERT_TRUE(SaveXMLDocToFile(*document, folder.Path() + u"/New.dat"));
    ASSERT_EQ(Manager().LoadFromMask(folder.Mask()), 1);
    ASSERT_TRUE(Manager().SelectById(u"NEW"));

    // The names given below must equal the object names in the stored form, since they connect an
    // element to its component. The components are created with the form as owner, which frees
    // them.
    TTestForm form{nullptr};
    form.SetName(u"frmTest");
    auto* label = new TTestControl(&form);
    label->SetName(u"lblOne");
    auto* list = new TTestListBox(&form);
    list->SetName(u"lstItems");
    auto* grid = new TTestGrid(&form);
    grid->SetName(u"grdValues");
    // Two columns exist before the translation, one for each item of the stored form; the items
    // are matched by position.
    grid->Columns()->Add();
    grid->Columns()->Add();
    ASSERT_TRUE(Manager().Translate(form));

    EXPECT_EQ(form.Caption, u"Form caption");
    EXPECT_EQ(label->Caption, u"One");
    // The CR LF stored in the form comes back as a single line feed.
    EXPECT_EQ(label->Hint, u"say \"hi\" & go\non");
    // Only texts travel: positions and widths stay as the form has them.
    EXPECT_EQ(form.Left, 0);
    EXPECT_EQ(label->Left, 0);
    // 64 is the default of a new column; the stored form had 80.
    EXPECT_EQ(grid->Column(0).Width, 64);
    ASSERT_EQ(list->Items()->Count(), 2);
    EXPECT_EQ(list->Items()->Get(0), u"first");
    EXPECT_EQ(list->Items()->Get(1), u"second");
    EXPECT_EQ(grid->Column(0).Title, u"Name");
    EXPECT_EQ(grid->Column(1).Title, u"Value");
    EXPECT_TRUE(handledErrors.empty());
}

}  // namespace
}  // namespace lx::test
