// The skin the program loads at start, seen through its debugger output: the configured skin folder's items, and
// none (with the dialog shown all the same) when the folder is missing or its Controls file is broken.

#include <gtest/gtest.h>

#include <string>

#include "foundation/Text.h"
#include "tests/e2e/E2eSupport.h"
#include "tests/inspector/DebugOutputCapture.h"

namespace lx::e2e {
namespace {

TEST(SkinStart, TheConfiguredSkinIsLoadedAndAMissingOneLeavesThePlainDialog) {
    const struct {
        const char* name;
        std::string config;
        std::u16string skinFolder;  // relative to the program's folder
        bool itemsLoaded;
        const char16_t* brokenControls;  // written over the folder's Controls.xml when set
    } cases[] = {
        {"the shipped skin", "[System]\r\n", u"Skin\\English", true, nullptr},
        {"DefSkin naming the second skin", "[System]\r\nDefSkin=Dark\r\n", u"Skin\\Dark", true, nullptr},
        {"a missing skin folder", "[System]\r\nDefSkin=Missing\r\n", u"Skin\\Missing", false, nullptr},
        {"a Controls file that does not parse", "[System]\r\n", u"Skin\\English", false,
         u"Skin\\English\\Controls.xml"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramFolder folder(ProgramFolder::Contents::WithSample);
        folder.WriteFile(u"Config.ini", c.config);
        if (c.brokenControls)
            folder.WriteFile(c.brokenControls, "<Skin><Item name='Default'><Part TransparentColor='greenish'/>");
        inspect::DebugOutputCapture capture;
        ASSERT_TRUE(capture.Listening());
        RunningProgram program({}, folder.Exe());
        ASSERT_TRUE(program.Process().Started());
        const DWORD id = program.Process().Id();
        EXPECT_EQ(capture.WaitForLine(id, u"ZrError: skin folder", 20000),
                  u"ZrError: skin folder \"" + folder.Path() + c.skinFolder + u"\"");
        const std::u16string items = capture.WaitForLine(id, u"ZrError: skin items ", 20000);
        ASSERT_FALSE(items.empty());
        const int count = StrToIntDef(items.substr(20), -1);
        if (c.itemsLoaded)
            EXPECT_GT(count, 0);
        else
            EXPECT_EQ(count, 0);
        HWND window = program.WaitForWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(IsWindowVisible(window));
        inspect::Close(window);
        EXPECT_TRUE(program.Process().WaitForExit(15000));
    }
}

}  // namespace
}  // namespace lx::e2e
