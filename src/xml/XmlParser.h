#pragma once
// The parser: reads the character stream into a document. It is iterative (open elements are kept in a list), so
// input nesting costs no stack; nesting deeper than kXmlMaxNestingDepth elements is a parse error, because the
// programs that walk the tree afterwards recurse over it.

#include <string>
#include <string_view>
#include <vector>

#include "xml/XmlDocument.h"
#include "xml/XmlTextStreams.h"

namespace lx {

inline constexpr int kXmlMaxNestingDepth = 1000;

// The character of a name of the character-entity table (case-sensitive), or 0.
char16_t CharacterEntity(std::u16string_view name) noexcept;

class XmlParser {
public:
    XmlParser(TXMLTextStream& input, TXMLDocument& document);
    // Parses to the end of the input. An error raises EXMLException with the input's position on the failing
    // character; the nodes read so far stay in the document.
    void Run();

private:
    [[noreturn]] void Fail(const char16_t* at, int domCode, int errorIndex, std::initializer_list<FormatArg> args = {});
    [[noreturn]] void FailText(const char16_t* at, std::u16string message);
    // The input ended inside markup (a tag, a declaration, a processing instruction or a CDATA section): the
    // document is damaged, and a load that kept quiet would pass a part for the whole.
    [[noreturn]] void FailCutOff();
    void Refresh(std::size_t position);
    // The document's one name object for that text.
    const XmlNameRef& Name(const char16_t* from, const char16_t* to);
    void GrowNames();
    // New nodes wait in pending lists and go into their parent's list in one step when it is complete, so that
    // each list is allocated once at its final size (and not at all when it stays empty).
    TXMLNode* NewChild(TXMLNodeType kind);
    TXMLNode* NewAttribute(TXMLNode* element);
    void PlaceAttributes();
    void CloseElement();
    // Places everything still pending (at the end, and when an error stops the parse).
    void PlaceAll();
    void ParseNodes();
    void SkipWhiteSpace() noexcept;
    void ParseText();
    void ParseElement();
    void ParseAttributes(TXMLNode* element);
    void ParseAttribute(TXMLNode* element);
    void ParseEndTag();
    void ParseProcessingInstruction();
    void ParseMarkupDeclaration();
    void ParseComment();
    void ParseCData();
    void ParseDocType();
    void ParseReference(std::u16string& out);
    void SwitchEncoding(std::u16string_view data);

    TXMLTextStream& input_;
    TXMLDocument& document_;
    const char16_t* begin_ = nullptr;
    const char16_t* p_ = nullptr;
    const char16_t* end_ = nullptr;
    struct Frame {
        TXMLNode* node;
        std::size_t firstPending;  // its children's start in pending_
        std::size_t existing;      // children it had before the parse
    };
    std::vector<Frame> open_;  // the document, then the open elements; the last is the current parent
    std::vector<IXMLNode> pending_;
    std::vector<IXMLNode> pendingAttributes_;
    std::u16string scratch_;
    std::vector<XmlNameRef> names_ = std::vector<XmlNameRef>(256);  // open addressing by hash
    std::size_t nameCount_ = 0;
    bool preserveWhiteSpace_;
};

}  // namespace lx
