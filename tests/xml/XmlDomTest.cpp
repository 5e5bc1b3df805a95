/*
 * Exercises the XML tree in memory: building and linking nodes, values, cloning, the declaration,
 * lists, refusals, lifetimes and class bindings. Most tests create nodes through a TXMLDocument,
 * change the tree and then check both the links and the returned indexes or old nodes. Two rules
 * run through them: names are compared without regard to case, and a refused operation leaves the
 * tree unchanged. Nodes are reference counted, but a child does not keep its parent or document
 * alive, so the lifetime tests drop references in a chosen order and look at what the remaining
 * nodes report.
 */
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "foundation/Exception.h"
#include "rtl/Errors.h"
#include "xml/XmlDocument.h"

namespace lx {
namespace {

// Runs `action` and checks that it raises EXMLException with the DOM code, table index and message given.
void ExpectXmlError(const std::function<void()>& action, int domCode, int errorIndex, std::u16string_view message) {
    try {
        action();
        // Reached only if action returned normally. An exception of another type is not caught
        // here and fails the test through the framework.
        ADD_FAILURE() << "no EXMLException";
    } catch (const EXMLException& e) {
        EXPECT_EQ(e.DOMCode(), domCode);
        EXPECT_EQ(e.ErrorIndex(), errorIndex);
        EXPECT_EQ(e.Message(), message);
    }
}

std::u16string ChildNames(const IXMLNode& node) {
    std::u16string names;
    for (const auto& child : node->ChildNodes()->Items()) {
        if (!names.empty()) names += u',';
        // Elements appear by name and other nodes by value, so a text "x" followed by an element b
        // reads "x,b".
        names += child->NodeType() == ntElement ? child->NodeName() : child->NodeValue();
    }
    return names;
}

TEST(XmlDom, BuildNavigateAndParentLinks) {
    IXMLDocument doc = TXMLDocument::Create(u"Root");
    IXMLNode root = doc->DocumentElement();
    EXPECT_EQ(root->NodeName(), u"Root");
    // The document is the parent of its root element but, as the next checks show, belongs to no
    // document itself.
    EXPECT_EQ(root->ParentNode(), IXMLNode(doc));
    EXPECT_EQ(root->OwnerDocument(), doc);
    EXPECT_EQ(doc->OwnerDocument(), nullptr);

    IXMLNode a = root->AddChild(u"a");
    IXMLNode b = root->AddElement(u"b");
    IXMLNode c = doc->CreateElement(u"c");
    // The new node comes first and the reference node second: c goes in front of b and gives
    // a,c,b.
    root->InsertBefore(c, b);
    EXPECT_EQ(ChildNames(root), u"a,c,b");
    for (const auto& child : root->ChildNodes()->Items()) EXPECT_EQ(child->ParentNode(), root);

    EXPECT_EQ(root->FirstChild(), a);
    EXPECT_EQ(root->LastChild(), b);
    EXPECT_EQ(a->NextSibling(), c);
    EXPECT_EQ(b->PreviousSibling(), c);
    EXPECT_EQ(b->NextSibling(), nullptr);
    EXPECT_EQ(a->PreviousSibling(), nullptr);
    // Created by the document but not placed in the tree: it has an owner document, yet neither
    // parent nor siblings.
    IXMLNode loose = doc->CreateElement(u"loose");
    EXPECT_EQ(loose->NextSibling(), nullptr);
    EXPECT_EQ(loose->PreviousSibling(), nullptr);
    EXPECT_EQ(loose->ParentNode(), nullptr);

    IXMLNode old;
    IXMLNode d = doc->CreateElement(u"d");
    // The return value is the index of the replaced child, 1 for c in a,c,b. The old node is
    // handed out through the pointer and loses its parent.
    EXPECT_EQ(root->ReplaceChild(d, c, &old), 1);
    EXPECT_EQ(old, c);
    EXPECT_EQ(c->ParentNode(), nullptr);
    EXPECT_EQ(d->ParentNode(), root);
    // loose is not a child of root, so the result is -1 and c is not inserted; the list checked
    // below is d,b.
    EXPECT_EQ(root->ReplaceChild(c, loose), -1);
    IXMLNode removed;
    EXPECT_EQ(root->RemoveChild(a, &removed), 0);
    EXPECT_EQ(removed, a);
    EXPECT_EQ(a->ParentNode(), nullptr);
    // a has already been removed, so a second removal reports -1 instead of raising.
    EXPECT_EQ(root->RemoveChild(a), -1);
    EXPECT_EQ(ChildNames(root), u"d,b");

    // A node placed under another parent leaves its first one.
    IXMLNode other = doc->CreateElement(u"other");
    other->AppendChild(b);
    EXPECT_EQ(ChildNames(root), u"d");
    EXPECT_EQ(b->ParentNode(), other);
}

TEST(XmlDom, EmptyDocumentAndConveniences) {
    IXMLDocument doc = TXMLDocument::Create();
    // A document created without a name still hands out a root element, with an empty name. The
    // document then holds exactly one child, and asking again returns the same element.
    IXMLNode root = doc->DocumentElement();
    EXPECT_EQ(root->NodeName(), u"");
    EXPECT_EQ(doc->ChildNodes()->Count(), 1);
    EXPECT_EQ(doc->DocumentElement(), root);

    IXMLNode forms = root->EnsureChild(u"Forms");
    // EnsureChild looks for the name without regard to case before it creates anything, so "forms"
    // returns the existing Forms.
    EXPECT_EQ(root->EnsureChild(u"forms"), forms);
    EXPECT_EQ(root->ChildNodes()->FindNode(u"FORMS"), forms);
    forms->SetAttribute(u"id", u"1");
    EXPECT_EQ(forms->GetAttribute(u"ID"), u"1");
    // Writing under another spelling changes the attribute that is there; a second one would make
    // the count 2.
    forms->SetAttribute(u"Id", u"2");
    EXPECT_EQ(forms->Attributes()->Count(), 1);
    EXPECT_EQ(forms->GetAttribute(u"id"), u"2");
    EXPECT_EQ(forms->GetAttribute(u"missing"), u"");
    EXPECT_EQ(forms->GetAttributeNode(u"ID")->Value(), u"2");
    EXPECT_EQ(forms->GetAttributeNode(u"ID")->ParentNode(), forms);

    // The second argument fills an attribute that is empty. The first call creates k with "", the
    // second finds it empty and stores "v", and the third passes "" and leaves "v" alone.
    IXMLAttr kept = forms->EnsureAttribute(u"k", u"");
    EXPECT_EQ(kept->Value(), u"");
    EXPECT_EQ(forms->EnsureAttribute(u"K", u"v"), kept);
    EXPECT_EQ(kept->Value(), u"v");
    EXPECT_EQ(forms->EnsureAttribute(u"k", u"")->Value(), u"v");

    root->SetChildValue(u"Name", u"x");
    EXPECT_EQ(root->GetChildValue(u"name"), u"x");
    // Reuses the child made as Name, so the new value is read back under the old spelling.
    root->SetChildValue(u"NAME", u"y");
    EXPECT_EQ(root->GetChildValue(u"Name"), u"y");
    EXPECT_EQ(root->GetChildValue(u"none"), u"");
    EXPECT_TRUE(root->ChildNodes()->FindNode(u"name")->IsTextElement());
    EXPECT_FALSE(root->IsTextElement());
    EXPECT_TRUE(doc->CreateElement(u"e")->IsEmpty());
    // forms has no children, but its attributes are enough to make it not empty.
    EXPECT_FALSE(forms->IsEmpty());
}

TEST(XmlDom, SetNodeValueByKind) {
    IXMLDocument doc = TXMLDocument::Create(u"r");
    IXMLNode empty = doc->CreateElement(u"a");
    empty->SetNodeValue(u"x");
    ASSERT_EQ(empty->ChildNodes()->Count(), 1);
    EXPECT_EQ(empty->FirstChild()->NodeType(), ntText);
    EXPECT_EQ(empty->NodeValue(), u"x");
    empty->SetNodeValue(u"y");  // the only child, a TEXT node, takes the value
    EXPECT_EQ(empty->ChildNodes()->Count(), 1);
    EXPECT_EQ(empty->FirstChild()->NodeValue(), u"y");

    IXMLNode blank = doc->CreateElement(u"b");
    blank->SetNodeValue(u"");
    // An empty value still creates a text child here, whereas SetText with an empty text leaves
    // none.
    EXPECT_EQ(blank->ChildNodes()->Count(), 1);

    IXMLNode parent = doc->CreateElement(u"p");
    parent->AddChild(u"child");
    // An element that contains another element takes no value, because storing one would have to
    // discard that child.
    ExpectXmlError([&] { parent->SetNodeValue(u"x"); }, kDomNoModificationAllowedErr, kXmlErrBadNodeType,
                   u"This operation can not be performed with a Node of type ELEMENT.");
    EXPECT_EQ(ChildNames(parent), u"child");

    // The value given and the value expected back for each kind of node.
    struct Case {
        TXMLNodeType kind;
        std::u16string in;
        std::u16string stored;
    };
    // Text, comment and document type turn CR LF and a lone CR into LF: "a\r\nb\rc\n" becomes
    // "a\nb\nc\n", the pair counting as one break. CDATA, attributes and processing instructions
    // keep their characters as given.
    const Case cases[] = {
        {ntText, u"a\r\nb\rc\n", u"a\nb\nc\n"}, {ntComment, u"a\r\nb", u"a\nb"},
        {ntDocumentType, u"x\ry", u"x\ny"},     {ntCDATASection, u"a\r\nb", u"a\r\nb"},
        {ntAttribute, u"a\r\nb", u"a\r\nb"},    {ntProcessingInstruction, u"a\rb", u"a\rb"},
    };
    // Each node is created with an empty value first, so that the stored text comes from
    // SetNodeValue and not from the create call.
    for (const auto& c : cases) {
        IXMLNode node;
        switch (c.kind) {
            case ntText:
                node = doc->CreateTextNode(u"");
                break;
            case ntComment:
                node = doc->CreateComment(u"");
                break;
            case ntDocumentType:
                node = doc->CreateDocType(u"");
                break;
            case ntCDATASection:
                node = doc->CreateCDATASection(u"");
                break;
            case ntAttribute:
                node = doc->CreateAttribute(u"n");
                break;
            default:
                node = doc->CreateProcessingInstruction(u"t", u"");
                break;
        }
        node->SetNodeValue(c.in);
        EXPECT_EQ(node->NodeValue(), c.stored) << NodeTypeName(c.kind).size();
    }
    IXMLCDATASection cdata = doc->CreateCDATASection(u"ok");
    // "]]>" would end the section early once written out. It is refused on all three ways in,
    // SetNodeValue, SetData and creation, and the section keeps "ok".
    ExpectXmlError([&] { cdata->SetNodeValue(u"a]]>b"); }, kDomInvalidCharacterErr, kXmlErrCDataEnd,
                   u"The literal string \"]]>\" is not allowed in element content.");
    ExpectXmlError([&] { cdata->SetData(u"]]>"); }, kDomInvalidCharacterErr, kXmlErrCDataEnd,
                   u"The literal string \"]]>\" is not allowed in element content.");
    ExpectXmlError([&] { doc->CreateCDATASection(u"]]>"); }, kDomInvalidCharacterErr, kXmlErrCDataEnd,
                   u"The literal string \"]]>\" is not allowed in element content.");
    EXPECT_EQ(cdata->Data(), u"ok");
    IXMLText text = doc->CreateTextNode(u"");
    text->SetData(u"a\r\nb");  // SetData keeps line breaks as given
    EXPECT_EQ(text->Data(), u"a\r\nb");
    // Four characters, because SetData did not merge CR and LF into one.
    EXPECT_EQ(text->Length(), 4);
}

TEST(XmlDom, ValuesAndText) {
    IXMLDocument doc = TXMLDocument::Create(u"r");
    IXMLNode a = doc->DocumentElement()->AddChild(u"a");
    a->AppendChild(doc->CreateTextNode(u"x"));
    a->AppendChild(doc->CreateComment(u"c"));
    a->AppendChild(doc->CreateTextNode(u"y"));
    a->AddChild(u"z")->SetNodeValue(u"z");
    a->AppendChild(doc->CreateCDATASection(u"!"));
    a->AppendChild(doc->CreateProcessingInstruction(u"pi", u"?"));
    // An element's value joins its own text, CDATA and processing instructions in order. The
    // comment c and the child element z add nothing, which leaves x, y, ! and ?.
    EXPECT_EQ(a->NodeValue(), u"xy!?");

    IXMLNode spaced = doc->CreateElement(u"s");
    spaced->SetNodeValue(u" \tx\r\n ");
    // The CR LF was already reduced to LF when the value was set; the blanks around it survive as
    // long as the document preserves white space.
    EXPECT_EQ(spaced->Text(), u" \tx\n ");
    // The setting takes effect on nodes that already have their value, so trimming happens when
    // Text is read.
    doc->SetPreserveWhiteSpace(false);
    EXPECT_EQ(spaced->Text(), u"x");
    EXPECT_EQ(TXMLElement::Create(u"free")->Text(), u"");
    IXMLElement free = TXMLElement::Create(u"free");
    free->SetNodeValue(u"  v ");
    EXPECT_EQ(free->Text(), u"v");  // a node without a document is trimmed
    // The document's Text is that of its root element, which has no text of its own here.
    EXPECT_EQ(doc->Text(), u"");
    doc->DocumentElement()->AddChild(u"t");
    EXPECT_EQ(doc->Text(), doc->DocumentElement()->Text());

    spaced->SetText(u"");
    EXPECT_EQ(spaced->ChildNodes()->Count(), 0);
    // Replaces the six children built above with one text node, where SetNodeValue refuses an
    // element that has element children.
    a->SetText(u"new");
    EXPECT_EQ(a->ChildNodes()->Count(), 1);
    EXPECT_EQ(a->NodeValue(), u"new");
}

TEST(XmlDom, CloneDeepAndShallow) {
    IXMLDocument doc = TXMLDocument::Create(u"r");
    IXMLNode a = doc->DocumentElement()->AddChild(u"a");
    a->SetAttribute(u"k", u"v");
    a->AppendChild(doc->CreateTextNode(u"x"));
    a->AddChild(u"b");

    // The copy has no parent but belongs to the same document. Its attributes and children are new
    // nodes, so a change to one tree does not reach the other.
    IXMLNode deep = a->CloneNode(true);
    EXPECT_EQ(deep->NodeName(), u"a");
    EXPECT_EQ(deep->ParentNode(), nullptr);
    EXPECT_EQ(deep->OwnerDocument(), doc);
    ASSERT_EQ(deep->Attributes()->Count(), 1);
    EXPECT_EQ(deep->GetAttribute(u"k"), u"v");
    EXPECT_NE(deep->Attributes()->Item(0), a->Attributes()->Item(0));
    EXPECT_EQ(ChildNames(deep), u"x,b");
    for (const auto& child : deep->ChildNodes()->Items()) EXPECT_EQ(child->ParentNode(), deep);
    EXPECT_NE(deep->FirstChild(), a->FirstChild());

    // A shallow copy leaves out the children but still takes the attributes.
    IXMLNode shallow = a->CloneNode(false);
    EXPECT_EQ(shallow->GetAttribute(u"k"), u"v");
    EXPECT_EQ(shallow->ChildNodes()->Count(), 0);

    // Cloning a document gives a document, and the copied nodes name that copy as their owner, not
    // the source.
    IXMLNode copy = doc->CloneNode(true);
    ASSERT_EQ(copy->NodeType(), ntDocument);
    // The node type asserted just above is what makes this cast valid.
    auto* copiedDoc = static_cast<TXMLDocument*>(copy.get());
    EXPECT_EQ(copiedDoc->DocumentElement()->ChildNodes()->Item(0)->GetAttribute(u"k"), u"v");
    EXPECT_EQ(copiedDoc->DocumentElement()->OwnerDocument().get(), copiedDoc);

    IXMLNode docType = doc->CreateDocType(u"x");
    // A document type cannot be cloned, not even without children.
    EXPECT_THROW(docType->CloneNode(false), EAssertionFailed);
}

TEST(XmlDom, DeclarationPseudoAttributes) {
    IXMLDocument doc = TXMLDocument::Create(u"r");
    // Reading the encoding must not create a declaration; the setter below does, which is why the
    // count then is 2.
    EXPECT_EQ(doc->XMLEncoding(), u"");
    doc->SetXMLEncoding(u"UTF-16");
    ASSERT_EQ(doc->ChildNodes()->Count(), 2);
    // The new declaration goes in front of the root element, where XML requires it, and brings
    // version 1.0 along although only the encoding was set.
    IXMLNode declaration = doc->FirstChild();
    EXPECT_EQ(declaration->NodeType(), ntProcessingInstruction);
    EXPECT_EQ(declaration->NodeName(), u"xml");
    EXPECT_EQ(declaration->ParentNode(), IXMLNode(doc));
    EXPECT_EQ(declaration->NodeValue(), u"version=\"1.0\" encoding=\"UTF-16\"");
    // Changes the existing declaration and appends the missing part instead of adding a second
    // declaration.
    doc->SetXMLStandalone(u"yes");
    EXPECT_EQ(doc->ChildNodes()->Count(), 2);
    EXPECT_EQ(doc->FirstChild()->NodeValue(), u"version=\"1.0\" encoding=\"UTF-16\" standalone=\"yes\"");
    EXPECT_EQ(doc->XMLVersion(), u"1.0");
    EXPECT_EQ(doc->XMLEncoding(), u"UTF-16");
    EXPECT_EQ(doc->XMLStandalone(), u"yes");
    doc->SetXMLVersion(u"");  // an empty version falls back to 1.0 only when read from the declaration
    // An empty value removes the part from the text instead of leaving version="" behind.
    EXPECT_EQ(doc->FirstChild()->NodeValue(), u"encoding=\"UTF-16\" standalone=\"yes\"");

    // A value is the text between the first quote after the name and the next quote of either kind.
    IXMLDocument odd = TXMLDocument::Create();
    // The value of version starts after the single quote and ends at the double quote, which gives
    // 1.1. No quote follows encoding, so that one reads as empty.
    odd->AppendChild(odd->CreateProcessingInstruction(u"xml", u"version = '1.1\" encoding"));
    EXPECT_EQ(odd->XMLVersion(), u"1.1");
    EXPECT_EQ(odd->XMLEncoding(), u"");
    IXMLDocument upper = TXMLDocument::Create();
    upper->AppendChild(upper->CreateProcessingInstruction(u"XML", u"version=\"1.0\""));
    EXPECT_EQ(upper->XMLVersion(), u"");  // the declaration's target is "xml" exactly
}

TEST(XmlDom, ElementsByTagNameInDocumentOrder) {
    IXMLDocument doc = TXMLDocument::Create(u"item");
    IXMLNode root = doc->DocumentElement();
    IXMLNode first = root->AddChild(u"Item");
    IXMLNode nested = first->AddChild(u"ITEM");
    IXMLNode other = root->AddChild(u"other");
    IXMLNode last = other->AddChild(u"item");
    // The root is itself named item, yet the count is 3: the search covers what lies below the
    // root and leaves the root out.
    IXMLNodeList found = doc->GetElementsByTagName(u"item");
    ASSERT_EQ(found->Count(), 3);
    EXPECT_EQ(found->Item(0), first);
    // A parent comes before its descendants, so nested precedes last. Matches are searched further
    // here, unlike the recursive steps of the XPath queries.
    EXPECT_EQ(found->Item(1), nested);
    EXPECT_EQ(found->Item(2), last);
    // The star is taken as a literal name and not as a wildcard.
    EXPECT_EQ(root->GetElementsByTagName(u"*")->Count(), 0);
    // A result list holds nodes that live elsewhere; it does not re-parent them.
    EXPECT_EQ(found->Item(0)->ParentNode(), root);
}

TEST(XmlDom, ListsEnumeratorsAndNamedMaps) {
    IXMLDocument doc = TXMLDocument::Create(u"r");
    IXMLNode root = doc->DocumentElement();
    for (const char16_t* name : {u"a", u"b", u"c"}) root->AddChild(name);
    IXMLNodeList kids = root->ChildNodes();
    std::u16string seen;
    // The enumerator starts ahead of the first node, so MoveNext has to come before the first
    // Current.
    for (IXMLNodeEnumerator e = kids->GetEnumerator(); e->MoveNext();) seen += e->Current()->NodeName();
    EXPECT_EQ(seen, u"abc");
    seen.clear();
    // NextNode uses a position kept by the list itself. Reset puts it back to the start, and a
    // null result marks the end.
    kids->Reset();
    while (IXMLNode n = kids->NextNode()) seen += n->NodeName();
    EXPECT_EQ(seen, u"abc");
    EXPECT_EQ(kids->IndexOfName(u"B"), 1);
    EXPECT_EQ(kids->RemoveByName(u"B"), 1);
    // b is gone after the first removal, and a missing name gives -1.
    EXPECT_EQ(kids->RemoveByName(u"B"), -1);
    // An index outside the list raises EListError, while asking Node for an unknown name raises
    // EXMLException with a DOM code.
    EXPECT_THROW(kids->Item(5), EListError);
    EXPECT_THROW(kids->Item(-1), EListError);
    ExpectXmlError([&] { kids->Node(u"zz"); }, kDomNotFoundErr, kXmlErrText, u"Node \"zz\" not found");

    // Add changes only the list: the parent stays as it was.
    IXMLNode loose = doc->CreateElement(u"loose");
    kids->Add(loose);
    EXPECT_EQ(loose->ParentNode(), nullptr);
    // After b was removed the list is a, c, loose, so loose has index 2.
    EXPECT_EQ(kids->Remove(loose), 2);

    IXMLNamedNodeMap attrs = root->Attributes();
    attrs->SetNamedItem(doc->CreateAttribute(u"x"));
    IXMLAttr replacement = doc->CreateAttribute(u"X");
    replacement->SetValue(u"2");
    // x and X are the same name, so the new attribute takes the place of the old one, which is
    // returned, and the count stays 1.
    IXMLNode replaced = attrs->SetNamedItem(replacement);
    EXPECT_EQ(replaced->NodeName(), u"x");
    EXPECT_EQ(attrs->Count(), 1);
    EXPECT_EQ(attrs->GetNamedItem(u"x"), IXMLNode(replacement));
    EXPECT_EQ(attrs->RemoveNamedItem(u"x"), IXMLNode(replacement));
    // Removal also clears the parent link, so the attribute can be placed elsewhere.
    EXPECT_EQ(replacement->ParentNode(), nullptr);
    EXPECT_EQ(attrs->RemoveNamedItem(u"x"), nullptr);

    // A list reference keeps its node alive.
    IXMLNodeList orphanKids;
    {
        // temp goes out of scope while orphanKids still refers to its child list. OwnerNode must
        // then return the living node and not a dangling pointer.
        IXMLNode temp = doc->CreateElement(u"temp");
        temp->AddChild(u"child");
        orphanKids = temp->ChildNodes();
    }
    EXPECT_EQ(orphanKids->Item(0)->NodeName(), u"child");
    EXPECT_EQ(orphanKids->OwnerNode()->NodeName(), u"temp");
}

TEST(XmlDom, RefusedOperationsRaiseAndChangeNothing) {
    IXMLDocument doc = TXMLDocument::Create(u"r");
    IXMLNode root = doc->DocumentElement();
    IXMLNode a = root->AddChild(u"a");
    IXMLNode stranger = doc->CreateElement(u"s");
    // stranger belongs to the same document but is not a child of root, so it cannot mark a
    // position in root's list.
    ExpectXmlError([&] { root->InsertBefore(doc->CreateElement(u"n"), stranger); }, kDomNotFoundErr, kXmlErrText,
                   u"Invalid RefChild");
    // Attributes belong in the attribute map and are refused as children.
    ExpectXmlError([&] { root->AppendChild(doc->CreateAttribute(u"at")); }, kDomHierarchyRequestErr, kXmlErrBadNodeType,
                   u"This operation can not be performed with a Node of type ATTRIBUTE.");
    // A node placed below itself would own itself: refused whichever way it is tried.
    EXPECT_THROW(a->AppendChild(root), EXMLException);
    EXPECT_THROW(a->AppendChild(a), EXMLException);
    EXPECT_THROW(a->ChildNodes()->Add(root), EXMLException);
    // The document is an ancestor of a, so the same rule applies. An empty reference node does not
    // get around it.
    EXPECT_THROW(a->InsertBefore(doc, IXMLNode()), EXMLException);
    EXPECT_EQ(ChildNames(root), u"a");
    EXPECT_EQ(a->ChildNodes()->Count(), 0);
    EXPECT_EQ(a->ParentNode(), root);
    ExpectXmlError(
        [&] {
            // Two names with one class cannot be paired. The error carries DOM code 0, as this is
            // not one of the DOM's own error conditions.
            root->RegisterChildNodes({u"a", u"b"}, {nullptr});
        },
        0, kXmlErrText, u"Mismatched paramaters to RegisterChildNodes");

    // Pairs a call with the message it must raise.
    struct NotImplementedCase {
        std::function<void()> call;
        std::u16string message;
    };
    IXMLText text = doc->CreateTextNode(u"t");
    // The lambdas capture root, text and doc by reference, so they have to run while these are in
    // scope.
    const NotImplementedCase cases[] = {
        {[&] { root->RemoveAttribute(u"x"); }, u"NYI - RemoveAttribute"},
        {[&] { root->RemoveAttributeNode({}); }, u"NYI - RemoveAttributeNode"},
        {[&] { text->SubstringData(0, 1); }, u"NYI - SubstringData"},
        {[&] { text->AppendData(u"x"); }, u"NYI - AppendData"},
        {[&] { text->InsertData(0, u"x"); }, u"NYI - InsertData"},
        {[&] { text->DeleteData(0, 1); }, u"NYI - DeleteData"},
        {[&] { text->ReplaceData(0, 1, u"x"); }, u"NYI - ReplaceData"},
        {[&] { text->SplitText(0); }, u"NYI - SplitText"},
        {[&] { doc->CreateEntityReference(u"e"); }, u"NYI - CreateEntityReference"},
    };
    for (const auto& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << "no assertion failure";
        } catch (const EAssertionFailed& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
}

TEST(XmlDom, NodesOutliveTheirDocument) {
    // Declared outside the block so that these two references are all that is left once the
    // document has gone.
    IXMLNode kept;
    IXMLNode keptChild;
    {
        IXMLDocument doc = TXMLDocument::Create(u"r");
        kept = doc->CreateElement(u"loose");
        keptChild = doc->DocumentElement()->AddChild(u"child");
    }
    // A node does not keep its document alive. The link has to be cleared when the document goes,
    // or it would point to freed memory.
    EXPECT_EQ(kept->OwnerDocument(), nullptr);
    EXPECT_EQ(keptChild->OwnerDocument(), nullptr);
    EXPECT_EQ(keptChild->ParentNode(), nullptr);  // the root went with the document
    kept->AddChild(u"x");                         // free-standing nodes still work
    EXPECT_EQ(kept->FirstChild()->NodeName(), u"x");

    // Parsed nodes keep their shared names and their values, short and long, after their document went.
    const std::u16string longText(400, u'x');
    IXMLNode parsed;
    {
        IXMLDocument doc = TXMLDocument::Create();
        ASSERT_TRUE(doc->LoadXML(u"<r><e a='1' b='" + longText + u"'>" + longText + u"</e><e/></r>"));
        parsed = doc->DocumentElement()->FirstChild();
    }
    EXPECT_EQ(parsed->NodeName(), u"e");
    EXPECT_EQ(parsed->ParentNode(), nullptr);
    EXPECT_EQ(parsed->GetAttribute(u"a"), u"1");
    EXPECT_EQ(parsed->GetAttribute(u"b"), longText);
    EXPECT_EQ(parsed->Text(), longText);
    // A short value is replaced by a long one here, and a long text by a short one in the next
    // line.
    parsed->SetAttribute(u"a", longText);
    parsed->SetText(u"short");
    // The output uses double quotes although the source had single ones, and a keeps its place
    // ahead of b after the change.
    EXPECT_EQ(parsed->XML(), u"<e a=\"" + longText + u"\" b=\"" + longText + u"\">short</e>");
}

TEST(XmlDom, DeepTreesAreBuiltCopiedAndFreedWithoutRecursion) {
    constexpr int kDepth = 100000;
    IXMLDocument doc = TXMLDocument::Create(u"r");
    IXMLNode node = doc->DocumentElement();
    // Each element goes below the previous one, which gives a single chain of kDepth levels.
    for (int i = 0; i < kDepth; ++i) node = node->AddChild(u"n");
    node->SetNodeValue(u"leaf");
    EXPECT_EQ(doc->GetElementsByTagName(u"n")->Count(), kDepth);
    // The copy starts at the root element and has the same depth, so cloning too must manage
    // without one stack frame per level.
    IXMLNode copy = doc->DocumentElement()->CloneNode(true);
    EXPECT_EQ(copy->GetElementsByTagName(u"n")->Count(), kDepth);
    // The references are dropped one by one. Letting go of copy and then of doc each frees a whole
    // chain at once, where nested destructor calls would go 100000 levels deep.
    node = nullptr;
    copy = nullptr;
    doc = nullptr;  // leak detection of the sanitizer build checks that everything went
}

// A thread's objects with a destructor are destroyed in the reverse order of their construction; a document
// held by one made before the thread first freed a node is freed last, after whatever the freeing itself kept.
struct TDocumentHolder {
    IXMLDocument doc;
};

TEST(XmlDom, DocumentFreedAtThreadExitAfterEarlierFrees) {
    // A thread of its own is needed because thread_local objects are destroyed when their thread
    // ends, which happens before join returns.
    std::thread worker([] {
        // Constructed before this thread has freed any node, and therefore destroyed after any
        // per-thread object that the first freeing creates.
        thread_local TDocumentHolder holder;
        holder.doc = TXMLDocument::Create(u"r");
        holder.doc->DocumentElement()->AddChild(u"a")->AddChild(u"b");
        // The temporary document goes at the end of this statement, while holder still keeps its
        // own. This is the thread's first freeing of nodes.
        TXMLDocument::Create(u"first")->DocumentElement()->AddChild(u"freed now");
    });
    worker.join();  // the sanitizer build reports a use after free here if freeing needs per-thread state
}

// A wrapper class for the binding registry.
class TItemNode : public TXMLElement {};

TEST(XmlDom, BindingRegistryWrapsChildrenAndViewsShareTheMaster) {
    IXMLDocument doc = TXMLDocument::Create(u"r");
    IXMLNode root = doc->DocumentElement();
    IXMLNode item = root->AddChild(u"Item");
    item->SetAttribute(u"k", u"v");
    item->AddChild(u"Sub")->SetNodeValue(u"s");
    root->AddChild(u"other");

    // From here on, children of root named item in any case are handed out as TItemNode; "Item"
    // matches "item".
    root->RegisterChildNode(u"item", &NewXMLNode<TItemNode>);
    IXMLNode wrapped = root->ChildNodes()->Item(0);
    EXPECT_NE(dynamic_cast<TItemNode*>(wrapped.get()), nullptr);
    // The wrapper is a second node in front of the original, which SourceNode returns. Name, type,
    // parent, attributes and children are answered as the original would answer them.
    EXPECT_EQ(wrapped->SourceNode(), item);
    EXPECT_EQ(wrapped->NodeName(), u"Item");
    EXPECT_EQ(wrapped->NodeType(), ntElement);
    EXPECT_EQ(wrapped->ParentNode(), root);
    EXPECT_EQ(wrapped->GetAttribute(u"k"), u"v");
    EXPECT_EQ(wrapped->ChildNodes()->Item(0)->NodeName(), u"Sub");
    EXPECT_EQ(root->ChildNodes()->Item(1)->NodeName(), u"other");
    // other has no registered class, so it is returned as it is and has no source node.
    EXPECT_EQ(root->ChildNodes()->Item(1)->SourceNode(), nullptr);

    // Views read the master's lists and registry; they forget the master when it goes.
    IXMLNode view = wrapped->CreateCollection(&NewXMLNode<TXMLElement>, u"IItem", u"Sub");
    EXPECT_EQ(view->Master(), wrapped.get());
    EXPECT_EQ(view->ItemTag(), u"Sub");
    EXPECT_EQ(view->ChildNodes()->Item(0)->NodeName(), u"Sub");
    // A view reports its master's parent, not the master, as its parent.
    EXPECT_EQ(view->ParentNode(), root);
    IXMLNode viewOfView = view->CreateCollection(&NewXMLNode<TXMLElement>, u"IItem", u"Sub");
    // A view made from a view attaches to the first master, so views do not form chains.
    EXPECT_EQ(viewOfView->Master(), wrapped.get());

    // A null creator removes the registration, and the list then returns the original item again
    // instead of a wrapper.
    root->RegisterChildNode(u"item", nullptr);
    EXPECT_EQ(root->ChildNodes()->Item(0), item);
    // Drops the test's reference to the master. That view then reports no master shows that a view
    // does not keep it alive, and without a master it has no parent to report either.
    wrapped = nullptr;
    EXPECT_EQ(view->Master(), nullptr);
    EXPECT_EQ(view->ParentNode(), nullptr);

    IXMLDocument bound = TXMLDocument::Create();
    // The document is empty, so the binding creates the root element with the given name and
    // class.
    IXMLNode bindingRoot = bound->GetDocBinding(u"Config", &NewXMLNode<TItemNode>);
    EXPECT_NE(dynamic_cast<TItemNode*>(bindingRoot.get()), nullptr);
    EXPECT_EQ(bindingRoot->NodeName(), u"Config");
}

}  // namespace
}  // namespace lx
