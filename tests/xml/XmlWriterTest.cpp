/*
 * These tests pin the exact text the writer produces. Trees are built through the document
 * interface or parsed with LoadXML, then written either by SaveToStream, whose bytes depend on a
 * format and a code page, or by XML(), which yields compact UTF-16 text without a byte order mark.
 * The expectations are literal strings, so a change of one blank or line end in the writer breaks
 * them. The last test closes the loop by reading saved bytes back and comparing the two trees
 * through XML().
 */
#include <gtest/gtest.h>

#include "foundation/Text.h"
#include "rtl/StringStream.h"
#include "xml/XmlDocument.h"
#include "xml/XmlWriter.h"

namespace lx {
namespace {

// Returns the raw bytes of the stream, so expectations include the byte order mark. With the
// default 65001 that is EF BB BF; the calls passing 28591 expect none.
std::string Save(TXMLDocument& doc, TXMLOutputFormat format, unsigned codePage = 65001) {
    TStringStream out;
    doc.SaveToStream(out, format, codePage);
    return out.DataString();
}

// One child holds text and the other is empty, so a single tree shows both the paired-tag and the
// self-closing form in each format.
IXMLDocument SampleDocument() {
    IXMLDocument doc = TXMLDocument::Create();
    doc->AppendChild(doc->CreateProcessingInstruction(u"xml", u"version=\"1.0\""));
    IXMLNode root = doc->AddChild(u"r");
    root->SetAttribute(u"a", u"1");
    root->AddChild(u"c")->SetNodeValue(u"t");
    root->AddChild(u"e");
    return doc;
}

TEST(XmlWriter, OutputFormats) {
    IXMLDocument doc = SampleDocument();
    const std::string bom = "\xEF\xBB\xBF";
    // Only the indented format puts a blank before the slash of an empty element: <e /> here, <e/>
    // in the two below.
    EXPECT_EQ(Save(*doc, xfIndented), bom + "<?xml version=\"1.0\"?>\r\n<r a=\"1\">\r\n  <c>t</c>\r\n  <e />\r\n</r>");
    EXPECT_EQ(Save(*doc, xfLineBreaks), bom + "<?xml version=\"1.0\"?>\r\n<r a=\"1\">\r\n<c>t</c>\r\n<e/>\r\n</r>");
    EXPECT_EQ(Save(*doc, xfCompact), bom + "<?xml version=\"1.0\"?><r a=\"1\"><c>t</c><e/></r>");
    // XML() on a node covers that node's subtree alone, so the declaration before the root is
    // absent.
    EXPECT_EQ(doc->DocumentElement()->XML(), u"<r a=\"1\"><c>t</c><e/></r>");

    // Comments and CDATA sections always start on a new line; after the root the level is "after content".
    IXMLDocument commented = TXMLDocument::Create();
    commented->AppendChild(commented->CreateComment(u"one\ntwo"));
    commented->AddChild(u"r")->AppendChild(commented->CreateCDATASection(u"x"));
    commented->AppendChild(commented->CreateComment(u"end"));
    // The LF inside the comment comes out as CRLF, in the compact format too. The closing </r>
    // follows the CDATA section directly, and the comment after the root is preceded by an empty
    // line.
    EXPECT_EQ(Save(*commented, xfIndented, 28591),
              "\r\n<!--one\r\ntwo-->\r\n<r>\r\n  <![CDATA[x]]></r>\r\n\r\n<!--end-->");
    EXPECT_EQ(Save(*commented, xfCompact, 28591), "<!--one\r\ntwo--><r><![CDATA[x]]></r><!--end-->");
    // A document without nodes still gets its byte order mark.
    EXPECT_EQ(Save(*TXMLDocument::Create(), xfIndented), bom);
}

TEST(XmlWriter, EmptyTextElementsAndEscaping) {
    IXMLDocument doc = TXMLDocument::Create(u"r");
    // With white space not preserved, the three blanks set below are dropped and the element is
    // written as <blank/>, just like the one given an empty string.
    doc->SetPreserveWhiteSpace(false);
    IXMLNode root = doc->DocumentElement();
    root->AddChild(u"blank")->SetNodeValue(u"   ");
    root->AddChild(u"empty")->SetNodeValue(u"");
    root->AddChild(u"t")->SetNodeValue(u"<&'\">");
    root->SetAttribute(u"a", u"<&'\">");
    // CRLF counts as one line end and a lone CR as another, so each becomes a single &#10;, while
    // the two LFs after 3 stay two. The quote rules differ by place: an apostrophe is left alone
    // in an attribute but becomes &apos; in text.
    root->SetAttribute(u"lines", u"1\n2\r\n3\n\n4\r5");
    EXPECT_EQ(root->XML(),
              u"<r a=\"&lt;&amp;'&quot;&gt;\" lines=\"1&#10;2&#10;3&#10;&#10;4&#10;5\"><blank/><empty/>"
              u"<t>&lt;&amp;&apos;&quot;&gt;</t></r>");

    IXMLDocument kept = TXMLDocument::Create(u"r");
    kept->DocumentElement()->SetNodeValue(u"a\n\nb");
    EXPECT_EQ(kept->DocumentElement()->XML(), u"<r>a&#10;&#10;b</r>");
    // A text beginning with white space keeps it as a reference, since reading skips literal blanks there.
    kept->DocumentElement()->SetNodeValue(u" x");
    EXPECT_EQ(kept->DocumentElement()->XML(), u"<r>&#32;x</r>");
    kept->DocumentElement()->SetNodeValue(u"\tx ");
    EXPECT_EQ(kept->DocumentElement()->XML(), u"<r>&#9;x </r>");
    // A CR that a reference gave is written as its own reference, so that it reads back as a CR.
    ASSERT_TRUE(kept->LoadXML(u"<r>a&#13;b&#13;&#10;c</r>"));
    EXPECT_EQ(kept->DocumentElement()->XML(), u"<r>a&#13;b&#13;&#10;c</r>");

    IXMLDocument other = TXMLDocument::Create();
    other->AppendChild(other->CreateDocType(u"r [<!ELEMENT r ANY>]"));
    other->AppendChild(other->CreateProcessingInstruction(u"pi", u"data"));
    // The fragment is created by the document but not appended to it, so its children must not
    // show up in other->XML(). Written by itself it has no tag of its own, only its children in
    // order.
    IXMLNode fragment = other->CreateDocumentFragment();
    fragment->AddChild(u"a");
    fragment->AddChild(u"b");
    EXPECT_EQ(other->XML(), u"<!DOCTYPE r [<!ELEMENT r ANY>]><?pi data?>");
    EXPECT_EQ(fragment->XML(), u"<a/><b/>");
}

TEST(XmlWriter, DeepTreesAreWrittenWithoutRecursion) {
    IXMLDocument doc = TXMLDocument::Create(u"r");
    IXMLNode node = doc->DocumentElement();
    // Each pass descends one level, giving a chain of 100000 nested elements under the root.
    for (int i = 0; i < 100000; ++i) node = node->AddChild(u"n");
    const std::u16string text = doc->XML();
    // The sum is 3 for <r>, 7 for each of the 99999 outer <n></n> pairs, 4 for the innermost <n/>
    // and 4 for </r>.
    EXPECT_EQ(text.size(), 3u + 99999u * 7u + 4u + 4u);
}

TEST(XmlWriter, SavedDocumentsReadBackTheSame) {
    // Mixed content round-trips in the compact format; line breaks and indentation would add to its texts.
    const std::u16string mixed =
        u"<?xml version=\"1.0\"?><!--c--><r a='x&#10;y' b='&lt;'>&#32;lead<e/>"
        u"<t>x&#10;&#10;y&#13;</t><![CDATA[a]]b]]>\u4e2d&#x1F600;\u0001</r>";
    // Text occurs only in the leaf s, so the line breaks and indentation added by the other
    // formats fall between elements and not inside a text.
    const std::u16string elementsOnly = u"<r a='1'><f name='x'><b caption='&quot;ok&quot;'/></f><s>text</s></r>";
    struct Case {
        std::u16string xml;
        TXMLOutputFormat format;
    };
    for (const Case& c : {Case{mixed, xfCompact}, Case{elementsOnly, xfCompact}, Case{elementsOnly, xfLineBreaks},
                          Case{elementsOnly, xfIndented}}) {
        IXMLDocument doc = TXMLDocument::Create();
        ASSERT_TRUE(doc->LoadXML(c.xml));
        TStringStream saved;
        doc->SaveToStream(saved, c.format, 65001);
        // Loading has to begin at the first saved byte, so the position is reset after the save.
        saved.SetPosition(0);
        IXMLDocument again = TXMLDocument::Create();
        ASSERT_TRUE(again->LoadFromStream(saved, 65001));
        // Both sides are compact text, so layout added by the saved format would show up here if
        // reading kept it as text nodes. The format is printed to tell the cases apart.
        EXPECT_EQ(again->XML(), doc->XML()) << c.format;
    }
}

}  // namespace
}  // namespace lx
