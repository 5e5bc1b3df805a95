#pragma once
// Path queries in a small subset of XPath: steps separated by "/", "//" for a recursive step, "*" for any node,
// attribute tests [@a="v"] (a trailing "*" in the operand tests a prefix), [@a!="v"], [@a] (not empty), [!a]
// (empty or absent), a 0-based position [n], and "name@attr" to select an attribute node. Names and values
// compare with A-Z folded. Unreadable parts of a path add nothing; they never raise.

#include <cstdint>
#include <string>
#include <vector>

#include "xml/XmlNode.h"

namespace lx {

enum TXPathPredicateKind : std::uint8_t {
    pkEquals = 0,
    pkNotEquals = 1,
    pkPresent = 2,
    pkAbsent = 3,
    pkSelectAttribute = 4,
    pkPosition = 5,
};

struct TXPathPredicate {
    std::u16string attrName;
    std::u16string operand;
    TXPathPredicateKind kind = pkEquals;
    int position = 0;  // pkPosition
};

struct TXPathMatch {
    std::vector<TXPathPredicate> predicates;
    std::u16string stepName;  // "*" is the wildcard
    bool recursive = false;   // written with a leading "//"
};

class TXPathLite {
public:
    explicit TXPathLite(std::u16string_view path);

    const std::vector<TXPathMatch>& Steps() const noexcept { return steps_; }
    bool Absolute() const noexcept { return absolute_; }
    // The selected nodes; with `single`, evaluation stops as soon as one is found.
    IXMLNodeList Select(TXMLNode& node, bool single) const;

private:
    std::vector<TXPathMatch> steps_;
    bool absolute_ = false;
};

}  // namespace lx
