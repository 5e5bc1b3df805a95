#pragma once
// TXMLDocument: the root of a tree and the factory of its nodes. Callers create one with Create() and keep the
// returned reference; nodes still held when the document goes report no document any more.

#include "xml/XmlNode.h"

namespace lx {

class TXMLDocument : public TXMLNode {
public:
    // An empty document.
    static IXMLDocument Create();
    // An empty document whose only child is a new element named rootName.
    static IXMLDocument Create(std::u16string_view rootName);

    IXMLDocumentType DocType() const noexcept { return docTypeNode_; }
    // The first element child; when there is none, a new element with an empty name is appended and returned.
    IXMLNode DocumentElement();
    // The node takes the place of the first element child, or is appended when there is none.
    void SetDocumentElement(const IXMLNode& node);
    bool PreserveWhiteSpace() const noexcept { return preserveWhiteSpace_; }
    void SetPreserveWhiteSpace(bool flag) noexcept { preserveWhiteSpace_ = flag; }

    IXMLAttr CreateAttribute(std::u16string_view name);
    IXMLCDATASection CreateCDATASection(std::u16string_view data);
    IXMLComment CreateComment(std::u16string_view data);
    // The new node also becomes DocType; it is not placed in the tree.
    IXMLDocumentType CreateDocType(std::u16string_view text);
    IXMLDocumentFragment CreateDocumentFragment();
    IXMLElement CreateElement(std::u16string_view tagName);
    [[noreturn]] void CreateEntityReference(std::u16string_view name);
    IXMLProcessingInstruction CreateProcessingInstruction(std::u16string_view target, std::u16string_view data);
    IXMLText CreateTextNode(std::u16string_view data);

    // RegisterChildNode on the document, then the first element child (a new element named tagName when there is
    // none).
    IXMLNode GetDocBinding(std::u16string_view tagName, TXMLNodeClass nodeClass);
    IXMLParseError ParseError() const noexcept { return parseError_; }

    // Pseudo-attributes of the XML declaration (the first child, a processing instruction with target "xml").
    std::u16string XMLVersion();
    std::u16string XMLEncoding();
    std::u16string XMLStandalone();
    void SetXMLVersion(std::u16string_view value);
    void SetXMLEncoding(std::u16string_view value);
    void SetXMLStandalone(std::u16string_view value);

    IXMLNodeList GetElementsByTagName(std::u16string_view name) override;
    std::u16string Text() override;

    // The document of a node, for the document's own helpers (empty when there is none).
    const std::u16string& SourceURL() const noexcept { return sourceURL_; }

    TXMLDocument();
    ~TXMLDocument() override;

protected:
    // The classes the create operations use; a descendant may substitute its own.
    TXMLNodeClass attrClass_;
    TXMLNodeClass cdataSectionClass_;
    TXMLNodeClass commentClass_;
    TXMLNodeClass docTypeClass_;
    TXMLNodeClass elementClass_;
    TXMLNodeClass processingInstructionClass_;
    TXMLNodeClass textClass_;

private:
    friend class TXMLNode;
    friend class XmlTreeBuilder;

    TXMLNodeClass ClassOf(TXMLNodeType kind) const noexcept;
    IXMLNode Make(TXMLNodeType kind, std::u16string_view name);
    IXMLProcessingInstruction Declaration();
    void SetDeclarationValue(int which, std::u16string_view value);

    IXMLDocumentType docTypeNode_;
    IXMLParseError parseError_;
    bool preserveWhiteSpace_ = true;
    std::u16string sourceURL_;
};

}  // namespace lx
