#pragma once
// EXMLException: every failure of the XML document model, parser, writer and path queries. It carries the W3C DOM
// exception code of the failure and the index of its text in the XML error-message table.

#include <initializer_list>
#include <string>

#include "foundation/Exception.h"
#include "foundation/Format.h"

namespace lx {

// W3C DOM exception codes that this library raises.
enum : int {
    kDomHierarchyRequestErr = 3,
    kDomInvalidCharacterErr = 5,
    kDomNoModificationAllowedErr = 7,
    kDomNotFoundErr = 8,
};

// Indexes into the XML error-message table; an index is also the ErrorCode of a failed load.
enum : int {
    kXmlErrText = 0,  // "%s"
    kXmlErrMissingEquals = 4,
    kXmlErrMissingQuote = 7,
    kXmlErrBadNameStart = 9,
    kXmlErrBadNameChar = 10,
    kXmlErrLessThanInAttribute = 11,
    kXmlErrExpectedGreaterThan = 15,
    kXmlErrExpectedSemicolon = 18,
    kXmlErrBadEntityChar = 19,
    kXmlErrInternal = 23,
    kXmlErrUnexpectedWhitespace = 24,
    kXmlErrBadDecimalDigit = 34,
    kXmlErrBadHexDigit = 35,
    kXmlErrBadCharValue = 36,
    kXmlErrCDataEnd = 50,
    kXmlErrTagMismatch = 67,
    kXmlErrBadNodeType = 89,
    kXmlErrUndefinedEntity = 91,
    kXmlErrCannotSaveChar = 130,
};

// The message of a table row; rows this library never raises answer "%s".
std::u16string_view XmlErrorMessage(int errorIndex) noexcept;

class EXMLException : public Exception {
public:
    // The table row `errorIndex` formatted with `args`.
    EXMLException(int domCode, int errorIndex, std::initializer_list<FormatArg> args);
    // A message of its own (table row 0).
    EXMLException(int domCode, std::u16string message);

    int DOMCode() const noexcept { return domCode_; }
    int ErrorIndex() const noexcept { return errorIndex_; }

private:
    int domCode_;
    int errorIndex_;
};

}  // namespace lx
