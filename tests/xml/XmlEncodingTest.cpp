/*
 * Checks how XML documents pass between bytes and UTF-16 text: which encoding a load picks, which
 * mark and bytes a save writes, and how the stream classes underneath count, convert and seek.
 * Loading tests mostly hand raw bytes to LoadedText and compare the root's text, while saving
 * tests compare the exact bytes that Saved returns. Later tests drive the streams directly and
 * then use real files in a temporary folder. Expectations that depend on the platform's converters
 * sit behind _WIN32.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/Text.h"
#include "rtl/Errors.h"
#include "rtl/HandleStream.h"
#include "rtl/StringStream.h"
#include "xml/XmlDocument.h"

namespace lx {
namespace {

// The root's text is read whether or not the load succeeded, so the input must yield at least a
// root element. A caller that cares about failure passes ok.
std::u16string LoadedText(std::string_view bytes, unsigned codePage, bool* ok = nullptr) {
    TStringStream stream{std::string(bytes)};
    IXMLDocument doc = TXMLDocument::Create();
    const bool loaded = doc->LoadFromStream(stream, codePage);
    if (ok) *ok = loaded;
    return doc->DocumentElement()->NodeValue();
}

std::string Utf16Le(std::u16string_view text) {
    // Copies the units as they lie in memory, which is low byte first on a little-endian host:
    // U+4E2D becomes 2D 4E.
    return std::string(reinterpret_cast<const char*>(text.data()), text.size() * 2);
}

std::string Utf16Be(std::u16string_view text) {
    std::string out;
    for (char16_t c : text) out += {static_cast<char>(c >> 8), static_cast<char>(c & 0xFF)};
    return out;
}

std::string Utf32(std::u32string_view text, bool bigEndian) {
    std::string out;
    for (char32_t c : text) {
        for (int i = 0; i < 4; ++i) {
            // The shift runs 24, 16, 8, 0 in big-endian order and 0, 8, 16, 24 otherwise. U+FEFF
            // in little-endian form is FF FE 00 00, which begins like the UTF-16 mark.
            const int shift = bigEndian ? 24 - 8 * i : 8 * i;
            out.push_back(static_cast<char>((c >> shift) & 0xFF));
        }
    }
    return out;
}

TEST(XmlEncoding, ByteOrderMarksAndRequestedCodePages) {
    struct Case {
        const char* what;
        std::string bytes;
        unsigned requested;
        std::u16string text;
    };
    // Precedence runs from mark to declaration to requested code page. C3 A9 without a mark is one
    // character under 65001 but two under 28591. A sequence cut short costs a single U+FFFD
    // however many of its bytes were present (F0 9F 98 gives one), while bytes that cannot begin a
    // character cost one each, so C0 BC gives two. The zero bytes of the reversed UTF-32 mark need
    // a std::string with an explicit length.
    const Case cases[] = {
        {"UTF-8 mark wins over the request", "\xEF\xBB\xBF<r>\xC3\xA9</r>", 1252, u"\u00e9"},
        {"no mark: the request", "<r>\xC3\xA9</r>", 65001, u"\u00e9"},
        {"no mark, Latin-1 requested", "<r>\xC3\xA9</r>", 28591, u"\u00c3\u00a9"},
        {"UTF-16 LE mark", "\xFF\xFE" + Utf16Le(u"<r>\u4e2d</r>"), 65001, u"\u4e2d"},
        {"UTF-16 BE mark", "\xFE\xFF" + Utf16Be(u"<r>\u4e2d</r>"), 65001, u"\u4e2d"},
        {"UTF-16 requested without a mark", Utf16Le(u"<r>x</r>"), 1200, u"x"},
        {"UTF-32 LE mark", Utf32(U"\uFEFF<r>\U0001F600</r>", false), 65001, u"\U0001F600"},
        {"UTF-32 reversed mark", "\xFE\xFF" + std::string("\0\0", 2) + Utf32(U"<r>a</r>", true), 65001, u"a"},
        {"four-byte UTF-8", "<r>\xF0\x9F\x98\x80</r>", 65001, u"\U0001F600"},
        {"truncated two-byte sequence", "<r>a\xC3</r>", 65001, u"a\uFFFD"},
        {"truncated at the very end", "<r>a\xE4\xB8", 65001, u"a\uFFFD"},
        {"truncated four-byte sequence", "<r>\xF0\x9F\x98", 65001, u"\uFFFD"},
        {"bytes that start nothing", "<r>\xFF\x80</r>", 65001, u"\uFFFD\uFFFD"},
        {"overlong form", "<r>\xC0\xBC</r>", 65001, u"\uFFFD\uFFFD"},
        {"declaration switches to Latin-1", "<?xml encoding=\"ISO-8859-1\"?><r>\xE9</r>", 65001, u"\u00e9"},
        {"a mark wins over the declaration", "\xEF\xBB\xBF<?xml encoding='iso-8859-1'?><r>\xC3\xA9</r>", 65001,
         u"\u00e9"},
        {"unknown encoding names change nothing", "<?xml encoding='klingon'?><r>\xC3\xA9</r>", 65001, u"\u00e9"},
        {"a quote must follow the equals sign", "<?xml encoding = 'iso-8859-1'?><r>\xC3\xA9</r>", 65001, u"\u00e9"},
    };
    for (const auto& c : cases) {
        bool ok = false;
        // LoadedText fills ok, so this line has to run before the next. Malformed bytes are
        // replaced and do not make the load fail.
        EXPECT_EQ(LoadedText(c.bytes, c.requested, &ok), c.text) << c.what;
        EXPECT_TRUE(ok) << c.what;
    }
}

TEST(XmlEncoding, LoadXmlIsAlwaysUtf16) {
    IXMLDocument doc = TXMLDocument::Create();
    // The argument is already UTF-16, so the declared utf-8 must not trigger a second decoding.
    ASSERT_TRUE(doc->LoadXML(u"<?xml version=\"1.0\" encoding=\"utf-8\"?><r>\u4e2d</r>"));
    EXPECT_EQ(doc->DocumentElement()->NodeValue(), u"\u4e2d");
    IXMLDocument fromString = XMLDocFromString(u"<r a='1'/>");
    EXPECT_EQ(fromString->DocumentElement()->GetAttribute(u"a"), u"1");
}

std::string Saved(TXMLDocument& doc, unsigned codePage) {
    // The 35 stale bytes outnumber short results such as the 8 bytes of the Latin-1 case, so a
    // save that overwrote without truncating would leave a visible tail.
    TStringStream out("stale bytes that saving must remove");
    doc.SaveToStream(out, xfCompact, codePage);
    return out.DataString();
}

TEST(XmlEncoding, SavingWritesTheMarkOfTheCodePage) {
    IXMLDocument doc = TXMLDocument::Create(u"r");
    doc->DocumentElement()->SetNodeValue(u"\u00e9\U0001F600");
    EXPECT_EQ(Saved(*doc, 65001), "\xEF\xBB\xBF<r>\xC3\xA9\xF0\x9F\x98\x80</r>");
    EXPECT_EQ(Saved(*doc, 1200), "\xFF\xFE" + Utf16Le(u"<r>\u00e9\U0001F600</r>"));
    EXPECT_EQ(Saved(*doc, 12000), Utf32(U"\uFEFF<r>\u00e9\U0001F600</r>", false));
    // U+1F600 has no Latin-1 byte, so it is dropped before code page 28591 is tried. That output
    // carries no mark.
    doc->DocumentElement()->SetNodeValue(u"\u00e9");
    EXPECT_EQ(Saved(*doc, 28591), "<r>\xE9</r>");
    // The declaration's encoding wins over the code page asked for.
    doc->SetXMLEncoding(u"UTF-16");
    // SetXMLEncoding gives a document without a declaration one with version 1.0; the next call
    // replaces the encoding in it. The mark follows the encoding really written.
    EXPECT_EQ(Saved(*doc, 65001), "\xFF\xFE" + Utf16Le(u"<?xml version=\"1.0\" encoding=\"UTF-16\"?><r>\u00e9</r>"));
    doc->SetXMLEncoding(u"iso-8859-1");
    EXPECT_EQ(Saved(*doc, 65001), "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><r>\xE9</r>");
}

TEST(XmlEncoding, EveryTableEncodingThisPlatformConvertsRoundTrips) {
    int converted = 0;
    for (const auto& row : kXmlCodePages) {
        if (!IsCodePageSupported(row.codePage)) continue;
        ++converted;
        IXMLDocument doc = TXMLDocument::Create(u"r");
        doc->SetXMLEncoding(row.name);
        IXMLNode root = doc->DocumentElement();
        root->SetAttribute(u"name", row.name);
        root->SetNodeValue(u"plain ASCII text & <markup>");
        TStringStream saved;
        // Both directions ask for 65001, so the row's encoding can come into play only through the
        // declaration or a mark.
        doc->SaveToStream(saved, xfIndented, 65001);
        saved.SetPosition(0);
        IXMLDocument again = TXMLDocument::Create();
        ASSERT_TRUE(again->LoadFromStream(saved, 65001)) << Utf16ToUtf8(row.name);
        EXPECT_EQ(again->XML(), doc->XML()) << Utf16ToUtf8(row.name);
    }
#ifdef _WIN32
    // The platform converts the whole table; Wine lacks only iso-2022-jp.
    EXPECT_GE(converted, static_cast<int>(kXmlCodePages.size()) - 1);
#else
    EXPECT_GE(converted, 3);  // utf-16, iso-8859-1 and utf-8
#endif
}

// Declarations name encodings by the platform's registered names and common aliases too; every name of the
// declaration table keeps its code page.
TEST(XmlEncoding, EncodingsAreKnownByTheirCommonNames) {
    struct Case {
        const char* name;
        unsigned codePage;
        std::string text;  // in that encoding
        std::u16string decoded;
    };
    // Shift_JIS and shift-jis both lead to 932, and GB2312 and GBK share 936. The GBK row's last
    // byte, 46, lies in the ASCII range; it is written as an escape because a bare F would be read
    // as a further digit of the escape before it.
    const Case cases[] = {
        {"Shift_JIS", 932, "\x93\xFA\x96\x7B\x8C\xEA", u"\u65e5\u672c\u8a9e"},
        {"GB2312", 936, "\xD6\xD0\xCE\xC4", u"\u4e2d\u6587"},
        {"GBK", 936, "\xD6\xD0\xCE\xC4\xE9\x46", u"\u4e2d\u6587\u9555"},
        {"Big5", 950, "\xA4\xA4\xA4\xE5", u"\u4e2d\u6587"},
        {"EUC-KR", 949, "\xC7\xD1\xB1\xB9\xBE\xEE", u"\ud55c\uad6d\uc5b4"},
        {"KOI8-R", 20866, "\xF0\xD2\xC9\xD7\xC5\xD4", u"\u041f\u0440\u0438\u0432\u0435\u0442"},
        {"euc-jp", 20932, "\xC6\xFC\xCB\xDC\xB8\xEC", u"\u65e5\u672c\u8a9e"},
        {"shift-jis", 932, "\x93\xFA", u"\u65e5"},
    };
    for (const Case& c : cases) {
        const std::u16string name = Utf8ToUtf16(c.name);
        EXPECT_EQ(CodePageOfName(name), c.codePage) << c.name;
#ifdef _WIN32
        // The load requests 65001, so the expected text appears only when the declared name is
        // honoured.
        const std::string file =
            "<?xml version=\"1.0\" encoding=\"" + std::string(c.name) + "\"?><r>" + c.text + "</r>";
        bool ok = false;
        EXPECT_EQ(LoadedText(file, 65001, &ok), c.decoded) << c.name;
        EXPECT_TRUE(ok) << c.name;
#endif
    }
    for (const auto& row : kXmlCodePages) EXPECT_EQ(CodePageOfName(row.name), row.codePage) << Utf16ToUtf8(row.name);
    EXPECT_EQ(CodePageOfName(u"no-such-encoding"), 0u);
}

#ifdef _WIN32
TEST(XmlEncoding, PlatformCodePagesDecodeAndEncode) {
    EXPECT_EQ(LoadedText("<?xml version='1.0' encoding='windows-1252'?><r>\x80</r>", 65001), u"\u20ac");
    EXPECT_EQ(LoadedText("<?xml version='1.0' encoding='windows-1251'?><r>\xC0\xE1</r>", 65001), u"\u0410\u0431");
    EXPECT_EQ(LoadedText("<?xml version='1.0' encoding='shift-jis'?><r>\x82\xA0</r>", 65001), u"\u3042");
    IXMLDocument doc = TXMLDocument::Create(u"r");
    doc->SetXMLEncoding(u"windows-1251");
    doc->DocumentElement()->SetNodeValue(u"\u0410");
    EXPECT_EQ(Saved(*doc, 65001), "<?xml version=\"1.0\" encoding=\"windows-1251\"?><r>\xC0</r>");
}
#else
TEST(XmlEncoding, CodePagesThePlatformCannotConvertFailClearly) {
    IXMLDocument doc = TXMLDocument::Create(u"r");
    TStringStream out;
    try {
        doc->SaveToStream(out, xfCompact, 932);
        ADD_FAILURE() << "no EVxTextStream";
    } catch (const EVxTextStream& e) {
        EXPECT_EQ(e.Message(), u"TVxTextStream.Write failed. System Error.  Code: 87.\r\nerror 87");
        EXPECT_EQ(e.HelpContext(), 3001);
    }
}
#endif

TEST(XmlEncoding, EncodedStreamReadsAndWritesUtf16Bytes) {
    TStringStream bytes("\xEF\xBB\xBF\x61\xC3\xA9");
    TVxTextStream reader(bytes, 1252, 0, vaRead);
    EXPECT_EQ(reader.CodePage(), 65001u);
    EXPECT_TRUE(reader.Flags() & vxUnicode);
    char16_t units[4] = {};
    // Counts are bytes of UTF-16, not characters or source bytes: 2 bytes are one unit, the letter
    // a. The next call asks for 8 but gets 2, because C3 A9 is the one character left and fills
    // one unit.
    EXPECT_EQ(reader.Read(units, 2), 2u);
    EXPECT_EQ(reader.Read(units + 1, 8), 2u);
    EXPECT_EQ(std::u16string(units, 2), u"a\u00e9");

    TStringStream latin("ab");
    TVxTextStream odd(latin, 28591, 0, vaRead);
    try {
        odd.Read(units, 3);
        ADD_FAILURE() << "no EVxTextStream";
    } catch (const EVxTextStream& e) {
        EXPECT_EQ(e.Message(), u"TVxTextStream:Cannot convert odd number of bytes: 3");
        EXPECT_EQ(e.HelpContext(), 3005);
    }

    // A surrogate pair split between two writes is still encoded as one character.
    TStringStream out;
    {
        TVxTextStream writer(out, 65001, vxUtf8Mark, vaWrite);
        const std::u16string pair = u"\U0001F600";
        // The first write carries the high surrogate D83D alone, which has no UTF-8 form. The
        // writer has to keep it until DE00 arrives and then emit F0 9F 98 80 once.
        writer.Write(pair.data(), 2);
        writer.Write(pair.data() + 1, 2);
    }
    EXPECT_EQ(out.DataString(), "\xEF\xBB\xBF\xF0\x9F\x98\x80");
}

TEST(XmlEncoding, CharacterStreamPushbackAndPositions) {
    TStringStream bytes("ab\ncd");
    TXMLTextStream stream(bytes, 65001, TXMLTextStream::kRead);
    char16_t c = 0;
    ASSERT_TRUE(stream.ReadChar(c));
    ASSERT_TRUE(stream.ReadChar(c));
    stream.UndoRead();
    ASSERT_TRUE(stream.ReadChar(c));
    EXPECT_EQ(c, u'b');
    // This b was itself reread after an undo, so it cannot be undone again. UndoRead does not
    // report that; the next ReadChar throws. Reading then goes on behind b, as the two characters
    // fetched below show.
    stream.UndoRead();
    try {
        stream.ReadChar(c);
        ADD_FAILURE() << "a second undo level";
    } catch (const EXMLException& e) {
        EXPECT_EQ(e.ErrorIndex(), 23);
        EXPECT_EQ(e.DOMCode(), 5);
        EXPECT_EQ(e.Message(), u"Internal error: Only one undo level is supported");
    }
    std::u16string rest;
    EXPECT_TRUE(stream.ReadChars(rest, 2));
    EXPECT_EQ(rest, u"\nc");
    EXPECT_EQ(stream.Line(), 2);
    EXPECT_EQ(stream.Column(), 1);
    EXPECT_FALSE(stream.ReadChars(rest, 5));

    std::u16string text;
    TXMLTextStream writer(text);
    writer.OutputChar(u'x');
    writer.OutputChar(u'y');
    EXPECT_EQ(writer.OutputLength(), 2);
    EXPECT_EQ(writer.TakeOutput(), u"xy");
    EXPECT_EQ(writer.OutputLength(), 0);
}

TEST(XmlEncoding, StreamWrapperAnswersSizeWithoutMovingTheStream) {
    TStringStream bytes("0123456789");
    bytes.SetPosition(4);
    TVxStreamWrapper wrapper(bytes);
    EXPECT_EQ(wrapper.Size(), 10);
    EXPECT_EQ(wrapper.Seek(0, TSeekOrigin::soEnd), 10);
    EXPECT_EQ(wrapper.Seek(4, TSeekOrigin::soBeginning), 4);
    EXPECT_EQ(bytes.Position(), 4);
    // Position 4 proves little above, since the wrapper had been moved back to the stream's own
    // place. With 7 the two differ, which shows that Seek merely records the target.
    wrapper.Seek(7, TSeekOrigin::soBeginning);
    EXPECT_EQ(bytes.Position(), 4);  // moved only before the next read
    char c = 0;
    EXPECT_EQ(wrapper.Read(&c, 1), 1u);
    EXPECT_EQ(c, '7');
}

TEST(XmlEncoding, FilesLoadAndSave) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "lx_xml_encoding_test";
    std::filesystem::create_directories(folder);
    const std::u16string name = (folder / "doc.xml").u16string();
    const std::u16string missing = (folder / "missing.xml").u16string();

    EXPECT_EQ(XMLDocFromFile(missing), nullptr);
    IXMLDocument doc = TXMLDocument::Create(u"LanguageResource");
    doc->DocumentElement()->SetAttribute(u"name", u"English \u00e9");
    EXPECT_TRUE(SaveXMLDocToFile(*doc, name));
    IXMLDocument loaded = XMLDocFromFile(name);
    ASSERT_TRUE(loaded);
    // Attribute lookup ignores case: NAME finds name.
    EXPECT_EQ(loaded->DocumentElement()->GetAttribute(u"NAME"), u"English \u00e9");
    EXPECT_EQ(loaded->ParseError()->URL(), u"");

    // The record names the file of a failed load.
    doc->DocumentElement()->SetNodeValue(u"x");
    doc->SaveToFile(name, xfCompact, 65001);
    {
        // fmCreate replaces the saved document with 10 bytes whose end tag does not match. The
        // inner block closes the file before it is loaded again.
        TWideFileStream file(name, fmCreate);
        file.WriteBuffer("<a><b></a>", 10);
    }
    IXMLDocument failed = XMLDocFromFile(name);
    // A file that opens but does not parse still gives a document, so a non-null result alone does
    // not mean success.
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->ParseError()->ErrorCode(), 67);
    EXPECT_EQ(failed->ParseError()->URL(), name);

    // Only a missing file gives no document: one that exists but cannot be opened is the caller's error to report.
    EXPECT_EQ(XMLDocFromFile(folder.u16string()), nullptr);
#ifdef _WIN32
    {
        // While holder keeps the file exclusively, opening it again fails. The block releases it
        // before remove_all, which could not delete a file held this way.
        TWideFileStream holder(name, fmOpenReadWrite | fmShareExclusive);
        EXPECT_THROW(XMLDocFromFile(name), EFOpenError);
    }
#endif
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace lx
