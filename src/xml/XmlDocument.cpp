/*
 * Builds the nodes of one tree and reads or rewrites the tree's XML declaration. The working
 * create operations go through Make, which opens the document's arena scope and has NewNode build
 * a node of the class that ClassOf picks. The nodes share the document's anchor, owner_, through
 * which they find the document while it lives and learn that it is gone. The declaration has no
 * fields of its own: the getters parse the text of the first child, and the setters replace that
 * child with a newly written one.
 */
#include "xml/XmlDocument.h"

#include "foundation/Format.h"

namespace lx {

namespace {

// The values index both kDeclarationNames and the values array of SetDeclarationValue, and their
// order is the order in which the pseudo-attributes are written. The enum and the name table must
// change together.
enum DeclarationValue { kVersion = 0, kEncoding = 1, kStandalone = 2 };
constexpr std::u16string_view kDeclarationNames[] = {u"version", u"encoding", u"standalone"};

bool IsQuote(char16_t c) noexcept {
    return c == u'"' || c == u'\'';
}

// A pseudo-attribute of the declaration's data: the text between the first quote after the name and the next quote
// of either kind; "" when the name does not occur.
std::u16string ReadPseudoAttribute(std::u16string_view data, std::u16string_view name) {
    // With the data version="1.0" encoding="UTF-8" and the name encoding, the match is at 14, the
    // opening quote at 23, and the result is the five units from 24 on.
    const std::size_t at = data.find(name);
    if (at == std::u16string_view::npos) return {};
    std::size_t i = at + name.size();
    while (i < data.size() && !IsQuote(data[i])) ++i;
    // A name with no quote after it gives an empty text, while a value whose closing quote is
    // missing runs to the end of the data.
    if (i >= data.size()) return {};
    const std::size_t start = ++i;
    while (i < data.size() && !IsQuote(data[i])) ++i;
    return std::u16string(data.substr(start, i - start));
}

}  // namespace

TXMLDocument::TXMLDocument()
    : TXMLNode(ntDocument),
      attrClass_(&NewXMLNode<TXMLAttr>),
      cdataSectionClass_(&NewXMLNode<TXMLCDATASection>),
      commentClass_(&NewXMLNode<TXMLComment>),
      docTypeClass_(&NewXMLNode<TXMLDocumentType>),
      elementClass_(&NewXMLNode<TXMLElement>),
      processingInstructionClass_(&NewXMLNode<TXMLProcessingInstruction>),
      textClass_(&NewXMLNode<TXMLText>),
      parseError_(new TXMLParseError()) {
    // NewNode copies this counted reference into the nodes it makes, so the anchor outlives the
    // document for as long as one of them is held.
    owner_ = Ref<TXMLDocumentAnchor>(new TXMLDocumentAnchor());
    owner_->document = this;
    if (XmlPoolingEnabled()) owner_->arena = XmlArena::Create();
}

TXMLDocument::~TXMLDocument() {
    // This runs before the base destructor releases the children, so nodes that live on no longer
    // reach a document that is being torn down.
    owner_->document = nullptr;
}

IXMLDocument TXMLDocument::Create() {
    return IXMLDocument(new TXMLDocument());
}

IXMLDocument TXMLDocument::Create(std::u16string_view rootName) {
    IXMLDocument document = Create();
    document->AppendNewChild(document->CreateElement(rootName));
    return document;
}

// A null result makes NewNode return an empty reference. Fragments have no replaceable class, and
// the kinds listed have to match DefaultClassOf, which serves nodes without a document.
TXMLNodeClass TXMLDocument::ClassOf(TXMLNodeType kind) const noexcept {
    switch (kind) {
        case ntElement:
            return elementClass_;
        case ntAttribute:
            return attrClass_;
        case ntText:
            return textClass_;
        case ntCDATASection:
            return cdataSectionClass_;
        case ntProcessingInstruction:
            return processingInstructionClass_;
        case ntComment:
            return commentClass_;
        case ntDocumentType:
            return docTypeClass_;
        case ntDocumentFragment:
            return &NewXMLNode<TXMLDocumentFragment>;
        default:
            return nullptr;
    }
}

IXMLNode TXMLDocument::Make(TXMLNodeType kind, std::u16string_view name) {
    // The scope has to be open before NewNode runs, because the node and its name are created in
    // there. The arena is set only when pooling is on.
    XmlArenaScope scope(owner_->arena);
    return NewNode(this, kind, name);
}

IXMLNode TXMLDocument::DocumentElement() {
    for (const auto& child : Kids().Items()) {
        if (child->NodeType() == ntElement) return child;
    }
    // A read can therefore change the tree: Text and GetElementsByTagName come through here and
    // leave an empty-named element behind in a document that had none.
    IXMLNode element = Make(ntElement, {});
    AppendChild(element);
    return element;
}

void TXMLDocument::SetDocumentElement(const IXMLNode& node) {
    for (const auto& child : Kids().Items()) {
        if (child->NodeType() == ntElement) {
            // child refers to the list slot that ReplaceChild overwrites, so the old element is
            // held by a copy. The list has changed after the call, and the loop must not go on.
            IXMLNode old = child;
            ReplaceChild(node, old);
            return;
        }
    }
    AppendChild(node);
}

IXMLAttr TXMLDocument::CreateAttribute(std::u16string_view name) {
    return RefCast<TXMLAttr>(Make(ntAttribute, name));
}

IXMLCDATASection TXMLDocument::CreateCDATASection(std::u16string_view data) {
    IXMLNode node = Make(ntCDATASection, {});
    node->SetNodeValue(data);
    return RefCast<TXMLCDATASection>(node);
}

IXMLComment TXMLDocument::CreateComment(std::u16string_view data) {
    IXMLNode node = Make(ntComment, {});
    node->SetNodeValue(data);
    return RefCast<TXMLComment>(node);
}

IXMLDocumentType TXMLDocument::CreateDocType(std::u16string_view text) {
    IXMLNode node = Make(ntDocumentType, {});
    node->SetNodeValue(text);
    // The latest call wins, and LoadFromStream drops the reference again.
    docTypeNode_ = RefCast<TXMLDocumentType>(node);
    return docTypeNode_;
}

IXMLDocumentFragment TXMLDocument::CreateDocumentFragment() {
    return RefCast<TXMLDocumentFragment>(Make(ntDocumentFragment, {}));
}

IXMLElement TXMLDocument::CreateElement(std::u16string_view tagName) {
    return RefCast<TXMLElement>(Make(ntElement, tagName));
}

void TXMLDocument::CreateEntityReference(std::u16string_view) {
    throw EAssertionFailed(u"NYI - CreateEntityReference");
}

IXMLProcessingInstruction TXMLDocument::CreateProcessingInstruction(std::u16string_view target,
                                                                    std::u16string_view data) {
    IXMLNode node = Make(ntProcessingInstruction, target);
    node->SetNodeValue(data);
    return RefCast<TXMLProcessingInstruction>(node);
}

IXMLText TXMLDocument::CreateTextNode(std::u16string_view data) {
    IXMLNode node = Make(ntText, {});
    node->SetNodeValue(data);
    return RefCast<TXMLText>(node);
}

IXMLNode TXMLDocument::GetDocBinding(std::u16string_view tagName, TXMLNodeClass nodeClass) {
    // Registering marks the child list dirty, so the Kids call below rebuilds it and finds an
    // existing element of that name already wrapped.
    RegisterChildNode(tagName, nodeClass);
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& child : Kids().Items()) {
            if (child->NodeType() == ntElement) return child;
        }
        // None yet: append one and let the registry wrap it like any other child.
        AppendChild(Make(ntElement, tagName));
        // AppendChild used up the dirty mark through Kids and added the plain element after that
        // rebuild. Registering again sets the mark, so the second pass returns the element
        // wrapped.
        RegisterChildNode(tagName, nodeClass);
    }
    return {};
}

