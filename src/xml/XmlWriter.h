#pragma once
// The writer: a node and everything below it as XML text, in one of the output formats. Iterative, so any depth
// can be written.

#include "xml/XmlNode.h"
#include "xml/XmlTextStreams.h"

namespace lx {

// Appends `text` escaped: quote, ampersand, less-than and greater-than become references, apostrophes too when
// `escapeApostrophe`; a line break (CR, LF, or CR LF as one) becomes "&#10;".
void AppendEscaped(std::u16string& out, std::u16string_view text, bool escapeApostrophe);

void WriteXmlNode(TXMLNode& node, TXMLTextStream& stream);

}  // namespace lx
