#pragma once
// What the skin reader tells a listener about the files it reads. The program reads skins without one, and every
// problem then takes its fallback silently (a default value, a skipped element, a dropped file); the skin checker
// listens, so that it reports exactly what the reader did without parsing skins a second time.

#include <span>
#include <string>
#include <string_view>

#include "xml/XmlDocument.h"

namespace lx {

class TObject;

enum class TSkinReadProblem {
    // An element the reader does not read at this place; Known lists the names it reads there.
    srpUnknownElement,
    // An attribute the reader does not read on this element; Known lists the names it reads.
    srpUnknownAttribute,
    // An element the reader reads only once here (a second Font of a Part, a third Margins of a State).
    srpIgnoredElement,
    // A value that does not parse; Expected names what was wanted and the value taken instead.
    srpBadValue,
    // A colour that is neither a colour name nor an integer: the reader drops the whole file.
    srpBadColor,
    // An item whose name is loaded already (from this file or another): the first one read wins, this one is
    // skipped.
    srpDuplicateItem,
};

struct TSkinReadEvent {
    TSkinReadProblem Problem;
    // The element the problem is on (a node of the document announced last).
    TXMLNode& Element;
    // The attribute the problem is in; empty for the element itself or its text.
    std::u16string_view Attribute;
    // The text as written (a value, or the unknown name).
    std::u16string_view Value;
    // For bad values: what was wanted, and the value taken instead.
    std::u16string_view Expected;
    // For unknown names: the names read at this place.
    std::span<const std::u16string_view> Known;
};

class ISkinReadReporter {
public:
    virtual ~ISkinReadReporter() = default;

    // A skin file was read as XML from `path`; the events that follow, until the next document, are about it.
    virtual void DocumentOpened(const std::u16string& path, TXMLDocument& document) = 0;
    // The file at `path` exists but is not well-formed XML; the reader takes it as no file.
    virtual void DocumentFailed(const std::u16string& path, const TXMLParseError& error) = 0;
    virtual void Problem(const TSkinReadEvent& event) = 0;
    // A model object (an item, part, state, slice or image reference) was read from `element`, so that what is
    // found about the object later can be placed.
    virtual void ObjectRead(const TObject& object, TXMLNode& element) = 0;
};

}  // namespace lx
