#pragma once
// The parser: reads the character stream into a document. It is iterative (open elements are kept in a list), so
// input nesting costs no stack; nesting deeper than kXmlMaxNestingDepth elements is a parse error, because the
// programs that walk the tree afterwards recurse over it.

#include <string>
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
    void Refresh(std::size_t position);
    TXMLNode* NewChild(TXMLNode* parent, TXMLNodeType kind);
    void SkipWhiteSpace() noexcept;
    void ParseText();
    void ParseElement();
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
    std::vector<TXMLNode*> open_;  // the document, then the open elements; the last is the current parent
    std::u16string scratch_;
    bool preserveWhiteSpace_;
};

}  // namespace lx
