// The dialog's design read from XML form files: "TfrmError.xfm" beside the program wins over the one in its
// "xforms" folder, which wins over the stored design; a file the reader refuses ends the program with its error.

#include <gtest/gtest.h>

#include <string>

#include "foundation/Text.h"
#include "rtl/win/ResourceStream.h"
#include "tests/e2e/E2eSupport.h"
#include "forms/FormToXml.h"

namespace lx::e2e {
namespace {

// Stored-data properties are attributes ("Glyph.Data") in a converted form but elements in a form file.
void MoveDataToElements(TXMLNode& element) {
    std::vector<std::pair<std::u16string, std::u16string>> data;
    for (const IXMLNode& attr : element.Attributes()->Items())
        if (attr->NodeName().ends_with(u".Data")) data.emplace_back(attr->NodeName(), attr->NodeValue());
    for (const auto& [name, value] : data) {
        element.Attributes()->RemoveNamedItem(name);
        IXMLNode object = element.AddChild(name.substr(0, name.size() - 5));
        object->SetAttribute(u"ClassName", u"TPicture");
        object->AddChild(u"Data")->SetText(value);
    }
    for (const IXMLNode& child : element.ChildNodes()->Items())
        if (child->NodeType() == ntElement) MoveDataToElements(*child);
}

// The program's own design of the dialog as a form file, with the caption and the position changed.
std::string DialogFormFile(const std::u16string& caption, int left, const std::u16string& extraAttribute = {}) {
    HMODULE program = LoadLibraryExW(W(ProgramPath()), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    EXPECT_NE(program, nullptr);
    IXMLDocument document;
    {
        TResourceStream stream(program, u"TFRMERROR", RT_RCDATA);
        document = ConvertFormResourceToXML(stream, false);
    }
    FreeLibrary(program);
    IXMLNode form = document->DocumentElement();
    MoveDataToElements(*form);
    form->SetAttribute(u"Caption", caption);
    form->SetAttribute(u"Left", IntToStr(left));
    if (!extraAttribute.empty()) form->SetAttribute(extraAttribute, u"1");
    return Utf16ToUtf8(u"<xform>" + form->XML() + u"</xform>");
}

TEST(XmlFormFile, TheFirstFolderWithAFormFileGivesTheDialogsDesign) {
    const struct {
        const char* name;
        bool besideProgram;
        bool inXforms;
        const char16_t* caption;
        int left;
    } cases[] = {
        {"stored design", false, false, u"Error", 439},
        {"xforms folder", false, true, u"From xforms", 120},
        {"beside the program first", true, true, u"Beside the program", 80},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without language files, which would translate the caption.
        ProgramFolder folder(ProgramFolder::Contents::ProgramOnly);
        if (c.inXforms) folder.WriteFile(u"xforms\\TfrmError.xfm", DialogFormFile(u"From xforms", 120));
        if (c.besideProgram) folder.WriteFile(u"TfrmError.xfm", DialogFormFile(u"Beside the program", 80));
        RunningProgram program({}, folder.Exe());
        HWND window = program.WaitForWindow();
        ASSERT_NE(window, nullptr);
        const inspect::WindowInfo dialog = inspect::Describe(window);
        EXPECT_EQ(dialog.Text, c.caption);
        EXPECT_EQ(dialog.WindowRect.left, c.left);
        // The whole dialog came from the file: its Close button and the glyph-carrying Details work as before.
        HWND close = inspect::FindChild(window, {}, u"Close");
        ASSERT_NE(close, nullptr);
        if (c.inXforms && !c.besideProgram) inspect::SaveWindowImage(window, ScreenshotPath(u"dialog-from-xform.png"));
        inspect::Click(close);
        EXPECT_TRUE(program.Process().WaitForExit(15000));
        EXPECT_EQ(program.Process().ExitCode(), 0u);
    }
}

TEST(XmlFormFile, AFormFileThatCannotBeReadIsReportedAndEndsTheProgram) {
    const struct {
        const char* name;
        std::string file;
        std::u16string message;  // the start of the reported text
    } cases[] = {
        {"unknown property", DialogFormFile(u"Error", 439, u"Foo"),
         u"Error reading frmError.Foo: Property Foo does not exist"},
        {"not well-formed", "<xform>\n  <TfrmError Name=\"frmError\">\n</xform>", u"Error in form file "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramFolder folder(ProgramFolder::Contents::WithSample);
        folder.WriteFile(u"xforms\\TfrmError.xfm", c.file);
        RunningProgram program({}, folder.Exe());
        HWND box = program.WaitForWindow();
        ASSERT_NE(box, nullptr);
        const inspect::WindowInfo message = inspect::Describe(box);
        EXPECT_EQ(message.ClassName, u"#32770");
        bool reported = false;
        for (const inspect::WindowInfo& child : message.Children)
            reported = reported || child.Text.starts_with(c.message);
        EXPECT_TRUE(reported) << Utf16ToUtf8(inspect::ToText(message));
        inspect::Click(inspect::FindChild(box, u"Button", u"OK"));
        EXPECT_TRUE(program.Process().WaitForExit(15000));
        EXPECT_EQ(program.Process().ExitCode(), 1u);
    }
}

}  // namespace
}  // namespace lx::e2e
