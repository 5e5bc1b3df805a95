// Which configuration file the program reads, and what it asks of the language manager and the skin engine,
// seen through its debugger output.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "foundation/Text.h"
#include "tests/e2e/E2eSupport.h"
#include "tests/inspector/DebugOutputCapture.h"

namespace lx::e2e {
namespace {

// One run of the program: the files and the parameter are what it gets, the last three strings are
// what it must report.
struct ConfigCase {
    const char* name;
    std::vector<std::pair<std::u16string, std::string>> files;  // written into the program's folder
    std::u16string parameter;                                   // "$" stands for the program's folder
    std::u16string configuration;                               // relative to the program's folder
    std::u16string language;
    std::u16string skinFolder;  // relative to the program's folder
};

// The program folder's path ends in a backslash, so "$sub" becomes the folder, a backslash and
// "sub" with no separator written in the case. Inserted text is not searched for "$" again.
std::u16string Expand(const std::u16string& text, const std::u16string& folder) {
    std::u16string out;
    for (char16_t c : text) {
        if (c == u'$')
            out += folder;
        else
            out.push_back(c);
    }
    return out;
}

TEST(Configuration, FileFoundAndKeysRead) {
    const std::string deu = "[System]\r\nDefLanguage=DEU\r\nDefSkin=Blue\r\n";
    // Keys left out of a file show the defaults: the FRA case has no DefSkin and so expects
    // Skin\English. An empty DefSkin differs from a missing one and gives "Skin\". The language
    // XXX in settings.cfg would show up if that file were read instead of settings.ini.
    const ConfigCase cases[] = {
        {"no parameter and no Config.ini: the defaults", {}, u"", u"Config.ini", u"ENU", u"Skin\\English"},
        {"no parameter: Config.ini beside the program",
         {{u"Config.ini", deu}},
         u"",
         u"Config.ini",
         u"DEU",
         u"Skin\\Blue"},
        {"a folder as parameter counts as missing",
         {{u"Config.ini", deu}, {u"sub\\x.ini", "[System]\r\nDefLanguage=FRA\r\n"}},
         u"\"$sub\"",
         u"Config.ini",
         u"DEU",
         u"Skin\\Blue"},
        {"an existing settings.cfg makes settings.ini be read",
         {{u"settings.cfg", "[System]\r\nDefLanguage=XXX\r\n"}, {u"settings.ini", "[System]\r\nDefLanguage=FRA\r\n"}},
         u"\"$settings.cfg\"",
         u"settings.ini",
         u"FRA",
         u"Skin\\English"},
        {"a missing file as parameter: Config.ini beside the program",
         {{u"Config.ini", deu}},
         u"\"$none.ini\"",
         u"Config.ini",
         u"DEU",
         u"Skin\\Blue"},
        {"an empty DefSkin: the skin root itself",
         {{u"Config.ini", "[System]\r\nDefSkin=\r\n"}},
         u"",
         u"Config.ini",
         u"ENU",
         u"Skin\\"},
        {"an absolute SkinPath is still below the program's folder",
         {{u"Config.ini", "[System]\r\nSkinPath=C:\\Skins\r\nDefLanguage=\"enu\"\r\n"}},
         u"",
         u"Config.ini",
         u"enu",
         u"C:\\Skins\\English"},
        {"a quoted folder parameter with spaces",
         {{u"my dir\\a.cfg", "x"}, {u"my dir\\a.ini", "[System]\r\nDefLanguage=JPN\r\n"}},
         u"\"$my dir\\a.cfg\"",
         u"my dir\\a.ini",
         u"JPN",
         u"Skin\\English"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting with the program alone means that the configuration files present are exactly
        // those the case lists.
        ProgramFolder folder(ProgramFolder::Contents::ProgramOnly);
        for (const auto& [file, bytes] : c.files) folder.WriteFile(file, bytes);
        // The capture has to listen before the program starts, as debugger output that nobody is
        // listening for is lost. The order of these locals matters at the end too: the program is
        // destroyed before the folder, whose exe cannot be deleted while it runs.
        inspect::DebugOutputCapture capture;
        ASSERT_TRUE(capture.Listening());
        RunningProgram program(Expand(c.parameter, folder.Path()), folder.Exe());
        ASSERT_TRUE(program.Process().Started());
        // The process id keeps lines from other programs on the machine from being taken for this
        // one's.
        const DWORD id = program.Process().Id();
        EXPECT_EQ(capture.WaitForLine(id, u"ZrError: configuration", 20000),
                  u"ZrError: configuration \"" + folder.Path() + c.configuration + u"\"");
        EXPECT_EQ(capture.WaitForLine(id, u"ZrError: language", 20000), u"ZrError: language \"" + c.language + u"\"");
        // The folder is put in front of the skin path as plain text, so the absolute SkinPath case
        // expects the program's folder followed directly by C:\Skins\English.
        EXPECT_EQ(capture.WaitForLine(id, u"ZrError: skin folder", 20000),
                  u"ZrError: skin folder \"" + folder.Path() + c.skinFolder + u"\"");
        HWND window = program.WaitForWindow();
        // On a failure here the test returns early, and the destructor of the running program ends
        // the process.
        ASSERT_NE(window, nullptr);
        inspect::Close(window);
        EXPECT_TRUE(program.Process().WaitForExit(15000));
    }
}

}  // namespace
}  // namespace lx::e2e
