// The language files shipped in the sample folder: each loads, names its language, carries the dialog's texts
// and only names the dialog's components, and is stored in the encoding chosen for it.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

#include "LanguageTestClasses.h"
#include "LanguageTestSupport.h"
#include "foundation/Text.h"
#include "ui/Font.h"

namespace lx::test {
namespace {

// The mask of the sample folder's language files as the platform names it (Wine reaches the host's files
// through drive Z:).
std::u16string SampleLanguagesMask() {
    std::u16string path = Utf8ToUtf16(LX_SAMPLE_LANGUAGES "/*.dat");
#ifdef _WIN32
    for (char16_t& c : path)
        if (c == u'/') c = u'\\';
    path = u"Z:" + path;
#endif
    return path;
}

std::string FirstBytes(const std::u16string& path, std::size_t count) {
    std::ifstream file(Utf16ToUtf8(path), std::ios::binary);
    std::string bytes(count, '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(count));
    return bytes.substr(0, static_cast<std::size_t>(file.gcount()));
}

struct Shipped {
    const char16_t* id;
    int langId;
    TFontCharset charset;
    const char* firstBytes;  // the byte-order mark, or the start of the declaration naming the encoding
    std::size_t firstCount;
};

const Shipped kShipped[] = {
    {u"ENU", 1033, DEFAULT_CHARSET, "<?xml version=\"1.0\" encoding=\"UTF-8\"", 36},
    {u"CHS", 2052, GB2312_CHARSET, "\xFF\xFE<\0", 4},
    {u"DEU", 1031, DEFAULT_CHARSET, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"", 41},
    {u"FRA", 1036, DEFAULT_CHARSET, "\xEF\xBB\xBF<", 4},
    {u"ESN", 3082, DEFAULT_CHARSET, "<?xml version=\"1.0\" encoding=\"UTF-8\"", 36},
    {u"RUS", 1049, RUSSIAN_CHARSET, "\xEF\xBB\xBF<", 4},
    {u"JPN", 1041, SHIFTJIS_CHARSET, "\xFE\xFF\0<", 4},
};

const char16_t* const kTextKeys[] = {u"sSorry", u"sPlease", u"sDetails", u"sContact", u"sLogPath"};

// The dialog's components; a language file names no others.
const std::set<std::u16string> kDialogComponents = {u"lblSorry",  u"lblPlease",       u"btnDetail",   u"btnClose",
                                                    u"pnlDetail", u"lblErrorContact", u"lblErrorLog", u"lblContactLink",
                                                    u"lblLogDir", u"Image1",          u"btnDetail1"};

std::set<std::u16string> AttributeNames(TXMLNode& element) {
    std::set<std::u16string> names;
    const IXMLNamedNodeMap attributes = element.Attributes();
    for (int i = 0; i < attributes->Count(); ++i) names.insert(attributes->Item(i)->NodeName());
    return names;
}

bool Within(const std::set<std::u16string>& names, const std::set<std::u16string>& allowed) {
    for (const std::u16string& name : names)
        if (!allowed.count(name)) return false;
    return true;
}

using ShippedLanguagesTest = LanguageTest;

TEST_F(ShippedLanguagesTest, EveryLanguageLoadsWithItsTextsAndTheDialogsComponents) {
    ASSERT_EQ(Manager().LoadFromMask(SampleLanguagesMask()), static_cast<int>(std::size(kShipped)));
    EXPECT_TRUE(handledErrors.empty());
    for (const Shipped& shipped : kShipped) {
        SCOPED_TRACE(Utf16ToUtf8(shipped.id));
        ASSERT_TRUE(Manager().SelectById(shipped.id));
        TLanguageItem& item = *Manager().Current();
        EXPECT_FALSE(item.Name().empty());
        EXPECT_EQ(item.LangID(), shipped.langId);
        EXPECT_EQ(item.Font().Charset(), shipped.charset);
        EXPECT_EQ(FirstBytes(item.FullPath(), shipped.firstCount), std::string(shipped.firstBytes, shipped.firstCount));

        for (const char16_t* key : kTextKeys) {
            const std::u16string text = Manager().GetText(key, u"\x1F");
            EXPECT_NE(text, u"\x1F") << Utf16ToUtf8(key);
            EXPECT_EQ(text, Trim(text)) << Utf16ToUtf8(key);
            EXPECT_FALSE(text.empty()) << Utf16ToUtf8(key);
        }

        TTestForm form(nullptr);
        form.SetName(u"frmError");
        for (const std::u16string& name : kDialogComponents) (new TTestControl(&form))->SetName(name);
        const IXMLNode element = item.FindFormElement(form);
        ASSERT_TRUE(element);
        EXPECT_TRUE(Within(AttributeNames(*element), {u"Caption"}));
        const IXMLNodeList children = element->ChildNodes();
        for (int i = 0; i < children->Count(); ++i) {
            const IXMLNode child = children->Item(i);
            if (child->NodeType() != ntElement) continue;
            EXPECT_TRUE(kDialogComponents.count(child->NodeName())) << Utf16ToUtf8(child->NodeName());
            EXPECT_TRUE(Within(AttributeNames(*child), {u"Caption", u"Hint"})) << Utf16ToUtf8(child->NodeName());
            const IXMLNodeList fonts = child->ChildNodes();
            for (int f = 0; f < fonts->Count(); ++f) {
                if (fonts->Item(f)->NodeType() != ntElement) continue;
                EXPECT_EQ(fonts->Item(f)->NodeName(), u"Font");
                // A Name attribute is never assigned, so a control's font is steered by its charset. Sizes are in
                // points, which follow the screen; a height in pixels would not grow at 144 dots per inch.
                EXPECT_TRUE(Within(AttributeNames(*fonts->Item(f)), {u"Charset", u"Size"}));
            }
        }

        Manager().Translate(form);
        EXPECT_FALSE(form.Caption.empty());
        EXPECT_EQ(form.Font()->Charset(), shipped.charset);
        const auto* close = static_cast<TTestControl*>(form.FindComponent(u"btnClose"));
        EXPECT_FALSE(close->Caption.empty());
        EXPECT_FALSE(static_cast<TTestControl*>(form.FindComponent(u"lblLogDir"))->Hint.empty());
    }
}

TEST_F(ShippedLanguagesTest, EnglishCarriesTheDialogsOwnTexts) {
    ASSERT_GT(Manager().LoadFromMask(SampleLanguagesMask()), 0);
    ASSERT_TRUE(Manager().SelectById(u"ENU"));
    EXPECT_EQ(Manager().GetText(u"sSorry", u""), u"Program encountered an unknown error and closed");
    EXPECT_EQ(Manager().GetText(u"sPlease", u""),
              u"Please restart the program and try again, or contact our technical support team.");
    EXPECT_EQ(Manager().GetText(u"sDetails", u""), u"Details");
    EXPECT_EQ(Manager().GetText(u"sContact", u""), u"Technical Support:");
    EXPECT_EQ(Manager().GetText(u"sLogPath", u""), u"Error Log:");
}

}  // namespace
}  // namespace lx::test
