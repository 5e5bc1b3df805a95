#pragma once
// The writer: a node and everything below it as XML text, in one of the output formats. Iterative, so any depth
// can be written.

#include "xml/XmlNode.h"
#include "xml/XmlTextStreams.h"

namespace lx {

// How a value is escaped: an attribute value keeps its apostrophes and writes every line break (CR, LF, or CR LF as
// one) as "&#10;"; a text escapes apostrophes and writes LF as "&#10;" and CR as "&#13;", since a text read back
// holds a CR only where a reference gave one.
enum class TEscaping { Attribute, Text };

// Appends `value` escaped: quote, ampersand, less-than and greater-than become references, and apostrophes and line
// breaks as `escaping` says.
void AppendEscaped(std::u16string& out, std::u16string_view value, TEscaping escaping);

void WriteXmlNode(TXMLNode& node, TXMLTextStream& stream);

}  // namespace lx
