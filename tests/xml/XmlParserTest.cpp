/*
 * Checks the parser on text: which tree well-formed or tolerated input builds, which error,
 * position and partial tree damaged input leaves, and where the limit on nesting lies. LoadText
 * returns the document even after a failed load, so a test can read its ParseError and whatever
 * nodes were kept. Outline turns that tree into one string, which lets the table-driven tests
 * compare whole structures at once. The last tests cover the entity table and large inputs.
 */
#include <gtest/gtest.h>

#include "foundation/Text.h"
#include "rtl/StringStream.h"
#include "xml/XmlDocument.h"
#include "xml/XmlParser.h"

namespace lx {
namespace {

using namespace std::string_literals;

IXMLDocument LoadText(std::u16string_view text, bool* ok = nullptr) {
    IXMLDocument doc = TXMLDocument::Create();
    const bool loaded = doc->LoadXML(text);
    if (ok) *ok = loaded;
    return doc;
}

// A compact outline of a tree: elements as name(attributes){children}, text as "quoted", others by kind.
std::u16string Outline(TXMLNode& node) {
    std::u16string out;
    // The node passed in is not printed itself, so giving the document makes the doctype,
    // instructions and root appear in order.
    for (const auto& child : node.ChildNodes()->Items()) {
        switch (child->NodeType()) {
            case ntElement: {
                out += child->NodeName();
                if (child->Attributes()->Count() > 0) {
                    out += u'(';
                    for (const auto& attr : child->Attributes()->Items()) {
                        out += attr->NodeName() + u"=" + attr->NodeValue() + u";";
                    }
                    out += u')';
                }
                // Braces mark children, so an element without any prints as its bare name; that is
                // how a test sees that no empty text node was left behind.
                if (child->HasChildNodes()) out += u'{' + Outline(*child) + u'}';
                break;
            }
            case ntText:
                out += u'"' + child->NodeValue() + u'"';
                break;
            case ntCDATASection:
                out += u"CDATA[" + child->NodeValue() + u"]";
                break;
            case ntComment:
                out += u"#[" + child->NodeValue() + u"]";
                break;
            case ntProcessingInstruction:
                out += u"?" + child->NodeName() + u"[" + child->NodeValue() + u"]";
                break;
            case ntDocumentType:
                out += u"!DOCTYPE[" + child->NodeValue() + u"]";
                break;
            default:
                out += u"?";
                break;
        }
        out += u' ';
    }
    // Each child adds a trailing blank. The guard is needed because pop_back on an empty string is
    // undefined, and a node without children gets here with nothing written.
    if (!out.empty()) out.pop_back();
    return out;
}

TEST(XmlParser, WellFormedInputBuildsTheTree) {
    struct Case {
        std::u16string xml;
        std::u16string outline;
    };
    // In the row with three carriage return references, each gives its own CR, and the literal CR
    // LF after them becomes one LF. Line ends are thus normalised on the source characters; doing
    // it after expanding references would merge the last CR with the LF.
    const Case cases[] = {
        {u"<a/>", u"a"},
        {u"  <a  x='1'   y = \"2\" ></a>", u"a(x=1;y=2;)"},
        {u"<a x=\"it's\" y='say \"hi\"'/>", u"a(x=it's;y=say \"hi\";)"},
        {u"<a x=\"l1\nl2\tt\"/>", u"a(x=l1\nl2\tt;)"},             // line breaks and tabs stay in values
        {u"<a x='1' x='2'/>", u"a(x=1;x=2;)"},                     // both attributes of the same name remain
        {u"<r><a>x</a><b> y </b></r>", u"r{a{\"x\"} b{\"y \"}}"},  // leading blanks are skipped
        {u"<r>a<!--c-->b</r>", u"r{\"a\" #[c] \"b\"}"},
        {u"<r><!-- a - b --></r>", u"r{#[ a - b ]}"},
        {u"<r><!--keep--drop>x</r>", u"r{#[keep] \"x\"}"},  // after "--" everything up to ">" goes
        {u"<r><![CDATA[<&]]]></r>", u"r{CDATA[<&]]}"},      // a bracket before "]]>" stays
        {u"<?pi  some data ?><r/>", u"?pi[some data ] r"},
        {u"<?pi ?x?><r/>", u"?pi[?x] r"},
        {u"<!DOCTYPE r [<!ENTITY a \"x>\">]><r/>", u"!DOCTYPE[r [<!ENTITY a \"x>\">]] r"},
        {u"<r>&lt;&amp;&gt;&quot;&apos;&eacute;&Eacute;&plusm;&#65;&#x42;</r>", u"r{\"<&>\"'\u00e9\u00c9\u00b1AB\"}"},
        {u"<r>&#x1F600;&#128512;</r>", u"r{\"\U0001F600\U0001F600\"}"},  // above U+FFFF: surrogate pairs
        // Literal line ends read as LF wherever they stand; a reference gives exactly its character.
        {u"<r>a\r\nb\rc</r>", u"r{\"a\nb\nc\"}"},
        {u"<r>a&#13;&#x0d;&#xD;\r\nb&#13;&#10;</r>", u"r{\"a\r\r\r\nb\r\n\"}"},
        {u"<r><![CDATA[a\r\nb\rc]]><!--d\r\ne--></r>", u"r{CDATA[a\nb\nc] #[d\ne]}"},
        {u"<?pi a\r\nb\rc?><!DOCTYPE r\r\n[]><r/>", u"?pi[a\nb\nc] !DOCTYPE[r\n[]] r"},
        {u"<r a='&#13;\r\n'/>", u"r(a=\r\r\n;)"},  // attribute values keep their line breaks unchanged
        // Control characters are ordinary characters of text and values.
        {u"<r a='\u001f'>a\u0001\u0008b</r>", u"r(a=\u001f;){\"a\u0001\u0008b\"}"},
        {u"<r><a>x", u"r{a{\"x\"}}"},  // open elements at the end are kept
        {u"<r>x&", u"r{\"x \"}"},      // a reference cut off stands for a space
        {u"<! --c--><r/>", u"#[c] r"},
        {u"<_a:b-c.d/>", u"_a:b-c.d"},
        {u"< r/>", u"r"},
    };
    for (const auto& c : cases) {
        bool ok = false;
        IXMLDocument doc = LoadText(c.xml, &ok);
        EXPECT_TRUE(ok) << Utf16ToUtf8(c.xml) << ": " << Utf16ToUtf8(doc->ParseError()->Reason());
        EXPECT_EQ(Outline(*doc), c.outline) << Utf16ToUtf8(c.xml);
    }
}

TEST(XmlParser, ParentsAndDocTypeAreSet) {
    IXMLDocument doc = LoadText(u"<!DOCTYPE r><r a='1'><b/>t</r>");
    IXMLNode root = doc->DocumentElement();
    EXPECT_EQ(root->ParentNode(), IXMLNode(doc));
    EXPECT_EQ(root->FirstChild()->ParentNode(), root);
    EXPECT_EQ(root->LastChild()->ParentNode(), root);
    EXPECT_EQ(root->Attributes()->Item(0)->ParentNode(), root);
    EXPECT_EQ(root->OwnerDocument(), doc);
    ASSERT_TRUE(doc->DocType());
    EXPECT_EQ(doc->DocType()->NodeValue(), u"r");
    // DocType hands out the very node that stands first among the children, not a copy; RefCast
    // makes the two handles comparable.
    EXPECT_EQ(doc->DocType(), RefCast<TXMLDocumentType>(doc->FirstChild()));
}

TEST(XmlParser, WhiteSpaceIsTrimmedWhenNotPreserved) {
    IXMLDocument doc = TXMLDocument::Create();
    doc->SetPreserveWhiteSpace(false);
    // With preservation off, x loses its blanks, and text made of blanks alone leaves no node,
    // even when the blank came from a character reference. Trimming therefore acts on the expanded
    // text.
    ASSERT_TRUE(doc->LoadXML(u"<r><a> x </a><b>  </b><c>&#32;</c></r>"));
    EXPECT_EQ(Outline(*doc), u"r{a{\"x\"} b c}");
}

// linePos is 1-based and points at the character that raised the error: in the first row below it
// is 6, the digit found where an equals sign was due.
struct ErrorCase {
    std::u16string xml;
    int code;
    int domCode;
    std::u16string reason;
    int line;
    int linePos;
};

TEST(XmlParser, ErrorsReportCodeMessageAndPosition) {
    // Rows holding a NUL need the s suffix, as a plain literal would end at the zero. A value
    // beyond 10FFFF is refused at the digit that exceeds it, so 110000 fails at 12, its last
    // digit, while D800 and 0 are refused at the semicolon. End tags match by case and include a
    // trailing blank, so B does not close b. Unknown declarations report code 0, the value a
    // successful load leaves as well; the load's return value is what tells them apart.
    const ErrorCase cases[] = {
        {u"<a x 1/>", 4, 5, u"Missing equals sign between attribute and attribute value.", 1, 6},
        {u"<a x=1/>", 7, 5, u"A string literal was expected, but no opening quote character was found.", 1, 6},
        {u"<1/>", 9, 5, u"A name started with an invalid character.", 1, 2},
        {u"<a =''/>", 9, 5, u"A name started with an invalid character.", 1, 4},
        {u"<a!/>", 10, 5, u"A name contained an invalid character.", 1, 3},
        {u"<a x!=''/>", 10, 5, u"A name contained an invalid character.", 1, 5},
        {u"<a x='<'/>", 11, 5, u"The character \"<\" cannot be used in an attribute value.", 1, 7},
        {u"<a /x>", 15, 5, u"The character \">\" was expected.", 1, 5},
        {u"<a / >", 24, 5, u"Whitespace is not allowed at this location.", 1, 5},
        {u"<r>&a b;</r>", 18, 5, u"A semi colon character was expected.", 1, 6},
        {u"<r>&#a;</r>", 19, 5, u"An invalid character was found inside an entity reference.", 1, 6},
        {u"<r>&#X41;</r>", 19, 5, u"An invalid character was found inside an entity reference.", 1, 6},
        {u"<r>& x;</r>", 24, 5, u"Whitespace is not allowed at this location.", 1, 5},
        {u"<r>&#1a;</r>", 34, 5, u"Invalid character for decimal digit.", 1, 7},
        {u"<r>&#xG;</r>", 35, 5, u"Invalid character for hexadecimal digit.", 1, 7},
        {u"<r>&#x110000;</r>", 36, 5, u"Invalid Unicode character value for this platform.", 1, 12},
        {u"<r>&#0;</r>", 36, 5, u"Invalid Unicode character value for this platform.", 1, 7},
        {u"<r>&#xD800;</r>", 36, 5, u"Invalid Unicode character value for this platform.", 1, 11},
        {u"<r>a\0</r>"s, 36, 5, u"Invalid Unicode character value for this platform.", 1, 5},
        {u"<r>a&amp;\0</r>"s, 36, 5, u"Invalid Unicode character value for this platform.", 1, 10},
        {u"<r a='\0'/>"s, 36, 5, u"Invalid Unicode character value for this platform.", 1, 7},
        {u"<r>&plusmn;</r>", 91, 5, u"Reference to undefined entity plusmn.", 1, 11},
        {u"<r>&Amp;</r>", 91, 5, u"Reference to undefined entity Amp.", 1, 8},
        {u"<a><b></a>", 67, 3, u"End tag a does not match the start tag b.", 1, 10},
        {u"<a>\n  <b>\n  </B>", 67, 3, u"End tag B does not match the start tag b.", 3, 6},
        {u"<a></a >", 67, 3, u"End tag a  does not match the start tag a.", 1, 8},
        {u"<r>\n<!-x--></r>", 0, 5, u"Invalid node <!-x", 2, 4},
        {u"<!whatever <!--c--><r/>", 0, 5, u"Invalid node <!w", 1, 3},
        {u"<r><!ELEMENT r ANY></r>", 0, 5, u"Invalid node <!E", 1, 6},
        {u"<!DOCTYPo r><r/>", 0, 5, u"Invalid node <!DOCTYPo", 1, 9},
        {u"<r><![CDATx[a]]></r>", 0, 5, u"Invalid node <![CDATx", 1, 11},
        {u"<r><!-- never closed", 15, 5, u"The character \">\" was expected.", 1, 20},
        {u"<?1?>", 9, 5, u"A name started with an invalid character.", 1, 3},
        {u"<?xml?>", 10, 5, u"A name contained an invalid character.", 1, 6},
    };
    for (const auto& c : cases) {
        bool ok = true;
        IXMLDocument doc = LoadText(c.xml, &ok);
        const auto& error = *doc->ParseError();
        EXPECT_FALSE(ok) << Utf16ToUtf8(c.xml);
        EXPECT_EQ(error.ErrorCode(), c.code) << Utf16ToUtf8(c.xml);
        EXPECT_EQ(error.Reason(), c.reason) << Utf16ToUtf8(c.xml);
        EXPECT_EQ(error.Line(), c.line) << Utf16ToUtf8(c.xml);
        EXPECT_EQ(error.LinePos(), c.linePos) << Utf16ToUtf8(c.xml);
    }
}

// Input that ends inside markup is a damaged document: the load fails and says where, and the nodes read before
// stay. Input that ends inside an element's content is accepted, the open elements holding what was read.
TEST(XmlParser, InputCutOffInsideMarkupFails) {
    struct Case {
        std::u16string xml;
        std::u16string outline;  // what was read before the cut
    };
    // An attribute joins its element before its value is complete: the cut after x leaves an empty
    // value, and the cut inside the quotes leaves the 1 read so far. Comments, CDATA sections,
    // instructions and doctypes join only when complete, so a cut inside them leaves no trace in
    // the outline.
    const Case cases[] = {
        {u"<doc", u"doc"},
        {u"<r><a x", u"r{a(x=;)}"},
        {u"<r><a x='1", u"r{a(x=1;)}"},
        {u"<r><a x='1'/", u"r{a(x=1;)}"},
        {u"<r></r", u"r"},
        {u"<r>\n<", u"r"},
        {u"<r><!", u"r"},
        {u"<r><!DOCT", u"r"},
        {u"<r><!--c-", u"r"},
        {u"<r><![CDATA[open", u"r"},
        {u"<r><![CDATA[a]]", u"r"},
        {u"<r><?pi", u"r"},
        {u"<r><?pi unfinished", u"r"},
        {u"<r><?pi data?", u"r"},
        {u"<!DOCTYPE r [", u""},
    };
    for (const auto& c : cases) {
        bool ok = true;
        IXMLDocument doc = LoadText(c.xml, &ok);
        const auto& error = *doc->ParseError();
        EXPECT_FALSE(ok) << Utf16ToUtf8(c.xml);
        EXPECT_EQ(error.ErrorCode(), 15) << Utf16ToUtf8(c.xml);
        EXPECT_EQ(error.Reason(), u"The character \">\" was expected.") << Utf16ToUtf8(c.xml);
        const std::size_t lastLine = c.xml.rfind(u'\n');
        // The error stands at the last character read, so the expected column is the length of the
        // final line. For the row with a line break the size is 5 and the break is at index 3,
        // giving 5 - 3 - 1 = 1.
        const std::size_t column = lastLine == std::u16string::npos ? c.xml.size() : c.xml.size() - lastLine - 1;
        EXPECT_EQ(error.LinePos(), static_cast<int>(column)) << Utf16ToUtf8(c.xml);
        EXPECT_EQ(Outline(*doc), c.outline) << Utf16ToUtf8(c.xml);
    }
}

TEST(XmlParser, ErrorRecordHoldsSourceLineAndBytePosition) {
    IXMLDocument doc = TXMLDocument::Create();
    TStringStream bytes("<a><b></a>");
    EXPECT_FALSE(doc->LoadFromStream(bytes, 65001));
    const auto& error = *doc->ParseError();
    EXPECT_EQ(error.ErrorCode(), 67);
    EXPECT_EQ(error.Line(), 1);
    // The mismatch is noticed at the closing bracket, the tenth and last character, so column and
    // byte position are both 10 and the source text holds the whole line.
    EXPECT_EQ(error.LinePos(), 10);
    EXPECT_EQ(error.SrcText(), u"<a><b></a>");
    EXPECT_EQ(error.FilePos(), 10);
    EXPECT_EQ(error.URL(), u"");
    // The nodes read before the error stay.
    EXPECT_EQ(Outline(*doc), u"a{b}");
    // So do the attributes read before an error inside a start tag, and the siblings before it.
    EXPECT_FALSE(doc->LoadXML(u"<a><c/>t<b x='1' y=2/></a>"));
    // y was added before its missing quote was found, so it remains with an empty value, and the
    // unfinished b stays in the tree as the last child after t.
    EXPECT_EQ(Outline(*doc), u"a{c \"t\" b(x=1;y=;)}");
    EXPECT_EQ(doc->DocumentElement()->LastChild()->PreviousSibling()->NodeValue(), u"t");

    // Positions count UTF-16 units; the byte position counts the encoded bytes (and the mark).
    TStringStream utf8("\xEF\xBB\xBF<r>\n\xC3\xA9\xE4\xB8\xAD<x y />");
    EXPECT_FALSE(doc->LoadFromStream(utf8, 65001));
    EXPECT_EQ(doc->ParseError()->ErrorCode(), 4);
    EXPECT_EQ(doc->ParseError()->Line(), 2);
    // Two non-ASCII units plus the six characters up to the slash make 8; the source text stops
    // there too, leaving out the closing bracket.
    EXPECT_EQ(doc->ParseError()->LinePos(), 8);
    EXPECT_EQ(doc->ParseError()->SrcText(), u"\u00e9\u4e2d<x y /");
    // The terms are the mark, the first line with its break, the two-byte and the three-byte
    // character, and six ASCII bytes: 18 in all.
    EXPECT_EQ(doc->ParseError()->FilePos(), 3 + 4 + 2 + 3 + 6);

    // A successful load clears the record.
    EXPECT_TRUE(doc->LoadXML(u"<ok/>"));
    EXPECT_EQ(doc->ParseError()->ErrorCode(), 0);
    EXPECT_EQ(doc->ParseError()->Reason(), u"");
}

TEST(XmlParser, NestingDepthIsBoundedExactlyAtTheLimit) {
    const auto nested = [](int depth) {
        std::u16string text;
        for (int i = 0; i < depth; ++i) text += u"<e>";
        for (int i = 0; i < depth; ++i) text += u"</e>";
        return text;
    };
    bool ok = false;
    IXMLDocument doc = LoadText(nested(kXmlMaxNestingDepth), &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(doc->GetElementsByTagName(u"e")->Count(), kXmlMaxNestingDepth - 1);  // the root is left out
    doc = LoadText(nested(kXmlMaxNestingDepth + 1), &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(doc->ParseError()->Reason(), u"Elements are nested more than 1000 levels deep.");
    // Each start tag has 3 characters and the error is raised as tag 1001 closes, at 3 * 1001 =
    // 3003, before an end tag has been read.
    EXPECT_EQ(doc->ParseError()->LinePos(), 3 * (kXmlMaxNestingDepth + 1));
    // Empty elements do not nest, however many there are.
    std::u16string flat = u"<r>";
    for (int i = 0; i < 5000; ++i) flat += u"<e/>";
    EXPECT_TRUE(LoadText(flat + u"</r>", &ok)->DocumentElement()->HasChildNodes());
    EXPECT_TRUE(ok);
}

TEST(XmlParser, EntityTableSpelling) {
    struct Case {
        std::u16string_view name;
        char16_t character;
    };
    // Lookup is case-sensitive: Eacute and eacute are two characters, and EACUTE is none. A result
    // of 0 means not found, and it cannot be mistaken for a character because the parser refuses
    // NUL anyway. The spellings are the table's own, so plusm is known and plusmn is not; changing
    // one alters which documents load.
    const Case cases[] = {{u"quot", 34},  {u"amp", 38},     {u"apos", 39},    {u"lt", 60},    {u"gt", 62},
                          {u"nbsp", 160}, {u"plusm", 177},  {u"supl", 185},   {u"circ", 194}, {u"ring", 197},
                          {u"ieth", 240}, {u"Eacute", 201}, {u"eacute", 233}, {u"yuml", 255}, {u"plusmn", 0},
                          {u"EACUTE", 0}, {u"", 0}};
    for (const auto& c : cases) EXPECT_EQ(CharacterEntity(c.name), c.character) << Utf16ToUtf8(std::u16string(c.name));
}

TEST(XmlParser, LongTextsAndManyAttributesStayLinear) {
    // Large inputs of one shape each; quadratic work would take far longer than the sanitizer build allows.
    std::u16string text = u"<r a='";
    // Copying the whole value for each added character would move about 2,000,000 squared over 2,
    // or 2 trillion, units for this run alone.
    text.append(2'000'000, u'v');
    text += u"'>";
    text.append(2'000'000, u'x');
    text += u"&amp;</r>";
    bool ok = false;
    IXMLDocument doc = LoadText(text, &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(doc->DocumentElement()->GetAttribute(u"a").size(), 2'000'000u);
    // The reference after the run joins the same text: 2,000,000 characters plus 1 for the
    // ampersand.
    EXPECT_EQ(doc->DocumentElement()->NodeValue().size(), 2'000'001u);

    std::u16string attrs = u"<r";
    // The names a0 to a19999 all differ, so searching the earlier attributes on each append would
    // cost about 200 million comparisons.
    for (int i = 0; i < 20000; ++i) attrs += u" a" + IntToStr(i) + u"='1'";
    doc = LoadText(attrs + u"/>", &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(doc->DocumentElement()->Attributes()->Count(), 20000);
}

}  // namespace
}  // namespace lx
