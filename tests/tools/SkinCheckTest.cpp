// The skin checker: each broken fixture (tests/tools/skins) gives exactly its findings, each placed at its file,
// line and column; the program prints them and ends with status 1; every shipped skin checks clean.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/wait.h>
#endif

#include "foundation/Text.h"
#include "skin/SkinFolders.h"
#include "tools/skincheck/SkinChecker.h"
#include "tools/skincheck/XmlPositions.h"

#ifdef _WIN32
#include "imaging/win/GdiPlusStartup.h"
#include "tests/inspector/Inspect.h"
#endif

namespace lx::skincheck {
namespace {

// A folder of the repository as the program under test names it.
std::u16string HostFolder(const std::string& path) {
#ifdef _WIN32
    // The tests run as a Windows program here, so the host's path is converted before the checker
    // opens it.
    return inspect::FromHostPath(path);
#else
    return Utf8ToUtf16(path);
#endif
}

// The findings for a folder, each as "file:line:column: message" with the folder left out of every path.
std::vector<std::string> Findings(const std::u16string& folder, const TSkinChecker& checker = TSkinChecker()) {
    // The prefix must be in the same native form as the paths in the findings, or the search below
    // would not match.
    const std::u16string prefix = SkinNativePath(folder);
    std::vector<std::string> lines;
    for (const TSkinFinding& finding : checker.Check(folder)) {
        std::u16string line = FormatFinding(finding);
        // The extra character is the separator after the folder. The search repeats because a
        // message can cite a second file, as "is defined already at Controls.xml:2:3" does. Each
        // pass shortens the line, so the loop ends.
        for (std::size_t at; (at = line.find(prefix)) != std::u16string::npos;) line.erase(at, prefix.size() + 1);
        lines.push_back(Utf16ToUtf8(line));
    }
    return lines;
}

class SkinCheckTest : public ::testing::Test {
protected:
#ifdef _WIN32
    static void SetUpTestSuite() {
        // Decoding images needs GDI+, so it is started once before the suite's first test and shut
        // down after the last.
        InitGdiPlus();
    }
    static void TearDownTestSuite() {
        FinalizeGdiPlus();
    }
#endif
};

// Whole lists are compared, so a missing, additional or reordered finding fails the test, as does
// any change to a message's wording. When a message or a fixture changes, the expected text here
// has to follow.
TEST_F(SkinCheckTest, EachBrokenFixtureGivesItsFindingsInPlace) {
    struct Case {
        const char* folder;
        std::vector<std::string> expected;
    };
    // Columns count from 1 and point at the attribute when a finding concerns one, otherwise at
    // the element. In frmError.xml the Graphic starts at column 5 and its attribute at 14, after
    // the nine characters of "<Graphic ". A file that is absent has no line or column. A circle of
    // InheritFrom is reported once for each item in it, starting from that item.
    const Case cases[] = {
        {"xml-error",
         {"Controls.xml:4:9: not well-formed XML: End tag Item does not match the start tag Part; the engine skips "
          "this file"}},
        {"names-and-values",
         {"Controls.xml:2:23: unknown attribute PartIdStrat on <Item>, ignored (did you mean PartIdStart?)",
          "Controls.xml:3:11: Stretch=\"yes\" on <Part> is not read: expected none, False, stretch, True, center, "
          "tile, HCenterTile or VCenterTile; the default fill is used",
          "Controls.xml:3:25: Visible=\"maybe\" on <Part> is not read: expected True, False or a number; the default "
          "is used",
          "Controls.xml:5:7: <Font> ignored: only the first Font of a Part is read",
          "Controls.xml:6:7: unknown element <Stat> in <Part>, ignored (did you mean <State>?)",
          "Controls.xml:7:22: Width=\"x2\" on <State> is not read: expected an integer, decimal or hexadecimal after "
          "\"$\"; the default is used",
          "Controls.xml:8:47: <Margins> ignored: a State reads two Margins: the source margins, then the destination "
          "margins",
          "Controls.xml:9:9: <Alignment> text \"centre\" is not read: expected 0 left, 1 right or 2 centre; left is "
          "used"}},
        {"web-colour",
         {"Controls.xml:5:15: colour \"#FF8000\" is neither a colour name nor an integer: the engine drops this whole "
          "file (a web colour #RRGGBB is written $BBGGRR here: $0080FF)"}},
        {"images",
         {
             "Controls.xml:6:7: rectangle (2, 0, 5, 3) reaches outside image \"frame.png\" (4 x 3): the state draws "
             "nothing",
             "Controls.xml:7:7: animation frame 3 of 3 (4, 0, 6, 3) reaches outside image \"frame.png\" (4 x 3)",
             "Controls.xml:9:20: image \"missing.png\" not found (looked for missing.png)",
             "Controls.xml:10:20: image \"damaged.png\" is damaged: its headers are cut short or do not add up",
             "Controls.xml:11:20: image \"huge.png\" is over the image limits (16384 pixels a side, 16 Mi pixels, 128 "
             "MiB): the engine refuses it",
             "Controls.xml:12:20: image \"glyph\" is read as a Windows bitmap (its name has no extension or its Type "
             "is bmp) but holds a PNG image; give Type=\"png\"",
#ifdef _WIN32
             // Its headers are fine: only decoding finds the damage, and only Windows has the decoder.
             "Controls.xml:13:20: image \"corrupt.png\" cannot be decoded",
#endif
             "Controls.xml:14:5: rectangle (3, 2, 5, 4) reaches outside image \"frame.png\" (4 x 3): the slice draws "
             "nothing",
             "Controls.xml:17:11: the state has an image rectangle but no image is named for it (a Graphic of its "
             "Part, Item or file)",
         }},
        {"items",
         {"Controls.xml:2:3: item \"SkinForm\" has no part 6 (close button) with a state",
          "Controls.xml:5:5: part 2 (system-menu icon) has no Position: the form hides this button (give it a "
          "Position, or Visible=\"False\" to hide it on purpose)",
          "Controls.xml:10:3: item \"SizeGrid\" has no part 1 (sizing glyph) with a state",
          "Controls.xml:11:18: InheritFrom goes round in a circle: A -> B -> A",
          "Controls.xml:12:18: InheritFrom goes round in a circle: B -> A -> B",
          "Controls.xml:13:23: InheritFrom names \"Nobody\", which no file of this skin defines",
          "frmError.xml:3:5: this Graphic is replaced by that of \"SkinForm\" (none) when the item inherits from it; "
          "name the image on the parts instead",
          "frmError.xml:3:14: image \"dialog.png\" not found (looked for dialog.png)",
          "frmError.xml:5:5: part 9 names the control \"btnClose\" but has states: a form places its controls only "
          "by parts without states",
          "frmError.xml:7:3: item \"SkinForm\" is defined already at Controls.xml:2:3: the first one read wins and "
          "this one is skipped",
          "frmLate.xml:2:3: item \"frmLate\" has no part 6 (close button) with a state",
          "frmLate.xml:3:5: part 7 comes first in item \"frmLate\" and has no state: a form never takes this item (it "
          "falls back to SkinForm, and the item's parts are not used); list an empty <Part/> first, which InheritFrom "
          "fills with the frame"}},
        {"no-items", {"Controls.xml:1:1: no <Item> element under the root: the engine does not keep this file"}},
        {"no-controls",
         {"Controls.xml: missing: the engine loads Controls.xml at every skin change",
          "Notes.xml:1:1: no <Item> element under the root: the engine does not keep this file",
          "Notes.xml:2:3: unknown element <Note> in <Notes>, ignored"}},
    };
    for (const Case& c : cases) {
        // The folder name is added to the failure message because the loop shares one expectation
        // between the fixtures.
        EXPECT_EQ(Findings(HostFolder(std::string(LX_SKIN_FIXTURES "/") + c.folder)), c.expected) << c.folder;
    }
}

TEST_F(SkinCheckTest, RequiredPartsCanBeAddedForItemsOfOwnControls) {
    const std::u16string folder = HostFolder(LX_SKIN_FIXTURES "/names-and-values");
    std::vector<TRequiredItem> required = StandardRequiredItems();
    // The fixture's "Button" is not among the standard required items: the same folder gives no
    // such finding in the test above. Adding it here, with a name for each part, makes the checker
    // ask for its parts and use those names in the message.
    required.push_back({u"Button", {{0, u"face"}, {1, u"glyph"}}});
    const std::vector<std::string> findings = Findings(folder, TSkinChecker(required));
    // Counts one exact line, since the fixture's other findings are still in the list and are
    // covered above.
    EXPECT_EQ(std::count(findings.begin(), findings.end(),
                         "Controls.xml:2:3: item \"Button\" has no part 1 (glyph) with a state"),
              1);
}

TEST_F(SkinCheckTest, PositionsSkipMarkupThatIsNoElement) {
    // The markup holds traps for a simple scan: a declaration, a DOCTYPE with an inner
    // "<!ELEMENT", a ">" inside an attribute value, and tags inside a comment and a CDATA section.
    // Only s and t are elements, numbered 0 and 1 in document order.
    const TXmlPositions positions(
        u"<?xml version=\"1.0\"?>\n<!DOCTYPE s [<!ELEMENT s ANY>]>\n<s a='>'>\n  <!-- <x> -->"
        u"<![CDATA[<y>]]><t\n   b = \"1\" c='2'/></s>");
    ASSERT_EQ(positions.ElementCount(), 2);
    EXPECT_EQ(positions.Element(0).Line, 3);
    EXPECT_EQ(positions.Element(0).Column, 1);
    // Asked for as "A" but written "a": attribute names match without regard to case.
    EXPECT_EQ(positions.Attribute(0, u"A").Column, 4);
    EXPECT_EQ(positions.Element(1).Line, 4);
    // Two spaces, 12 characters of comment and 15 of CDATA come before it, so the tag opens at
    // column 30.
    EXPECT_EQ(positions.Element(1).Column, 30);
    // The tag goes on over the line break, so its attributes have a line of their own; spaces
    // around "=" do not matter.
    EXPECT_EQ(positions.Attribute(1, u"b").Line, 5);
    EXPECT_EQ(positions.Attribute(1, u"b").Column, 4);
    // b = "1" takes columns 4 to 10 and a space column 11.
    EXPECT_EQ(positions.Attribute(1, u"c").Column, 12);
    // An attribute that is not there falls back to the position of its element.
    EXPECT_EQ(positions.Attribute(1, u"absent").Column, 30);
    EXPECT_EQ(positions.Element(2).Line, 0);
}

// Every skin the program ships checks clean. A folder without any skin file is not drawn yet and is left out.
TEST_F(SkinCheckTest, TheShippedSkinsCheckClean) {
    std::error_code error;
    int checked = 0;
    // With the error code a folder that cannot be opened gives an empty iteration instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(LX_SAMPLE_SKINS, error)) {
        if (!entry.is_directory()) continue;
        bool hasSkinFile = false;
        for (const auto& file : std::filesystem::directory_iterator(entry.path(), error))
            hasSkinFile = hasSkinFile || file.path().extension() == ".xml";
        if (!hasSkinFile) continue;
        // Built afresh for each skin, so the item added below is there once and does not pile up
        // over the loop.
        std::vector<TRequiredItem> required = StandardRequiredItems();
        // The dialog's Details buttons: the face and the glyphs of the closed and the open panel.
        required.push_back({u"DetailsButton", {{0, u"face"}, {1, u"glyph, closed"}, {2, u"glyph, open"}}});
        // An empty list is the pass; on failure the comparison prints the findings themselves,
        // with the skin's path after them.
        EXPECT_EQ(Findings(HostFolder(entry.path().string()), TSkinChecker(required)), std::vector<std::string>{})
            << entry.path();
        ++checked;
    }
    // Puts the number of skins checked into the test report, where a run that found none shows as
    // 0.
    RecordProperty("checked", checked);
}

#ifndef _WIN32
// The program prints the findings and answers with its exit status.
TEST_F(SkinCheckTest, TheProgramPrintsFindingsAndAnswersWithItsStatus) {
    // Runs the checker through the shell and collects its standard output; standard error is
    // discarded and so cannot disturb the comparison. Returns the exit status, or -1 when the
    // program could not be started or did not exit normally, a value no exit status can take.
    const auto run = [](const std::string& arguments, std::string& output) {
        FILE* pipe = ::popen((std::string(LX_SKINCHECK) + " " + arguments + " 2>/dev/null").c_str(), "r");
        if (!pipe) return -1;
        char buffer[512];
        // The caller passes the same string to each run, so the text of the run before must go.
        output.clear();
        while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
        // The output is read to its end first: closing the pipe early could stop a program that is
        // still writing, and its status would be lost.
        const int status = ::pclose(pipe);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    std::string output;
    EXPECT_EQ(run(LX_SKIN_FIXTURES "/web-colour", output), 1);
    // The program prints the path as it was given on the command line, here with the fixture
    // folder in front, and ends the finding with a newline.
    EXPECT_EQ(output, LX_SKIN_FIXTURES
              "/web-colour/Controls.xml:5:15: colour \"#FF8000\" is neither a colour name "
              "nor an integer: the engine drops this whole file (a web colour #RRGGBB is "
              "written $BBGGRR here: $0080FF)\n");
    const std::filesystem::path clean = std::filesystem::temp_directory_path() / "lx-skincheck-clean";
    // Does not fail when the folder is left over from an earlier run; opening the file with "w"
    // then replaces its contents.
    std::filesystem::create_directories(clean);
    std::FILE* file = std::fopen((clean / "Controls.xml").c_str(), "w");
    ASSERT_NE(file, nullptr);
    // The smallest skin expected to pass: one item with one part that has a state. It defines
    // neither SkinForm nor SizeGrid, so their required parts are not asked for when the items are
    // absent.
    std::fputs("<Skin><Item name=\"Label\"><Part><State type=\"box\"/></Part></Item></Skin>", file);
    // Closing flushes the buffered text; before that the program could read an empty file.
    std::fclose(file);
    EXPECT_EQ(run(clean.string(), output), 0);
    EXPECT_EQ(output, "");
    std::error_code ignored;
    // The error code keeps a failed clean-up from throwing and ending the test.
    std::filesystem::remove_all(clean, ignored);
    // Status 2 keeps a call that could not be carried out apart from 1 for findings and 0 for
    // none.
    EXPECT_EQ(run("", output), 2);
    EXPECT_EQ(run("--require Button " + clean.string(), output), 2);
}
#endif

}  // namespace
}  // namespace lx::skincheck
