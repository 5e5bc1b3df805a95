/*
 * Checks what TIniFile returns for files written by the tests themselves: strings, integers,
 * flags, and lists of sections and keys. Most tests read the small file that the fixture prepares,
 * while the others write a special file into the same scratch folder or name one that is absent.
 * The expectations pin down when a default is used and when the stored text wins.
 */
#include "rtl/win/IniFiles.h"

#include <gtest/gtest.h>

#include "foundation/Text.h"
#include "tests/support/win/ScratchFolder.h"

namespace lx {
namespace {

// GoogleTest builds a new fixture for each test. The folder must stay declared before ini: members
// are initialised in declaration order, and ini's initialiser already writes into the folder.
class IniFilesTest : public ::testing::Test {
protected:
    test::ScratchFolder folder{u"lx-ini"};
    TIniFile ini{folder.Write(u"test.ini",
                              "; comment\r\n"
                              "[Main]\r\n"
                              "Name=  spaced value  \r\n"
                              "Quoted=\"  kept inside  \"\r\n"
                              "Empty=\r\n"
                              "Number=42\r\n"
                              "Negative=-7\r\n"
                              "Hex=0x1F\r\n"
                              "Dollar=$20\r\n"
                              "NotNumber=12abc\r\n"
                              "Huge=99999999999\r\n"
                              "Zero=0\r\n"
                              "[Second]\r\n"
                              "Key=second\r\n"
                              "[NoKeys]\r\n")};
};

TEST_F(IniFilesTest, ReadsStringsAsThePlatformReturnsThem) {
    // Blanks around a value are dropped. Quotes around it are dropped too, but they keep the
    // blanks inside them.
    EXPECT_EQ(ini.ReadString(u"Main", u"Name", u"d"), u"spaced value");
    EXPECT_EQ(ini.ReadString(u"main", u"NAME", u"d"), u"spaced value");
    EXPECT_EQ(ini.ReadString(u"Main", u"Quoted", u"d"), u"  kept inside  ");
    // A key without text is still present, so its empty value is returned and not the default.
    EXPECT_EQ(ini.ReadString(u"Main", u"Empty", u"d"), u"");
    EXPECT_EQ(ini.ReadString(u"Main", u"Missing", u"default"), u"default");
    EXPECT_EQ(ini.ReadString(u"Nowhere", u"Name", u"default"), u"default");
    EXPECT_EQ(ini.ReadString(u"Second", u"Key", u""), u"second");
}

TEST_F(IniFilesTest, MissingFileGivesDefaults) {
    const TIniFile missing(folder.File(u"missing.ini"));
    EXPECT_EQ(missing.ReadString(u"Main", u"Name", u"default"), u"default");
    EXPECT_EQ(missing.ReadInteger(u"Main", u"Number", 5), 5);
    EXPECT_TRUE(missing.ReadBool(u"Main", u"Zero", true));
    EXPECT_TRUE(missing.ReadSections().empty());
    EXPECT_FALSE(missing.SectionExists(u"Main"));
}

TEST_F(IniFilesTest, LongValuesAreCutTo2047Characters) {
    const std::string longValue(3000, 'v');
    // K loses its last 953 characters, while L, with exactly 2047, comes back whole.
    const TIniFile file(
        folder.Write(u"long.ini", "[S]\r\nK=" + longValue + "\r\nL=" + std::string(2047, 'w') + "\r\n"));
    EXPECT_EQ(file.ReadString(u"S", u"K", u""), std::u16string(2047, u'v'));
    EXPECT_EQ(file.ReadString(u"S", u"L", u""), std::u16string(2047, u'w'));
}

TEST_F(IniFilesTest, IntegersAndFlags) {
    // The default of -1 differs from every stored number, so a -1 shows that the text was
    // rejected. 0x1F is 16 + 15 = 31 and $20 is 32. "12abc" is refused as a whole instead of being
    // read as 12, and 99999999999 does not fit into a 32-bit int, whose maximum is 2147483647.
    const struct {
        const char16_t* ident;
        int expected;
    } cases[] = {{u"Number", 42}, {u"Negative", -7}, {u"Hex", 31},     {u"Dollar", 32}, {u"NotNumber", -1},
                 {u"Huge", -1},   {u"Empty", -1},    {u"Missing", -1}, {u"Name", -1}};
    for (const auto& c : cases) EXPECT_EQ(ini.ReadInteger(u"Main", c.ident, -1), c.expected) << Utf16ToUtf8(c.ident);

    // Flags are read as integers: 42 counts as true because it is not zero, and text that is no
    // number gives the default.
    EXPECT_TRUE(ini.ReadBool(u"Main", u"Number", false));
    EXPECT_FALSE(ini.ReadBool(u"Main", u"Zero", true));
    EXPECT_TRUE(ini.ReadBool(u"Main", u"Missing", true));
    EXPECT_FALSE(ini.ReadBool(u"Main", u"NotNumber", false));
}

TEST_F(IniFilesTest, SectionsAndKeys) {
    EXPECT_EQ(ini.ReadSections(), (std::vector<std::u16string>{u"Main", u"Second", u"NoKeys"}));
    EXPECT_EQ(ini.ReadSection(u"Second"), std::vector<std::u16string>{u"Key"});
    EXPECT_EQ(ini.ReadSection(u"Main").size(), 10u);
    EXPECT_TRUE(ini.SectionExists(u"main"));
    // ReadSections lists NoKeys, but SectionExists wants at least one key in the section.
    EXPECT_FALSE(ini.SectionExists(u"NoKeys"));
    EXPECT_FALSE(ini.SectionExists(u"Nowhere"));
    EXPECT_TRUE(ini.ValueExists(u"Main", u"empty"));
    EXPECT_FALSE(ini.ValueExists(u"Main", u"Key"));
    EXPECT_EQ(ini.FileName(), folder.File(u"test.ini"));
}

TEST_F(IniFilesTest, NameListsLongerThanTheFirstBufferAreComplete) {
    std::string text = "[Many]\r\n";
    // The names have 22 to 24 characters, together 23890 without separators, so the list has to be
    // fetched with a larger buffer. Checking the count and the last name shows that nothing was
    // cut off.
    for (int i = 0; i < 1000; ++i) text += "SomeRatherLongKeyName" + std::to_string(i) + "=1\r\n";
    const TIniFile file(folder.Write(u"many.ini", text));
    const auto names = file.ReadSection(u"Many");
    ASSERT_EQ(names.size(), 1000u);
    EXPECT_EQ(names.back(), u"SomeRatherLongKeyName999");
}

}  // namespace
}  // namespace lx
