#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "foundation/Text.h"
#include "rtl/Errors.h"
#include "rtl/MemoryStream.h"
#include "rtl/TextForm.h"
#include "rtl/Writer.h"
#include "forms/FormToXml.h"

namespace lx {
namespace {

constexpr bool kFormMode = false;
constexpr bool kLanguageMode = true;

// A stored form compiled from its text form.
std::unique_ptr<TMemoryStream> Stored(std::u16string_view text) {
    auto stream = std::make_unique<TMemoryStream>();
    ObjectTextToBinary(text, *stream);
    stream->SetPosition(0);
    return stream;
}

std::u16string Convert(std::u16string_view text, bool languageMode) {
    return ConvertFormStreamToText(*Stored(text), languageMode);
}

std::u16string DialogDesign() {
    std::string path = LX_DIALOG_FORM;
#ifdef _WIN32
    // Wine reaches the host's files through drive Z:.
    path = "Z:" + path;
#endif
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return Utf8ToUtf16(bytes.str());
}

TEST(FormToXml, AFormWithSimplePropertiesOnlyIsOneEmptyElement) {
    const struct {
        const char* Name;
        std::u16string_view Text;
        bool LanguageMode;
        std::u16string_view Expected;
    } cases[] = {
        {"form mode", u"object Empty: TEmpty\n  Left = 1\n  Caption = 'x'\nend", kFormMode,
         u"<TEmpty Name=\"Empty\" Left=\"1\" Caption=\"x\"/>\r\n"},
        {"language mode", u"object Empty: TEmpty\n  Left = 1\n  Caption = 'x'\nend", kLanguageMode,
         u"<Empty Caption=\"x\"/>\r\n"},
        {"no properties", u"object Empty: TEmpty\nend", kFormMode, u"<TEmpty Name=\"Empty\"/>\r\n"},
        {"no name, language mode: the class names the element", u"object TEmpty\n  Caption = 'x'\nend", kLanguageMode,
         u"<TEmpty Caption=\"x\"/>\r\n"},
        {"inherited with child position", u"inherited A: TA [2]\nend", kFormMode,
         u"<TA FilerFlags=\"inherited\" ChildPos=\"2\" Name=\"A\"/>\r\n"},
        {"inline", u"inline A: TA\nend", kFormMode, u"<TA FilerFlags=\"inline\" Name=\"A\"/>\r\n"},
        {"flags are not written in language mode", u"inherited A: TA [2]\nend", kLanguageMode, u"<A/>\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Utf16ToUtf8(Convert(c.Text, c.LanguageMode)), Utf16ToUtf8(c.Expected));
    }
}

// Binary data as the text form writes it.
std::u16string Braced(std::u16string_view hex) {
    std::u16string text(u"{");
    text += hex;
    text += u'}';
    return text;
}

TEST(FormToXml, ValueTexts) {
    const std::u16string hex40 = u"000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F2021222324252627";
    const struct {
        std::u16string Value;  // as the text form writes it
        std::u16string Expected;
    } cases[] = {
        {u"7", u"7"},
        {u"-200", u"-200"},
        {u"100000", u"100000"},
        {u"5000000000", u"5000000000"},
        {u"1.5", u"1.500000000000000000"},
        {u"0.1r", u"0.100000000000000000"},
        {u"123456789.125", u"123456789.125000000000000000"},
        {u"-0.000025", u"-0.000025000000000000"},
        {u"1e20", u"1.000000000000000E+20"},
        {u"0.1s", u"0.1s"},
        {u"2.5c", u"2.5c"},
        {u"45000.25d", u"45000.25d"},
        {u"'it''s \"quoted\" & <tagged>'", u"it&apos;s &quot;quoted&quot; &amp; &lt;tagged&gt;"},
        // A CR is kept as its own reference, so that the text read back is the one written.
        {u"'two'#13#10'lines'#10'three'", u"two&#13;&#10;lines&#10;three"},
        {u"'Contact technic support'#65306", u"Contact technic support\uFF1A"},
        {u"bsSingle", u"bsSingle"},
        {u"True", u"True"},
        {u"False", u"False"},
        {u"nil", u"nil"},
        {u"Null", u"Null"},
        {u"[]", u"[]"},
        {u"[fsBold, fsItalic]", u"[fsBold, fsItalic]"},
        {u"{0A0B}", u"0A0B"},
        // From 32 bytes on, every run of 32 bytes starts on a line of its own.
        {Braced(hex40), u"\r\n" + hex40.substr(0, 64) + u"\r\n" + hex40.substr(64)},
        {Braced(hex40.substr(0, 64)), u"\r\n" + hex40.substr(0, 64)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.Value));
        const std::u16string text = u"object A: TA\n  P = " + c.Value + u"\nend";
        EXPECT_EQ(Utf16ToUtf8(Convert(text, kFormMode)),
                  Utf16ToUtf8(u"<TA Name=\"A\" P=\"" + c.Expected + u"\"/>\r\n"));
    }
}

TEST(FormToXml, LanguageModeKeepsThePropertiesStoredAsStrings) {
    TMemoryStream stream;
    TWriter writer(stream);
    writer.WriteSignature();
    writer.WritePrefix({}, 0);
    writer.WriteStr(u"TA");
    writer.WriteStr(u"A");
    writer.WriteStr(u"Short");
    writer.WriteString(u"s");
    writer.WriteStr(u"Number");
    writer.WriteInteger(3);
    writer.WriteStr(u"Long");
    writer.WriteString(std::u16string(300, u'l'));
    writer.WriteStr(u"Ident");
    writer.WriteIdent(u"clRed");
    writer.WriteStr(u"Wide");
    writer.WriteWideString(u"w\u00E9");
    writer.WriteStr(u"Flag");
    writer.WriteBoolean(true);
    writer.WriteStr(u"Utf8");
    writer.WriteUTF8String(u"u\u4E2D");
    writer.WriteStr(u"Data");
    writer.WriteBinary("\x01", 1);
    writer.WriteListEnd();
    writer.WriteListEnd();
    stream.SetPosition(0);
    EXPECT_EQ(ConvertFormStreamToText(stream, kLanguageMode),
              u"<A Short=\"s\" Long=\"" + std::u16string(300, u'l') + u"\" Wide=\"w\u00E9\" Utf8=\"u\u4E2D\"/>\r\n");
}

TEST(FormToXml, ListsCollectionsAndChildObjects) {
    const std::u16string_view design =
        u"object frm: TForm1\n"
        u"  Caption = 'C'\n"
        u"  Lines.Strings = (\n"
        u"    'one'\n"
        u"    ('nested lists are left out')\n"
        u"    'two')\n"
        u"  Columns = <\n"
        u"    item\n"
        u"      Title = 'a'\n"
        u"      Width = 3\n"
        u"    end\n"
        u"    item [2]\n"
        u"      Title = 'b'\n"
        u"      Sub = <>\n"
        u"    end\n"
        u"    item\n"
        u"    end>\n"
        u"  object pnl: TPanel\n"
        u"    Left = 1\n"
        u"    object lbl: TLabel\n"
        u"      Caption = 'L'\n"
        u"    end\n"
        u"  end\n"
        u"end\n";
    EXPECT_EQ(Utf16ToUtf8(Convert(design, kFormMode)),
              "<TForm1 Name=\"frm\" Caption=\"C\">\r\n"
              "<Lines.Strings>one&#10;two&#10;</Lines.Strings>"
              "  <Columns>\r\n"
              "    <item Title=\"a\" Width=\"3\"/>\r\n"
              "    <item OrderIndex=\"2\" Title=\"b\"/>\r\n"
              "    <item />\r\n"
              "  </Columns>"
              "  <TPanel Name=\"pnl\" Left=\"1\">\r\n"
              "    <TLabel Name=\"lbl\" Caption=\"L\"/>\r\n"
              "\r\n"
              "  </TPanel>\r\n"
              "\r\n"
              "</TForm1>\r\n");
    EXPECT_EQ(Utf16ToUtf8(Convert(design, kLanguageMode)),
              "<frm Caption=\"C\">\r\n"
              "<Lines.Strings>one&#10;two&#10;</Lines.Strings>"
              "  <Columns>\r\n"
              "    <item Title=\"a\"/>\r\n"
              "    <item OrderIndex=\"2\" Title=\"b\"/>\r\n"
              "    <item />\r\n"
              "  </Columns>"
              "  <pnl>\r\n"
              "    <lbl Caption=\"L\"/>\r\n"
              "\r\n"
              "  </pnl>\r\n"
              "\r\n"
              "</frm>\r\n");

    // The text is valid XML: the order index is an attribute like the others.
    const IXMLDocument document = ConvertFormResourceToXML(*Stored(design), kLanguageMode);
    ASSERT_TRUE(FormXmlParsed(*document)) << Utf16ToUtf8(document->ParseError()->Reason());
    const IXMLNode columns = document->DocumentElement()->ChildNodes()->FindNode(u"Columns");
    ASSERT_TRUE(columns);
    EXPECT_EQ(columns->ChildNodes()->Item(1)->GetAttribute(u"OrderIndex"), u"2");
    EXPECT_EQ(document->DocumentElement()->ChildNodes()->FindNode(u"Lines.Strings")->NodeValue(), u"one\ntwo\n");
}

TEST(FormToXml, TheDialogInBothModes) {
    const std::u16string design = DialogDesign();
    ASSERT_FALSE(design.empty());

    const IXMLDocument language = ConvertFormResourceToXML(*Stored(design), kLanguageMode);
    ASSERT_TRUE(FormXmlParsed(*language));
    const IXMLNode form = language->DocumentElement();
    EXPECT_EQ(form->NodeName(), u"frmError");
    EXPECT_EQ(form->GetAttribute(u"Caption"), u"Error");
    EXPECT_FALSE(form->GetAttributeNode(u"Left"));
    EXPECT_FALSE(form->GetAttributeNode(u"Width"));
    EXPECT_FALSE(form->GetAttributeNode(u"Name"));
    const IXMLNode sorry = form->ChildNodes()->FindNode(u"lblSorry");
    ASSERT_TRUE(sorry);
    EXPECT_EQ(sorry->GetAttribute(u"Caption"),
              u"We are sorry that the program encountered an unknown error and close.");
    EXPECT_FALSE(sorry->GetAttributeNode(u"Left"));
    EXPECT_FALSE(sorry->GetAttributeNode(u"Glyph.Data"));
    const IXMLNode panel = form->ChildNodes()->FindNode(u"pnlDetail");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->ChildNodes()->FindNode(u"lblErrorContact")->GetAttribute(u"Caption"),
              u"Contact technic support\uFF1A");

