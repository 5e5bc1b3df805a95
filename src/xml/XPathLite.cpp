#include "xml/XPathLite.h"

#include <algorithm>

#include "foundation/Text.h"
#include "rtl/Errors.h"
#include "xml/XmlDocument.h"

namespace lx {

namespace {

// Cuts the path into step texts at "/" outside double quotes; "//" marks the next step as recursive.
struct StepText {
    std::u16string text;
    bool recursive;
};

std::vector<StepText> CutSteps(std::u16string_view path, bool& absolute) {
    std::vector<StepText> steps;
    std::u16string current;
    bool recursive = false;
    bool quoted = false;
    // "/" starts at the document; a leading "//" is a recursive first step from the node itself.
    absolute = !path.empty() && path[0] == u'/' && !(path.size() > 1 && path[1] == u'/');
    for (std::size_t i = 0; i < path.size(); ++i) {
        const char16_t c = path[i];
        if (c == u'"') quoted = !quoted;
        if (c != u'/' || quoted) {
            current.push_back(c);
            continue;
        }
        if (!Trim(current).empty()) steps.push_back({current, recursive});
        current.clear();
        recursive = i + 1 < path.size() && path[i + 1] == u'/';
        if (recursive) ++i;
    }
    if (!Trim(current).empty()) steps.push_back({current, recursive});
    return steps;
}

bool IsBlankChar(char16_t c) {
    return c <= u' ';
}

// The predicate starting at text[i] == '['; i ends after it. Returns false when it adds nothing.
bool ReadPredicate(std::u16string_view text, std::size_t& i, TXPathPredicate& predicate) {
    ++i;  // "["
    if (i >= text.size()) return false;
    const char16_t marker = text[i];
    std::size_t nameStart = i + 1;
    std::size_t j = nameStart;
    while (j < text.size() && text[j] != u'=' && text[j] != u']' && text[j] != u'!') ++j;
    if (j >= text.size()) {
        i = j;
        return false;
    }
    if (text[j] == u']') {
        i = j + 1;
        if (marker == u'@' || marker == u'!') {
            predicate.kind = marker == u'@' ? pkPresent : pkAbsent;
            predicate.attrName = text.substr(nameStart, j - nameStart);
            return true;
        }
        // A whole number of plain digits, from the marker on; anything else adds no predicate.
        const std::u16string_view digits = text.substr(nameStart - 1, j - (nameStart - 1));
        int position = 0;
        const bool plainDigits = !digits.empty() && std::all_of(digits.begin(), digits.end(),
                                                                [](char16_t c) { return c >= u'0' && c <= u'9'; });
        if (!plainDigits || !TryStrToInt(digits, position)) return false;
        predicate.kind = pkPosition;
        predicate.position = position;
        return true;
    }
    predicate.attrName = text.substr(nameStart, j - nameStart);
    if (text[j] == u'!') {
        predicate.kind = pkNotEquals;
        ++j;  // the "=" of "!="
    } else {
        predicate.kind = pkEquals;
    }
    j += 2;  // "=" and the opening quote, whatever it is
    std::u16string operand;
    while (j < text.size()) {
        if (text[j] == u'"') {
            if (j + 1 < text.size() && text[j + 1] == u'"') {
                operand.push_back(u'"');
                j += 2;
                continue;
            }
            ++j;
            break;
        }
        operand.push_back(text[j++]);
    }
    predicate.operand = std::move(operand);
    while (j < text.size() && text[j] != u']') ++j;  // the closing bracket follows the closing quote
    i = std::min(j + 1, text.size());
    return true;
}

TXPathMatch ParseStep(const StepText& step) {
    TXPathMatch match;
    match.recursive = step.recursive;
    const std::u16string text = Trim(step.text);
    std::size_t i = 0;
    while (i < text.size()) {
        const char16_t c = text[i];
        if (c == u'[') {
            TXPathPredicate predicate;
            if (ReadPredicate(text, i, predicate)) match.predicates.push_back(std::move(predicate));
        } else if (c == u'@') {
            const std::size_t end = std::min(text.find(u'@', i + 1), text.size());
            TXPathPredicate predicate;
            predicate.kind = pkSelectAttribute;
            predicate.attrName = text.substr(i + 1, end - i - 1);
            match.predicates.push_back(std::move(predicate));
            i = end;
        } else {
            if (match.predicates.empty()) match.stepName.push_back(c);
            ++i;
        }
    }
    while (!match.stepName.empty() && IsBlankChar(match.stepName.back())) match.stepName.pop_back();
    return match;
}

bool StartsWithText(std::u16string_view text, std::u16string_view prefix) {
    return text.size() >= prefix.size() && SameText(text.substr(0, prefix.size()), prefix);
}

// Kinds 0 and 1: equality, or a prefix when the operand ends in "*".
bool OperandMatches(std::u16string_view value, std::u16string_view operand) {
    if (!operand.empty() && operand.back() == u'*') return StartsWithText(value, operand.substr(0, operand.size() - 1));
    return SameText(value, operand);
}

bool IsElementNamed(const TXMLNode& node, std::u16string_view name) {
    return node.NodeType() == ntElement && SameText(node.NodeName(), name);
}

const TXMLNodeVector& ChildrenOf(TXMLNode& node) {
    return node.ChildNodes()->Items();
}

// The recursive search below `root` (iterative, any depth). Each node's own matching element children come first,
// then the findings of its other children in order; a matching element is not searched further. With `firstOnly`
// the search ends at the first finding.
void SearchBelow(TXMLNode& root, std::u16string_view name, bool firstOnly, std::vector<TXMLNode*>& out) {
    struct Frame {
        TXMLNode* node;
        std::size_t next;
    };
    std::vector<Frame> stack;
    const auto enter = [&](TXMLNode* node) {
        for (const auto& child : ChildrenOf(*node)) {
            if (IsElementNamed(*child, name)) {
                out.push_back(child.get());
                if (firstOnly) return true;
            }
        }
        stack.push_back({node, 0});
        return false;
    };
    if (enter(&root)) return;
    while (!stack.empty()) {
        Frame& frame = stack.back();
        const auto& children = ChildrenOf(*frame.node);
        if (frame.next >= children.size()) {
            stack.pop_back();
            continue;
        }
        TXMLNode* child = children[frame.next++].get();
        if (IsElementNamed(*child, name)) continue;
        if (enter(child)) return;
    }
}

// With `single`, a node's own matches are all taken, else only the first finding below each of its children.
void RecursiveSearch(TXMLNode& node, std::u16string_view name, bool single, std::vector<TXMLNode*>& out) {
    if (!single) {
        SearchBelow(node, name, false, out);
        return;
    }
    const std::size_t before = out.size();
    for (const auto& child : ChildrenOf(node)) {
        if (IsElementNamed(*child, name)) out.push_back(child.get());
    }
    if (out.size() > before) return;
    for (const auto& child : ChildrenOf(node)) SearchBelow(*child, name, true, out);
}

bool PredicateHolds(TXMLNode& node, const TXPathPredicate& predicate) {
    switch (predicate.kind) {
        case pkEquals:
            return OperandMatches(node.GetAttribute(predicate.attrName), predicate.operand);
        case pkNotEquals:
            return !OperandMatches(node.GetAttribute(predicate.attrName), predicate.operand);
        case pkPresent:
            return !node.GetAttribute(predicate.attrName).empty();
        case pkAbsent:
            return node.GetAttribute(predicate.attrName).empty();
        default:
            return true;
    }
}

// Applies step `index` to one candidate, appending what it yields.
void ApplyStep(const TXPathMatch& step, std::size_t index, TXMLNode& candidate, bool single,
               std::vector<TXMLNode*>& yielded) {
    std::vector<TXMLNode*> list;
    if (step.recursive) {
        RecursiveSearch(candidate, step.stepName, single, list);
    } else if (index == 0) {
        list.push_back(&candidate);
    } else if (step.stepName == u"*") {
        for (const auto& child : ChildrenOf(candidate)) list.push_back(child.get());
    } else {
        for (const auto& child : ChildrenOf(candidate)) {
            if (IsElementNamed(*child, step.stepName)) list.push_back(child.get());
        }
    }
    std::vector<TXMLNode*> fromPositions;  // nodes a position predicate produced, yielded once each
    for (TXMLNode* node : list) {
        if (step.stepName != u"*" && !SameText(node->NodeName(), step.stepName)) continue;
        bool passed = true;
        bool positioned = false;
        for (const auto& predicate : step.predicates) {
            if (predicate.kind == pkSelectAttribute) {
                // The first node that gets here ends the step, with its attribute or without.
                if (IXMLAttr attr = node->GetAttributeNode(predicate.attrName)) yielded.push_back(attr.get());
                return;
            }
            if (predicate.kind == pkPosition) {
                if (static_cast<std::size_t>(predicate.position) >= list.size()) {
                    passed = false;
                    break;
                }
                node = list[static_cast<std::size_t>(predicate.position)];
                positioned = true;
                continue;
            }
            if (!PredicateHolds(*node, predicate)) {
                passed = false;
                break;
            }
        }
        if (!passed) continue;
        if (positioned) {
            if (std::find(fromPositions.begin(), fromPositions.end(), node) != fromPositions.end()) continue;
            fromPositions.push_back(node);
        }
        yielded.push_back(node);
    }
}

}  // namespace

TXPathLite::TXPathLite(std::u16string_view path) {
    for (const StepText& step : CutSteps(path, absolute_)) steps_.push_back(ParseStep(step));
}

IXMLNodeList TXPathLite::Select(TXMLNode& node, bool single) const {
    IXMLNodeList result = TXMLNodeList::Create();
    TXMLNode* start = &node;
    if (absolute_) {
        if (IXMLDocument document = node.OwnerDocument()) {
            start = document.get();
        }
    }
    // Candidates are raw pointers: evaluation changes nothing, and the tree keeps every node alive meanwhile.
    std::vector<TXMLNode*> candidates;
    for (const auto& child : ChildrenOf(*start)) candidates.push_back(child.get());
    if (steps_.empty()) {
        // The first step is looked up before the path is known to be empty.
        if (!candidates.empty()) RaiseListError(SListIndexError, 0);
        return result;
    }
    for (std::size_t i = 0; i < steps_.size(); ++i) {
        std::vector<TXMLNode*> yielded;
        const bool last = i + 1 == steps_.size();
        for (TXMLNode* candidate : candidates) {
            ApplyStep(steps_[i], i, *candidate, single, yielded);
            if (last && single && !yielded.empty()) break;
        }
        candidates.swap(yielded);
    }
    for (TXMLNode* found : candidates) {
        result->Add(IXMLNode(found));
        if (single) break;
    }
    return result;
}

// The node operations.
IXMLNode TXMLNode::SelectSingleNode(std::u16string_view path) {
    IXMLNodeList found = TXPathLite(path).Select(*this, true);
    return found->Count() > 0 ? found->Item(0) : IXMLNode();
}

IXMLNodeList TXMLNode::SelectNodes(std::u16string_view path) {
    return TXPathLite(path).Select(*this, false);
}

}  // namespace lx
