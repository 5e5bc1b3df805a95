#pragma once
// Where the elements and attributes of an XML text start. The document model keeps no positions, so the checker
// scans the text once more for its start tags: they come in the same order as the elements of the parsed
// document, which numbers them.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lx::skincheck {

// A 1-based line and column (columns count UTF-16 units); 0, 0 when unknown.
struct TSourcePosition {
    int Line = 0;
    int Column = 0;
};

class TXmlPositions {
public:
    TXmlPositions() = default;
    // Scans a well-formed document's text.
    explicit TXmlPositions(std::u16string_view text);

    int ElementCount() const { return static_cast<int>(tags_.size()); }
    // The "<" of the element with that index in document order; 0, 0 outside.
    TSourcePosition Element(int index) const;
    // The name of the attribute (compared without case) on that element; the element's position when it has no
    // such attribute.
    TSourcePosition Attribute(int index, std::u16string_view name) const;

private:
    struct Tag {
        TSourcePosition Start;
        std::vector<std::pair<std::u16string, TSourcePosition>> Attributes;
    };
    std::vector<Tag> tags_;
};

// The text of an XML file as the parser decodes it: by its byte-order mark, else by the encoding its declaration
// names, else as UTF-8. Empty when the file cannot be read.
std::u16string ReadXmlText(const std::u16string& path);

}  // namespace lx::skincheck
