/*
 * Maps error indexes to message templates and builds the XML exception from them. The constructor
 * with an index looks up the template through XmlErrorMessage and fills it with args; the other
 * takes a finished message and reports index 0. LoadFromStream copies index and message into the
 * parse error record.
 */
#include "xml/XmlException.h"

#include <array>

namespace lx {

namespace {

struct ErrorRow {
    int code;
    std::u16string_view message;
};

// The codes have gaps, so a row is found by its code and not by its position. The arguments at a
// throwing place have to fit the template: kXmlErrTagMismatch takes two, kXmlErrBadNodeType one.
constexpr std::array<ErrorRow, 19> kErrorRows = {{
    {kXmlErrText, u"%s"},
    {kXmlErrMissingEquals, u"Missing equals sign between attribute and attribute value."},
    {kXmlErrMissingQuote, u"A string literal was expected, but no opening quote character was found."},
    {kXmlErrBadNameStart, u"A name started with an invalid character."},
    {kXmlErrBadNameChar, u"A name contained an invalid character."},
    {kXmlErrLessThanInAttribute, u"The character \"<\" cannot be used in an attribute value."},
    {kXmlErrExpectedGreaterThan, u"The character \">\" was expected."},
    {kXmlErrExpectedSemicolon, u"A semi colon character was expected."},
    {kXmlErrBadEntityChar, u"An invalid character was found inside an entity reference."},
    {kXmlErrInternal, u"Internal error: %s"},
    {kXmlErrUnexpectedWhitespace, u"Whitespace is not allowed at this location."},
    {kXmlErrBadDecimalDigit, u"Invalid character for decimal digit."},
    {kXmlErrBadHexDigit, u"Invalid character for hexadecimal digit."},
    {kXmlErrBadCharValue, u"Invalid Unicode character value for this platform."},
    {kXmlErrCDataEnd, u"The literal string \"]]>\" is not allowed in element content."},
    {kXmlErrTagMismatch, u"End tag %s does not match the start tag %s."},
    {kXmlErrBadNodeType, u"This operation can not be performed with a Node of type %s."},
    {kXmlErrUndefinedEntity, u"Reference to undefined entity %s."},
    {kXmlErrCannotSaveChar, u"Unable to save character to %s encoding."},
}};

}  // namespace

std::u16string_view XmlErrorMessage(int errorIndex) noexcept {
    for (const auto& row : kErrorRows) {
        if (row.code == errorIndex) return row.message;
    }
    return u"%s";
}

EXMLException::EXMLException(int domCode, int errorIndex, std::initializer_list<FormatArg> args)
    : Exception(Format(XmlErrorMessage(errorIndex), args)), domCode_(domCode), errorIndex_(errorIndex) {
}

// The message is taken as it stands and not as a template, so a percent sign in it has no special
// meaning.
EXMLException::EXMLException(int domCode, std::u16string message)
    : Exception(std::move(message)), domCode_(domCode), errorIndex_(kXmlErrText) {
}

}  // namespace lx
