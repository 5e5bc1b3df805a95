#pragma once
// Helpers of the fuzz targets: comparing two trees as the writer and reader are meant to keep them.

#include <string>
#include <vector>

#include "xml/XmlDocument.h"

namespace lx::fuzz {

// Line breaks in attribute values are written as "&#10;" whatever their form, and unpaired surrogates cannot be
// encoded at all: both are compared in the form they take after a save.
inline std::u16string Canonical(std::u16string_view value, bool attribute) {
    std::u16string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        char16_t c = value[i];
        if (attribute && c == u'\r') {
            if (i + 1 < value.size() && value[i + 1] == u'\n') ++i;
            c = u'\n';
        }
        const bool high = c >= 0xD800 && c <= 0xDBFF;
        const bool low = c >= 0xDC00 && c <= 0xDFFF;
        if (high && i + 1 < value.size() && value[i + 1] >= 0xDC00 && value[i + 1] <= 0xDFFF) {
            out.push_back(c);
            out.push_back(value[++i]);
            continue;
        }
        out.push_back(high || low ? char16_t(0xFFFD) : c);
    }
    return out;
}

// An element whose only child is an empty text or CDATA section is written as an empty element ("<e/>"), so that
// child is not kept by a save.
inline std::size_t KeptChildCount(TXMLNode& node) {
    const std::size_t count = node.ChildNodes()->Items().size();
    return node.IsTextElement() && node.ChildNodes()->Items().front()->Text().empty() ? 0 : count;
}

// Empty when the trees match, else a description of the first difference.
inline std::string Compare(TXMLNode& a, TXMLNode& b) {
    std::vector<std::pair<TXMLNode*, TXMLNode*>> work{{&a, &b}};
    while (!work.empty()) {
        auto [x, y] = work.back();
        work.pop_back();
        if (x->NodeType() != y->NodeType()) return "node type";
        if (x->NodeName() != y->NodeName()) return "node name";
        const bool attribute = x->NodeType() == ntAttribute;
        if (x->NodeType() != ntElement &&
            Canonical(x->NodeValue(), attribute) != Canonical(y->NodeValue(), attribute)) {
            return "node value";
        }
        const auto& xa = x->Attributes()->Items();
        const auto& ya = y->Attributes()->Items();
        if (xa.size() != ya.size()) return "attribute count";
        for (std::size_t i = 0; i < xa.size(); ++i) work.emplace_back(xa[i].get(), ya[i].get());
        const std::size_t children = KeptChildCount(*x);
        if (children != KeptChildCount(*y)) return "child count";
        const auto& xc = x->ChildNodes()->Items();
        const auto& yc = y->ChildNodes()->Items();
        for (std::size_t i = 0; i < children; ++i) work.emplace_back(xc[i].get(), yc[i].get());
    }
    return {};
}

}  // namespace lx::fuzz
