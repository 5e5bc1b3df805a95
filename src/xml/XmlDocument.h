#pragma once
// TXMLDocument: the root of a tree and the factory of its nodes. Callers create one with Create() and keep the
// returned reference; nodes still held when the document goes report no document any more.

#include "rtl/Stream.h"
#include "xml/XmlNode.h"
#include "xml/XmlTextStreams.h"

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

    // Reads the whole file as UTF-8 unless a byte-order mark or the declaration says otherwise. False when the
    // text is not well-formed (ParseError tells where); a file that cannot be opened raises EFOpenError.
    bool Load(const std::u16string& fileName);
    // Replaces the children with the document read from the stream (`codePage` unless a mark says otherwise).
    bool LoadFromStream(TStream& stream, unsigned codePage);
    // Reads a document from UTF-16 text.
    bool LoadXML(std::u16string_view text);
    // Writes the document in the declaration's encoding when the encoding table knows it, else in `codePage`.
    void SaveToStream(TStream& stream, TXMLOutputFormat outputFormat, unsigned codePage);
    // Creates (replaces) the file; EFCreateError when it cannot be created.
    void SaveToFile(const std::u16string& fileName, TXMLOutputFormat outputFormat, unsigned codePage);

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
    friend class XmlParser;

    TXMLNodeClass ClassOf(TXMLNodeType kind) const noexcept;
    IXMLNode Make(TXMLNodeType kind, std::u16string_view name);
    IXMLProcessingInstruction Declaration();
    void SetDeclarationValue(int which, std::u16string_view value);

    IXMLDocumentType docTypeNode_;
    IXMLParseError parseError_;
    bool preserveWhiteSpace_ = true;
    std::u16string sourceURL_;
};

// A new document loaded from the file when it exists (also when loading failed: check its content), else nothing.
// A file that exists but cannot be opened raises the file stream's EFOpenError.
IXMLDocument XMLDocFromFile(const std::u16string& fileName);
// A new document read from UTF-16 text.
IXMLDocument XMLDocFromString(std::u16string_view text);
// Saves indented as UTF-8 with a byte-order mark; returns true.
bool SaveXMLDocToFile(TXMLDocument& document, const std::u16string& fileName);

}  // namespace lx
