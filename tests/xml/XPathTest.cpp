/*
 * Runs the small XPath dialect of TXPathLite against a parsed fixture and checks both the nodes
 * found and their order. Results are turned into short strings by Describe and DescribeAll, so
 * that a table of queries can state its expectations as text. Separate tests look at the parsed
 * steps and predicates, at paths without any step, and at very deep and very wide trees. The
 * dialect differs from standard XPath in several ways, such as 0-based positions and names
 * compared without regard to case, and the expectations fix those differences.
 */
#include <gtest/gtest.h>

#include "foundation/Format.h"
#include "foundation/Text.h"
#include "rtl/Errors.h"
#include "xml/XPathLite.h"
#include "xml/XmlDocument.h"

namespace lx {
namespace {

constexpr char16_t kFixture[] =
    uR"(<?xml version="1.0"?>
<LanguageResource Id="ENU" name="English">
  <Forms>
    <frmError Caption="Error"><btnClose Caption="Close"/></frmError>
    <TfrmError name="FRMERROR" id=""><Button caption="first"/><Button caption="second"/></TfrmError>
    <TfrmError name="other" id="7"/>
  </Forms>
  <Root>
    <Item name="btnOK" id="1">a</Item>
    <Item name="BTNCancel" id="">b</Item>
    <Item name="lbl">c<!--note--></Item>
  </Root>
  <r><a><x id="inA"/></a><x id="later"><x id="nested"/></x></r>
</LanguageResource>)";

// Each call parses a new document. A parse failure is reported here, but the document is still
// returned, so queries after it fail as well.
IXMLDocument Fixture() {
    IXMLDocument doc = TXMLDocument::Create();
    EXPECT_TRUE(doc->LoadXML(kFixture));
    return doc;
}

// A node as the tests name it: its name, then its first identifying attribute or its value.
std::u16string Describe(TXMLNode& node) {
    // Built with += throughout: chained concatenation trips a false -Wrestrict warning of GCC 12 at -O3.
    std::u16string text;
    switch (node.NodeType()) {
        case ntElement:
            text = node.NodeName();
            // The order id, name, caption decides, and empty values are passed over: the Item with
            // id="" is described as Item:BTNCancel. Lookup ignores case, which is how frmError
            // gets its Caption.
            for (const char16_t* key : {u"id", u"name", u"caption"}) {
                const std::u16string value = node.GetAttribute(key);
                if (!value.empty()) {
                    text += u':';
                    text += value;
                    break;
                }
            }
            return text;
        case ntAttribute:
            text.push_back(u'@');
            text += node.NodeName();
            text += u'=';
            text += node.NodeValue();
            return text;
        case ntComment:
            return u"#comment";
        default:
            text.push_back(u'"');
            text += node.NodeValue();
            text += u'"';
            return text;
    }
}

// Descriptions are joined by blanks, and the query test cuts at the first blank to get the first
// hit. Fixture names and values that end up in a description must therefore contain none.
std::u16string DescribeAll(const IXMLNodeList& list) {
    std::u16string text;
    for (const auto& node : list->Items()) {
        if (!text.empty()) text += u' ';
        text += Describe(*node);
    }
    return text;
}

struct Query {
    const char16_t* from;  // a path to the start node, "" for the document
    std::u16string path;
    std::u16string expected;
};

// Predicates treat an empty attribute as absent: Item[@id] finds just Item:1, and Item[!id] also
// takes the Item with id="". Selecting is different, since TfrmError@id returns that empty
// attribute as "@id=". An operand ending in * matches by prefix, so "btn*" takes btnOK and
// BTNCancel. An operand without its closing quote runs to the end of the path and still matches.
TEST(XPath, QueriesOverTheFixture) {
    IXMLDocument doc = Fixture();
    // For /LanguageResource/r//x, the x directly below r comes first and is not searched further,
    // so x:later precedes x:inA and nested is missing. For //x started at r, the search goes below
    // each child of r: it finds inA under a and nested under later, but not later itself.
    const Query queries[] = {
        // The language manager's two queries, from the document and from any node.
        {u"", Format(u"/%s/Forms/%s", {u"LanguageResource", u"frmError"}), u"frmError:Error"},
        {u"/LanguageResource/Root/Item", Format(u"/%s/Forms/%s", {u"LanguageResource", u"frmError"}),
         u"frmError:Error"},
        {u"", Format(u"/%s/Forms/%s[@name=\"%s\"]", {u"LanguageResource", u"TfrmError", u"frmError"}),
         u"TfrmError:FRMERROR"},
        {u"", u"/languageresource/FORMS/FrmError", u"frmError:Error"},
        {u"", u"/LanguageResource/Forms/TfrmError", u"TfrmError:FRMERROR TfrmError:7"},
        {u"", u"/LanguageResource/Forms/missing", u""},
        // Relative paths start at the node: children only.
        {u"/LanguageResource/Root", u"Item", u"Item:1 Item:BTNCancel Item:lbl"},
        {u"/LanguageResource", u"Item", u""},
        {u"/LanguageResource", u"Root/Item/..", u""},
        // Every predicate kind, with A-Z folded.
        {u"/LanguageResource/Root", u"Item[@id]", u"Item:1"},
        {u"/LanguageResource/Root", u"Item[!id]", u"Item:BTNCancel Item:lbl"},
        {u"/LanguageResource/Root", u"Item[@name=\"btn*\"]", u"Item:1 Item:BTNCancel"},
        {u"/LanguageResource/Root", u"Item[@name!=\"btn*\"]", u"Item:lbl"},
        {u"/LanguageResource/Root", u"Item[@NAME=\"BtnOk\"]", u"Item:1"},
        {u"/LanguageResource/Root", u"Item[@name!=\"lbl\"][@id]", u"Item:1"},
        {u"/LanguageResource/Root", u"ITEM[@name=\"say \"\"hi\"\"\"]", u""},
        // Positions are 0-based; a relative first step is the node itself, so only [0] passes.
        {u"", u"/LanguageResource/Root/Item[1]", u"Item:BTNCancel"},
        {u"", u"/LanguageResource/Root/Item[2][@name=\"lbl\"]", u"Item:lbl"},
        {u"", u"/LanguageResource/Root/Item[3]", u""},
        {u"/LanguageResource/Root", u"Item[1]", u""},
        {u"/LanguageResource/Root", u"Item[0]", u"Item:1 Item:BTNCancel Item:lbl"},
        // The wildcard takes every kind of node.
        {u"/LanguageResource/Root", u"Item/*", u"\"a\" \"b\" \"c\" #comment"},
        {u"", u"/*/Forms/*", u"frmError:Error TfrmError:FRMERROR TfrmError:7"},
        // Recursive steps: a node's own matches first, nothing inside a match of the same name.
        {u"", u"/LanguageResource/r//x", u"x:later x:inA"},
        {u"/LanguageResource/r", u"//x", u"x:inA x:nested"},
        {u"", u"/LanguageResource//Button", u"Button:first Button:second"},
        {u"", u"/LanguageResource//Forms//btnClose", u"btnClose:Close"},
        // Attribute selection ends the step at the first node that reaches it.
        {u"", u"/LanguageResource/Forms/TfrmError/Button@caption", u"@caption=first"},
        {u"", u"/LanguageResource/Forms/TfrmError@id", u"@id="},
        {u"", u"/LanguageResource/Forms/frmError/btnClose@missing", u""},
        // Unreadable parts add nothing and raise nothing.
        {u"/LanguageResource/Root", u"Item[@name='btnOK']", u""},
        {u"/LanguageResource/Root", u"Item[@name=\"btnOK", u"Item:1"},
        {u"/LanguageResource/Root", u"Item[abc]", u"Item:1 Item:BTNCancel Item:lbl"},
        {u"/LanguageResource/Root", u"Item[-1]", u"Item:1 Item:BTNCancel Item:lbl"},
        {u"/LanguageResource/Root", u"Item[99999999999999999999]", u"Item:1 Item:BTNCancel Item:lbl"},
        {u"/LanguageResource/Root", u"Item[@name", u"Item:1 Item:BTNCancel Item:lbl"},
        {u"/LanguageResource/Root", u"Item[", u"Item:1 Item:BTNCancel Item:lbl"},
        {u"/LanguageResource/Root", u"  Item  ", u"Item:1 Item:BTNCancel Item:lbl"},
        {u"/LanguageResource/Root", u"Item/", u"Item:1 Item:BTNCancel Item:lbl"},
        {u"/LanguageResource/Root", u"@@@", u""},
        {u"/LanguageResource/Root", u"]]]]=\"\"\"[[[", u""},
    };
    for (const auto& q : queries) {
        // An empty start means the document itself and has to be handled here, because selecting
        // with an empty path raises EListError. IXMLNode(doc) gives both branches the same type.
        IXMLNode start = *q.from ? doc->SelectSingleNode(q.from) : IXMLNode(doc);
        // Stops the whole test, since the lines below dereference start.
        ASSERT_TRUE(start) << Utf16ToUtf8(q.from);
        const std::string where = Utf16ToUtf8(q.path) + " from " + Utf16ToUtf8(q.from);
        EXPECT_EQ(DescribeAll(start->SelectNodes(q.path)), q.expected) << where;
        IXMLNode single = start->SelectSingleNode(q.path);
        if (q.expected.empty()) {
            EXPECT_EQ(single, nullptr) << where;
        } else {
            ASSERT_TRUE(single) << where;
            // SelectSingleNode must agree with the first entry of the list: "x:later x:inA" is cut
            // to "x:later". Without a blank, find returns npos and substr keeps the whole text.
            EXPECT_EQ(Describe(*single), q.expected.substr(0, q.expected.find(u' '))) << where;
        }
    }
}

TEST(XPath, ParsedStepsAndPredicates) {
    TXPathLite path(u"/a//b[@n=\"v*\"][@m!=\"x\"\"y\"][@p][!q][2]@attr");
    EXPECT_TRUE(path.Absolute());
    // The sizes are asserted because the lines that follow index into the vectors.
    ASSERT_EQ(path.Steps().size(), 2u);
    EXPECT_EQ(path.Steps()[0].stepName, u"a");
    EXPECT_FALSE(path.Steps()[0].recursive);
    const TXPathMatch& b = path.Steps()[1];
    EXPECT_EQ(b.stepName, u"b");
    // The flag sits on the step after the double slash: b is searched at any depth, a is not.
    EXPECT_TRUE(b.recursive);
    // Five bracketed predicates plus the trailing @attr, which is stored as a last predicate and
    // not as a step.
    ASSERT_EQ(b.predicates.size(), 6u);
    EXPECT_EQ(b.predicates[0].kind, pkEquals);
    // The star stays in the operand and the kind is plain pkEquals, so prefix matching is left to
    // the comparison.
    EXPECT_EQ(b.predicates[0].operand, u"v*");
    EXPECT_EQ(b.predicates[1].kind, pkNotEquals);
    // A doubled quote inside an operand stands for one quote and does not end it.
    EXPECT_EQ(b.predicates[1].operand, u"x\"y");
    EXPECT_EQ(b.predicates[2].kind, pkPresent);
    EXPECT_EQ(b.predicates[3].kind, pkAbsent);
    EXPECT_EQ(b.predicates[3].attrName, u"q");
    EXPECT_EQ(b.predicates[4].kind, pkPosition);
    EXPECT_EQ(b.predicates[4].position, 2);
    EXPECT_EQ(b.predicates[5].kind, pkSelectAttribute);
    EXPECT_EQ(b.predicates[5].attrName, u"attr");
    // A slash inside a quoted operand does not cut the path.
    TXPathLite quoted(u"a[@x=\"1/2\"]/b");
    ASSERT_EQ(quoted.Steps().size(), 2u);
    EXPECT_EQ(quoted.Steps()[0].predicates[0].operand, u"1/2");
}

TEST(XPath, EmptyPathRaisesTheListErrorWhenThereAreChildren) {
    IXMLDocument doc = Fixture();
    // "", "/" and "////" contain no step at all. That is an error if the start node has children;
    // the childless btnClose below returns an empty list instead.
    EXPECT_THROW(doc->SelectNodes(u""), EListError);
    EXPECT_THROW(doc->DocumentElement()->SelectSingleNode(u"/"), EListError);
    EXPECT_THROW(doc->SelectNodes(u"////"), EListError);
    IXMLNode leaf = doc->SelectSingleNode(u"/LanguageResource/Forms/frmError/btnClose");
    ASSERT_TRUE(leaf);
    EXPECT_EQ(leaf->SelectNodes(u"")->Count(), 0);
}

TEST(XPath, RecursiveStepsStayLinearOnLargeAndDeepTrees) {
    IXMLDocument doc = TXMLDocument::Create(u"r");
    IXMLNode node = doc->DocumentElement();
    // A chain 100000 levels deep, where one stack frame per level could exhaust the stack.
    for (int i = 0; i < 100000; ++i) node = node->AddChild(u"n");
    node->AddChild(u"leaf");
    // No recursion over the depth, and each subtree is searched once.
    EXPECT_EQ(doc->SelectNodes(u"/r//leaf")->Count(), 1);
    EXPECT_EQ(DescribeAll(doc->SelectNodes(u"/r//n")), u"n");  // matches are not searched further
    EXPECT_EQ(doc->SelectSingleNode(u"/r//leaf")->NodeName(), u"leaf");
    EXPECT_EQ(doc->SelectNodes(u"/r//missing")->Count(), 0);

    IXMLDocument wide = TXMLDocument::Create(u"r");
    for (int i = 0; i < 2000; ++i) {
        IXMLNode group = wide->DocumentElement()->AddChild(u"g");
        // k runs from 0 to 19 in each group.
        for (int j = 0; j < 20; ++j) group->AddChild(u"i")->SetAttribute(u"k", IntToStr(j));
    }
    // "1*" matches 1 and 10 to 19, which makes 11 per group.
    EXPECT_EQ(wide->SelectNodes(u"/r//i[@k=\"1*\"]")->Count(), 2000 * 11);
    // Positions restart in each g: index 19 is the last of its 20 children, which gives one hit
    // per group.
    EXPECT_EQ(wide->SelectNodes(u"/r/g/i[19]")->Count(), 2000);
}

}  // namespace
}  // namespace lx
