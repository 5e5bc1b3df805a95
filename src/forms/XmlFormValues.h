#pragma once
// Values of XML form files that are given as text: the ValueType names, the hexadecimal text of binary data,
// and a text turned into a value of the binary form format, which an object's own stored-data reading routine
// then reads as if it came from a stored form.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "rtl/Writer.h"
#include "xml/XmlNode.h"

namespace lx {

// The value type a ValueType attribute selects (compared without regard to case); none for "Null", an empty or
// an unknown name.
std::optional<TValueType> ValueTypeFromName(std::u16string_view name);

// The bytes of hexadecimal digit pairs; characters with codes up to 32 may stand between the pairs. Decoding
// stops at the first character that is neither such a character nor the start of a complete pair.
std::vector<std::uint8_t> DecodeHexData(std::u16string_view text);

// Writes the element's text as one value of the given type: numbers parsed (floats with "." as decimal
// separator), strings as wide strings, identifiers, sets of element names, hexadecimal binary data, an empty
// collection, nil, and lists whose entries are the text's lines (for a text element) or the texts of the child
// elements, each of the type named by the element's DataType attribute (wide string when it names none).
// Raises EConvertError for a number that does not parse.
void WriteValueFromElement(TWriter& writer, TValueType type, TXMLNode& element);

}  // namespace lx