    const IXMLDocument full = ConvertFormResourceToXML(*Stored(design), kFormMode);
    ASSERT_TRUE(FormXmlParsed(*full));
    const IXMLNode root = full->DocumentElement();
    EXPECT_EQ(root->NodeName(), u"TfrmError");
    const struct {
        const char16_t* Name;
        const char16_t* Value;
    } attributes[] = {
        {u"Name", u"frmError"},
        {u"Left", u"439"},
        {u"Top", u"274"},
        {u"Caption", u"Error"},
        {u"Font.Name", u"Tahoma"},
        {u"Font.Style", u"[]"},
        {u"BorderStyle", u"bsSingle"},
        {u"DoubleBuffered", u"True"},
        {u"OnCreate", u"SkinFormCreate"},
    };
    for (const auto& a : attributes) EXPECT_EQ(root->GetAttribute(a.Name), a.Value) << Utf16ToUtf8(a.Name);
    const IXMLNode detail = root->ChildNodes()->Item(2);
    EXPECT_EQ(detail->NodeName(), u"TLxSkinButton");
    EXPECT_EQ(detail->GetAttribute(u"Name"), u"btnDetail");
    // The picture data (its graphic class, then the PNG file) in lines of at most 64 digits.
    const std::u16string glyph = detail->GetAttribute(u"Glyph.Data");
    EXPECT_EQ(glyph.substr(0, 22), u"\r\n0954504E47496D616765");
    for (std::size_t line = 2, next = 0; line < glyph.size(); line = next + 2) {
        next = std::min(glyph.find(u"\r\n", line), glyph.size());
        EXPECT_LE(next - line, 64u);
    }
}

TEST(FormToXml, DamagedStreamsRaiseReadErrors) {
    TMemoryStream notAForm;
    notAForm.WriteBuffer("TPF1\x00", 5);
    notAForm.SetPosition(0);
    EXPECT_THROW(ConvertFormStreamToText(notAForm, kFormMode), EReadError);

    // Cut anywhere, a form is reported as damaged rather than read past its end.
    const std::unique_ptr<TMemoryStream> whole = Stored(
        u"object A: TA\n  S = 'x'\n  L = ('a')\n  C = <\n    item [1]\n      T = 't'\n    end>\n"
        u"  D = {0102}\n  object B: TB\n  end\nend");
    for (std::int64_t length = 0; length < whole->Size(); ++length) {
        SCOPED_TRACE(length);
        TMemoryStream cut;
        cut.WriteBuffer(whole->Memory(), static_cast<std::size_t>(length));
        cut.SetPosition(0);
        EXPECT_THROW(ConvertFormStreamToText(cut, kLanguageMode), EReadError);
    }

    // A value type the format does not have names the object, the property and the code.
    TMemoryStream unknown;
    TWriter writer(unknown);
    writer.WriteSignature();
    writer.WritePrefix({}, 0);
    writer.WriteStr(u"TA");
    writer.WriteStr(u"A");
    writer.WriteStr(u"P");
    writer.WriteValue(static_cast<TValueType>(22));
    unknown.SetPosition(0);
    try {
        ConvertFormStreamToText(unknown, kFormMode);
        ADD_FAILURE() << "no error";
    } catch (const EReadError& e) {
        EXPECT_EQ(Utf16ToUtf8(e.Message()), "Error reading A.P: 22");
    }

    // Objects nested deeper than any form are taken as damage, not followed until the stack runs out.
    TMemoryStream deep;
    TWriter deepWriter(deep);
    deepWriter.WriteSignature();
    constexpr int kLevels = 5000;
    for (int i = 0; i < kLevels; ++i) {
        deepWriter.WritePrefix({}, 0);
        deepWriter.WriteStr(u"TA");
        deepWriter.WriteStr(u"");
        deepWriter.WriteListEnd();
    }
    for (int i = 0; i < 2 * kLevels; ++i) deepWriter.WriteListEnd();
    deep.SetPosition(0);
    EXPECT_THROW(ConvertFormStreamToText(deep, kFormMode), EReadError);
}

TEST(FormToXml, ANameThatIsNoXmlNameGivesADocumentWithAParseError) {
    TMemoryStream stream;
    TWriter writer(stream);
    writer.WriteSignature();
    writer.WritePrefix({}, 0);
    writer.WriteStr(u"TA");
    writer.WriteStr(u"1st");
    writer.WriteListEnd();
    writer.WriteListEnd();
    stream.SetPosition(0);
    const IXMLDocument document = ConvertFormResourceToXML(stream, kLanguageMode);
    EXPECT_FALSE(FormXmlParsed(*document));
    EXPECT_NE(document->ParseError()->ErrorCode(), 0);
}

}  // namespace
}  // namespace lx
