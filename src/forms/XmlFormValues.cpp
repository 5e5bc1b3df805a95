/*
 * Turns text from an XML form into the tagged values a TWriter produces. WriteValueFromElement is
 * the entry point: it hands a single value's text to WriteScalar, and for a list it frames one
 * WriteScalar call per entry between a list begin and a list end. ValueTypeFromName maps the type
 * names, here for a list's DataType attribute, and DecodeHexData supplies the bytes of binary
 * values. Nothing is kept between calls; the result goes straight to the writer.
 */
#include "forms/XmlFormValues.h"

#include <array>
#include <utility>

#include "foundation/Text.h"
#include "rtl/PropertyAssignment.h"

namespace lx {

namespace {

// Returns -1 for anything but a hexadecimal digit, which DecodeHexData uses as its stop signal.
int HexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

// Writes one value, so that list entries can follow one another. vaList has no case of its own: as
// an entry type it falls to the default, and the text is written as a wide string.
void WriteScalar(TWriter& writer, TValueType type, std::u16string_view text) {
    switch (type) {
        case vaInt8:
        case vaInt16:
        case vaInt32:
            writer.WriteInteger(StrToInt(text));
            break;
        case vaInt64:
            writer.WriteInteger(StrToInt64(text));
            break;
        case vaExtended:
            writer.WriteFloat(StrToFloat(text));
            break;
        case vaSingle:
            writer.WriteSingle(static_cast<float>(StrToFloat(text)));
            break;
        case vaDouble:
            writer.WriteDouble(StrToFloat(text));
            break;
        case vaCurrency:
            writer.WriteCurrency(StrToFloat(text));
            break;
        case vaDate:
            // A date is its day number (days since 30 December 1899, the time as the fraction).
            writer.WriteDate(StrToFloat(text));
            break;
        case vaIdent:
        case vaFalse:
        case vaTrue:
            writer.WriteIdent(text);
            break;
        case vaSet:
            writer.WriteSet(SetValueFromText(text).Names);
            break;
        case vaBinary: {
            const std::vector<std::uint8_t> bytes = DecodeHexData(text);
            writer.WriteBinary(bytes.data(), bytes.size());
            break;
        }
        // The text is ignored: the collection marker followed at once by the list end is an empty
        // collection.
        case vaCollection:
            writer.WriteValue(vaCollection);
            writer.WriteListEnd();
            break;
        case vaNil:
            writer.WriteValue(vaNil);
            break;
        case vaNull:
            writer.WriteValue(vaNull);
            break;
        default:  // the string types
            writer.WriteWideString(text);
            break;
    }
}

}  // namespace

std::optional<TValueType> ValueTypeFromName(std::u16string_view name) {
    // Boolean shares vaIdent, so its text, such as True, is written as an identifier.
    static constexpr std::array<std::pair<std::u16string_view, TValueType>, 15> kNames{{
        {u"Integer", vaInt32},
        {u"String", vaWString},
        {u"Ident", vaIdent},
        {u"Boolean", vaIdent},
        {u"Float", vaExtended},
        {u"Single", vaSingle},
        {u"Double", vaDouble},
        {u"Currency", vaCurrency},
        {u"Int64", vaInt64},
        {u"Date", vaDate},
        {u"Set", vaSet},
        {u"Binary", vaBinary},
        {u"List", vaList},
        {u"Collection", vaCollection},
        {u"nil", vaNil},
    }};
    for (const auto& [text, type] : kNames)
        if (SameText(text, name)) return type;
    return std::nullopt;
}

std::vector<std::uint8_t> DecodeHexData(std::u16string_view text) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 2);
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] <= 32) {
            ++i;
            continue;
        }
        const int high = HexDigit(text[i]);
        // A lone last digit gets -1 here, so "4A 6" gives the single byte 0x4A; "4 A" gives none,
        // because a space may not split a pair.
        const int low = i + 1 < text.size() ? HexDigit(text[i + 1]) : -1;
        if (high < 0 || low < 0) break;
        bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
        i += 2;
    }
    return bytes;
}

void WriteValueFromElement(TWriter& writer, TValueType type, TXMLNode& element) {
    if (type != vaList) {
        WriteScalar(writer, type, element.Text());
        return;
    }
    const TValueType entryType = ValueTypeFromName(element.GetAttribute(u"DataType")).value_or(vaWString);
    writer.WriteListBegin();
    if (element.IsTextElement()) {
        const std::u16string text = element.Text();
        std::size_t start = 0;
        // Each line is one entry: "1\r\n2\n" gives "1" and "2", since the final line break leaves
        // start at the end of the text. An empty line in the middle still writes an entry.
        while (start < text.size()) {
            std::size_t end = text.find(u'\n', start);
            if (end == std::u16string::npos) end = text.size();
            std::u16string_view line(text.data() + start, end - start);
            if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
            WriteScalar(writer, entryType, line);
            start = end + 1;
        }
    } else {
        for (const IXMLNode& child : element.ChildNodes()->Items())
            if (child->NodeType() == ntElement) WriteScalar(writer, entryType, child->Text());
    }
    writer.WriteListEnd();
}

}  // namespace lx