IXMLNodeList TXMLDocument::GetElementsByTagName(std::u16string_view name) {
    // The search starts below the document element, so that element itself is not among the
    // results.
    return DocumentElement()->GetElementsByTagName(name);
}

std::u16string TXMLDocument::Text() {
    return DocumentElement()->Text();
}

IXMLProcessingInstruction TXMLDocument::Declaration() {
    const auto& items = Kids().Items();
    if (items.empty()) return {};
    const IXMLNode& first = items.front();
    if (first->NodeType() != ntProcessingInstruction || first->NodeName() != u"xml") return {};
    return RefCast<TXMLProcessingInstruction>(first);
}

std::u16string TXMLDocument::XMLVersion() {
    IXMLProcessingInstruction declaration = Declaration();
    return declaration ? ReadPseudoAttribute(declaration->NodeValue(), kDeclarationNames[kVersion]) : u"";
}

std::u16string TXMLDocument::XMLEncoding() {
    IXMLProcessingInstruction declaration = Declaration();
    return declaration ? ReadPseudoAttribute(declaration->NodeValue(), kDeclarationNames[kEncoding]) : u"";
}

std::u16string TXMLDocument::XMLStandalone() {
    IXMLProcessingInstruction declaration = Declaration();
    return declaration ? ReadPseudoAttribute(declaration->NodeValue(), kDeclarationNames[kStandalone]) : u"";
}

void TXMLDocument::SetXMLVersion(std::u16string_view value) {
    SetDeclarationValue(kVersion, value);
}

void TXMLDocument::SetXMLEncoding(std::u16string_view value) {
    SetDeclarationValue(kEncoding, value);
}

void TXMLDocument::SetXMLStandalone(std::u16string_view value) {
    SetDeclarationValue(kStandalone, value);
}

void TXMLDocument::SetDeclarationValue(int which, std::u16string_view value) {
    IXMLProcessingInstruction declaration = Declaration();
    std::u16string values[3];
    if (declaration) {
        const std::u16string data = declaration->NodeValue();
        // The values are read back because the whole text is written anew. Other content of the
        // old declaration is not carried over.
        for (int i = 0; i < 3; ++i) values[i] = ReadPseudoAttribute(data, kDeclarationNames[i]);
    }
    // On a document without a declaration, setting the encoding to UTF-16 thus gives version="1.0"
    // encoding="UTF-16".
    if (values[kVersion].empty()) values[kVersion] = u"1.0";
    values[which] = value;
    std::u16string data;
    for (int i = 0; i < 3; ++i) {
        if (values[i].empty()) continue;
        if (!data.empty()) data += u' ';
        data += Format(u"%s=\"%s\"", {kDeclarationNames[i], values[i]});
    }
    IXMLNode replacement = CreateProcessingInstruction(u"xml", data);
    if (declaration) {
        ReplaceChild(replacement, declaration);
    } else {
        // FirstChild is empty for a document without children, and InsertBefore then appends, so
        // the declaration ends up first in both cases.
        InsertBefore(replacement, FirstChild());
    }
}

}  // namespace lx
