/*
 * Checks how the language manager lists the language files of a folder, selects one and answers
 * from it. The tests put small XML files in a folder, load them by mask, and compare the list, the
 * current item and what the fixture collected in handledErrors and langIds. Loading reads an
 * item's header and font but keeps no document; the document comes with selection, so a text asked
 * for earlier is the caller's default. The last test stands outside the fixture and runs the exit
 * procedures on the global manager.
 */
#include <gtest/gtest.h>

#include "LanguageTestSupport.h"
#include "foundation/Text.h"
#include "rtl/HandleStream.h"
#include "rtl/ExitProcs.h"
#include "ui/Font.h"

namespace lx::test {
namespace {

using LanguageMgrTest = LanguageTest;

// The Ids of the list in order.
std::string Ids(const TLanguageList& list) {
    // Appended piece by piece: chained concatenation trips a false -Wrestrict warning of GCC 12 at -O3.
    std::string ids;
    for (int i = 0; i < list.Count(); ++i) {
        // The comma goes before every item but the first, so two items give "ENU,DEU" and an empty
        // list gives an empty string.
        if (i > 0) ids += ',';
        ids += Utf16ToUtf8(list.Get(i).Id());
    }
    return ids;
}

TEST_F(LanguageMgrTest, LoadingAFolderKeepsTheHeadersOfTheFilesItAccepts) {
    folder.WriteText("a.dat", LanguageXml(u"Id=\"ENU\" name=\"English\"", u""));
    folder.WriteText("b.dat", u"<languageresource ID=\"DEU\" NAME=\"Deutsch\"/>");  // names compare without case
    folder.WriteText("c.dat", LanguageXml(u"Id=\"NON\"", u""));                     // no name
    folder.WriteText("d.dat", LanguageXml(u"Id=\"EMP\" name=\"\"", u""));           // empty name
    folder.WriteText("e.dat", u"<Other Id=\"OTH\" name=\"Other\"/>");
    folder.WriteText("f.dat", u"plain text, no element");
    folder.WriteText("g.dat", u"");
    // The header is as good as that of a.dat, so only the file name can keep this one out of the
    // list.
    folder.WriteText("h.txt", LanguageXml(u"Id=\"TXT\" name=\"Text\"", u""));
    // A folder whose name looks like a language file must be neither listed nor reported.
    folder.MakeFolder("folder.dat");

    EXPECT_EQ(Manager().LoadFromMask(folder.Mask()), 2);
    const std::string ids = Ids(Manager().List());
    // The order in which the files are found is not fixed, so both orders pass.
    EXPECT_TRUE(ids == "ENU,DEU" || ids == "DEU,ENU") << ids;
    EXPECT_EQ(Manager().Current(), nullptr);
    EXPECT_EQ(Manager().ItemIndex(), -1);
    for (int i = 0; i < Manager().List().Count(); ++i) EXPECT_EQ(Manager().List().Get(i).Document(), nullptr);
    // A missing or empty name, a foreign root element and content that is not XML are skipped
    // quietly; they do not count as load errors.
    EXPECT_TRUE(handledErrors.empty());

    // An empty mask leaves the list alone but no language current.
    ASSERT_TRUE(Manager().SelectById(u"enu"));
    EXPECT_EQ(Manager().LoadFromMask(u""), 0);
    EXPECT_EQ(Manager().List().Count(), 2);
    EXPECT_EQ(Manager().Current(), nullptr);
}

TEST_F(LanguageMgrTest, AFileThatFailsToLoadIsReportedAndTheOthersStillLoad) {
    folder.WriteText("a.dat", LanguageXml(u"Id=\"ENU\" name=\"English\"", u""));
    // The bad colour sits in the Default section, so the error at load time shows that the font is
    // read while loading and not first on selection.
    folder.WriteText("b.dat",
                     LanguageXml(u"Id=\"BAD\" name=\"Bad\"", u"<Default><Font Color=\"clNoSuchColour\"/></Default>"));
    folder.WriteText("c.dat", LanguageXml(u"Id=\"FRA\" name=\"Fran\u00E7ais\"", u""));

    EXPECT_EQ(Manager().LoadFromMask(folder.Mask()), 2);
    ASSERT_EQ(handledErrors.size(), 1u);
    // The report has to carry the offending value, so that the faulty entry can be found in the
    // file.
    EXPECT_NE(handledErrors[0].find(u"clNoSuchColour"), std::u16string::npos);
    EXPECT_EQ(Manager().List().IndexOfId(u"BAD"), -1);
    EXPECT_NE(Manager().List().IndexOfId(u"FRA"), -1);
}

TEST_F(LanguageMgrTest, AFileThatCannotBeOpenedIsReportedAndSkipped) {
#ifndef _WIN32
    GTEST_SKIP() << "files here have no sharing modes to lock them with";
#else
    folder.WriteText("a.dat", LanguageXml(u"Id=\"ENU\" name=\"English\"", u""));
    const std::u16string locked = folder.WriteText("b.dat", LanguageXml(u"Id=\"DEU\" name=\"Deutsch\"", u""));
    // The exclusive handle must stay open across LoadFromMask; it is what makes opening b.dat
    // fail, and it is released only at the end of the test.
    TWideFileStream holder(locked, fmOpenReadWrite | fmShareExclusive);

    EXPECT_EQ(Manager().LoadFromMask(folder.Mask()), 1);
    ASSERT_EQ(handledErrors.size(), 1u);
    EXPECT_NE(handledErrors[0].find(u"b.dat"), std::u16string::npos) << Utf16ToUtf8(handledErrors[0]);
    EXPECT_EQ(Manager().List().IndexOfId(u"DEU"), -1);
    EXPECT_NE(Manager().List().IndexOfId(u"ENU"), -1);
#endif
}

TEST_F(LanguageMgrTest, SelectingFindsTheIdWithoutCaseAndTheFirstFileThatHasIt) {
    folder.WriteText("a.dat", LanguageXml(u"Id=\"ENU\" name=\"First\" LangID=\"1033\"", u""));
    folder.WriteText("b.dat", LanguageXml(u"Id=\"enu\" name=\"Second\" LangID=\"2057\"", u""));
    folder.WriteText("c.dat", LanguageXml(u"Id=\"DEU\" name=\"Deutsch\" LangID=\"1031\"", u""));
    ASSERT_EQ(Manager().LoadFromMask(folder.Mask()), 3);
    const TLanguageList& list = Manager().List();
    // Either file may be listed first, so the expected index is worked out from the list. Taking
    // the smaller result holds whether or not IndexOfId tells "ENU" from "enu".
    const int first = std::min(list.IndexOfId(u"ENU"), list.IndexOfId(u"enu"));

    ASSERT_TRUE(Manager().SelectById(u"Enu"));
    EXPECT_EQ(Manager().ItemIndex(), first);
    EXPECT_EQ(Manager().Current(), &list.Get(first));
    EXPECT_NE(Manager().Current()->Document(), nullptr);
    // Exactly one LangID was recorded, that of the chosen file: 1033 or 2057, depending on which
    // was listed first.
    EXPECT_EQ(langIds, std::vector<int>{Manager().Current()->LangID()});

    // An unknown Id keeps the current language.
    TLanguageItem* before = Manager().Current();
    EXPECT_FALSE(Manager().SelectById(u"XYZ"));
    // ItemIndex drops to -1 although Current still points to the old item, so after a failed
    // selection the two no longer agree and ItemIndex cannot be used to find the active language.
    EXPECT_EQ(Manager().ItemIndex(), -1);
    EXPECT_EQ(Manager().Current(), before);
    EXPECT_EQ(langIds.size(), 1u);

    ASSERT_TRUE(Manager().SelectById(u"deu"));
    EXPECT_EQ(langIds.back(), 1031);
}

TEST_F(LanguageMgrTest, ASelectedFileThatNoLongerLoadsFallsBackToTheDefaults) {
    const std::u16string path =
        folder.WriteText("a.dat", LanguageXml(u"Id=\"ENU\" name=\"English\"", u"<Strings><sKey>text</sKey></Strings>"));
    ASSERT_EQ(Manager().LoadFromMask(folder.Mask()), 1);
    // The item is already in the list when its file changes, so only a fresh read during
    // SelectById can notice the wrong root element.
    folder.WriteText("a.dat", u"<Replaced/>");
    EXPECT_FALSE(Manager().SelectById(u"ENU"));
    EXPECT_EQ(Manager().GetText(u"sKey", u"default"), u"default");
}

TEST_F(LanguageMgrTest, HeaderValues) {
    // The system knows 1031 by this name, which wins over the file's own LocaleName "de". 4242 is
    // not set up here, so that file's LocaleName stays.
    system->locales[1031] = u"Deutsch (Deutschland)";
    folder.WriteText("a.dat", LanguageXml(u"Id=\"DEU\" name=\"Deutsch\" LangID=\"1031\" LocaleName=\"de\" "
                                          u"CodePage=\"1252\"",
                                          u"<Default><Help file=\"help\\de.chm\"/></Default>"));
    // The code page "x" is not a number and reads as 0; the empty help file must stay empty and
    // not turn into the bare folder path.
    folder.WriteText("b.dat", LanguageXml(u"Id=\"XX\" name=\"X\" LangID=\"4242\" LocaleName=\"kept\" CodePage=\"x\"",
                                          u"<Default><Help file=\"\"/></Default>"));
    folder.WriteText("c.dat", LanguageXml(u"Id=\"YY\" name=\"Y\" LangID=\"abc\" LocaleName=\"own\"", u""));
    ASSERT_EQ(Manager().LoadFromMask(folder.Mask()), 3);
    const TLanguageList& list = Manager().List();

    const TLanguageItem& german = list.Get(list.IndexOfId(u"DEU"));
    EXPECT_EQ(german.Name(), u"Deutsch");
    EXPECT_EQ(german.LangID(), 1031);
    EXPECT_EQ(german.CodePage(), 1252);
    EXPECT_EQ(german.LocaleName(), u"Deutsch (Deutschland)");
    EXPECT_EQ(german.HelpFile(), german.Folder() + u"help\\de.chm");
    // Asserted, not just expected, because back() on an empty string in the next check would be
    // undefined.
    ASSERT_FALSE(german.Folder().empty());
    EXPECT_TRUE(german.Folder().back() == u'\\' || german.Folder().back() == u'/');
    // Folder ends with its separator, so full paths are made by plain joining.
    EXPECT_EQ(german.FullPath(), german.Folder() + u"a.dat");

    const TLanguageItem& unknown = list.Get(list.IndexOfId(u"XX"));
    EXPECT_EQ(unknown.LocaleName(), u"kept");  // a locale the system does not know
    EXPECT_EQ(unknown.CodePage(), 0);
    EXPECT_EQ(unknown.HelpFile(), u"");

    const TLanguageItem& noNumber = list.Get(list.IndexOfId(u"YY"));
    EXPECT_EQ(noNumber.LangID(), 0);
    EXPECT_EQ(noNumber.LocaleName(), u"own");
}

TEST_F(LanguageMgrTest, FontOfTheLanguage) {
    struct Case {
        const char16_t* font;
        const char* expected;  // charset|name|size|colour|style bits
    };
    // Style bits are Bold 1, Italic 2, Underline 4 and StrikeOut 8, so "Bold, UNDERLINE" gives 5
    // and "fsItalic+fsStrikeOut" gives 10. Case, the fs prefix and the kind of separator do not
    // matter. Colours keep red in the low byte: clRed is 255 and $00FF00 is 65280. An unknown
    // charset, an empty name or a size that is no number falls back to the default for that value
    // alone, without an error.
    const Case cases[] = {
        {u"<Font Charset=\"GB2312_CHARSET\" Name=\"SimSun\" Size=\"9\" Color=\"clRed\" Style=\"Bold, UNDERLINE\"/>",
         "134|SimSun|9|255|5"},
        {u"<Font Charset=\"russian_charset\" Style=\"fsItalic+fsStrikeOut\" Color=\"$00FF00\"/>",
         "204|Tahoma|8|65280|10"},
        {u"<Font Charset=\"NO_SUCH_CHARSET\" Name=\"\" Size=\"big\"/>", "1|Tahoma|8|-16777208|0"},
        {u"<Font/>", "1|Tahoma|8|-16777208|0"},
        {u"", "1|Tahoma|8|-16777208|0"},  // no Font element: the platform's default font
    };
    for (const Case& test : cases) {
        TLanguageItem& item =
            SelectFile(LanguageXml(u"Id=\"T\" name=\"T\"", u"<Default>" + std::u16string(test.font) + u"</Default>"));
        const TFont& font = item.Font();
        // All five values go into one string, so a failure shows the whole font at once.
        const std::string actual = std::to_string(font.Charset()) + "|" + Utf16ToUtf8(font.Name()) + "|" +
                                   std::to_string(font.Size()) + "|" + std::to_string(font.Color()) + "|" +
                                   std::to_string(font.Style().Bits());
        EXPECT_EQ(actual, test.expected) << Utf16ToUtf8(test.font);
    }
}

TEST_F(LanguageMgrTest, TextsByKey) {
    EXPECT_EQ(Manager().GetText(u"sSorry", u"default"), u"default");  // no language current
    SelectFile(LanguageXml(u"Id=\"T\" name=\"T\"",
                           u"<Strings><sSorry>Entschuldigung</sSorry><sEmpty></sEmpty><sSpaced>two\r\nlines "
                           u"</sSpaced><sCdata><![CDATA[<b>&]]></sCdata></Strings>"));
    struct Case {
        const char16_t* key;
        const char16_t* expected;
    };
    // An empty element is a real, empty translation, while a missing key gives the default. Line
    // ends arrive as a single \n, the trailing space is kept, and CDATA comes through as literal
    // text.
    const Case cases[] = {
        {u"sSorry", u"Entschuldigung"}, {u"SSORRY", u"Entschuldigung"}, {u"sEmpty", u""},
        {u"sSpaced", u"two\nlines "},   {u"sCdata", u"<b>&"},           {u"sMissing", u"default"},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(Manager().GetText(test.key, u"default"), test.expected) << Utf16ToUtf8(test.key);
    }

    // Selecting another file replaces the texts, so sSorry from the file before must not be found
    // any more.
    SelectFile(LanguageXml(u"Id=\"T\" name=\"T\"", u"<Forms/>"));  // no Strings at all
    EXPECT_EQ(Manager().GetText(u"sSorry", u"default"), u"default");
}

TEST_F(LanguageMgrTest, TheGlobalRoutinesGoThroughTheManager) {
    folder.WriteText("a.dat", LanguageXml(u"Id=\"DEU\" name=\"Deutsch\"",
                                          u"<Strings><sDetails>Details "
                                          u"anzeigen</sDetails></Strings>"));
    EXPECT_EQ(LoadLanguages(folder.Mask()), 1);
    // Loading alone selects nothing, so the built-in text is still returned.
    EXPECT_EQ(LangText(u"sDetails", u"Details"), u"Details");
    EXPECT_TRUE(SelectLanguage(u"deu"));
    EXPECT_EQ(LangText(u"sDetails", u"Details"), u"Details anzeigen");
    EXPECT_FALSE(SelectLanguage(u"ENU"));
    // Same object, not merely equal results: the global routines and the fixture work on one
    // manager.
    EXPECT_EQ(&LanguageMgr(), &Manager());
}

TEST(LanguageMgrLifetime, TheProgramsExitProceduresReleaseTheManager) {
    // Called only for its effect: afterwards an instance must exist for the exit procedures to
    // release.
    LanguageMgr();
    EXPECT_NE(TSingleton::Instance(), nullptr);
    RunExitProcs();
    EXPECT_EQ(TSingleton::Instance(), nullptr);
    // Asked again, as a late caller might, a new manager is made (and released once more at the end).
    TLanguageMgr& again = LanguageMgr();
    // Compared with the new reference and not with the old address, which the new object might
    // happen to reuse.
    EXPECT_EQ(TSingleton::Instance(), &again);
}

}  // namespace
}  // namespace lx::test
