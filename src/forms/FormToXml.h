#pragma once
// Stored forms (the binary form format, "TPF0" streams) as XML, in two modes:
//
//   form mode      every stored property of every object; elements named after the classes:
//                    <TfrmError Name="frmError" Left="439" Caption="Error" Font.Style="[]">
//   language mode  only the properties stored as strings, with lists and collections; elements named after the
//                  objects, the shape of the Forms section of language files:
//                    <frmError Caption="Error">
//
// A list property becomes an element whose text holds each entry followed by a line break; a collection property
// an element holding one "item" element per item, whose attributes are the item's properties. An item stored with
// an order index carries it first, as the attribute OrderIndex: no published property has that name, so a language
// file made from the export applies the item's other attributes and ignores the index.
//
// Numbers are written with "." as the decimal separator whatever the user's locale.

#include <string>

#include "rtl/Stream.h"
#include "xml/XmlDocument.h"

namespace lx {

// The XML text of the stored form at the stream's position: CR LF line breaks, two spaces of indentation per
// level. Raises EReadError when the stream is no stored form or is damaged, and "Error reading %s%s%s: %s" with
// the object, the property and the code for a value type that the format does not have.
std::u16string ConvertFormStreamToText(TStream& stream, bool languageMode);

// The same text read into a new document. A text the parser cannot read (an object or property name that is no
// XML name) gives a document whose ParseError is set; see FormXmlParsed.
IXMLDocument ConvertFormResourceToXML(TStream& stream, bool languageMode);

// False when reading the converted text failed (the document holds only what was read before the error).
bool FormXmlParsed(TXMLDocument& document);

}  // namespace lx
