/*
 * Turns a stored binary form into indented XML text. One FormXmlWriter reads the stream through a
 * TValueReader and appends to a single string, recursing from an object to its children. An
 * object's property list may be read twice: once for values that fit in attributes, then, after
 * seeking back, for lists and collections that need elements of their own. Output is only ever
 * appended, and a value that is not written must still be skipped, or the ones after it would be
 * misread. The float helpers settle the notation for each value type.
 */
#include "forms/FormToXml.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "foundation/Format.h"
#include "foundation/Text.h"
#include "rtl/Errors.h"
#include "rtl/ValueReader.h"
#include "xml/XmlWriter.h"

namespace lx {

namespace {

// Deeper nesting of objects than any real form has is taken as a damaged stream.
constexpr int kMaxNesting = 100;

bool IsStringType(TValueType type) {
    return type == vaString || type == vaLString || type == vaWString || type == vaUTF8String;
}

bool IsNestedType(TValueType type) {
    return type == vaList || type == vaCollection;
}

std::u16string Ascii(std::string_view text) {
    return std::u16string(text.begin(), text.end());
}

// NaN is tested first because it compares false with 0 and would otherwise come out as -INF.
std::u16string NonFinite(double value) {
    return std::isnan(value) ? u"NAN" : (value > 0 ? u"INF" : u"-INF");
}

// Upper-case exponent letter, as the rest of the program writes floats.
std::u16string WithUpperExponent(std::string_view text) {
    std::u16string out = Ascii(text);
    for (char16_t& c : out)
        if (c == u'e') c = u'E';
    return out;
}

// Fixed-point with 18 decimals, rounded to 16 significant digits; a value with more than 16 digits before the
// decimal point is written in exponent form instead.
std::u16string FixedFloat(double value) {
    if (!std::isfinite(value)) return NonFinite(value);
    if (value == 0) value = 0;  // no "-0"
    char buffer[400];
    // Precision 15 gives 16 significant digits. Rounding happens here, so a carry into a new
    // leading digit already shows in the exponent read below.
    const auto scientific = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 15);
    const std::string_view sci(buffer, static_cast<std::size_t>(scientific.ptr - buffer));
    const std::size_t e = sci.find('e');
    // stoi accepts the sign, so "+03" gives 3 and "-02" gives -2.
    const int exponent = std::stoi(std::string(sci.substr(e + 1)));
    if (exponent >= 16) return WithUpperExponent(sci);
    // Exponent -3 needs two zeros and 16 digits, exactly 18 decimals. A smaller one would need
    // more, and the unsigned padding count at the end would wrap around.
    if (exponent < -3) {
        // The 16 significant digits reach beyond the 18th decimal: the decimals are all there is to show.
        const auto fixed = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 18);
        return Ascii(std::string_view(buffer, static_cast<std::size_t>(fixed.ptr - buffer)));
    }
    const bool negative = sci[0] == '-';
    std::string digits;
    for (char c : sci.substr(0, e))
        if (c >= '0' && c <= '9') digits.push_back(c);
    std::string text = negative ? "-" : "";
    if (exponent < 0) {
        text += "0.";
        text.append(static_cast<std::size_t>(-exponent - 1), '0');
        text += digits;
    } else {
        // The point goes after exponent + 1 digits: 1234.5 has exponent 3 and becomes
        // 1234.500000000000. At exponent 15 the digits are used up and nothing follows the point
        // yet.
        text += digits.substr(0, static_cast<std::size_t>(exponent) + 1);
        text += '.';
        text += digits.substr(static_cast<std::size_t>(exponent) + 1);
    }
    // Zeros fill the decimals up to 18: 1234.500000000000 has 12 and gets six more.
    const std::size_t decimals = text.size() - text.find('.') - 1;
    text.append(18 - decimals, '0');
    return Ascii(text);
}

// The general format: up to 15 significant digits without trailing zeros, exponent form for very large and very
// small values.
std::u16string GeneralFloat(double value) {
    if (!std::isfinite(value)) return NonFinite(value);
    if (value == 0) value = 0;
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    return WithUpperExponent(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}

// A single float in the general format: its shortest text that reads back as the same single, which never needs
// more than 9 significant digits (the 15 of a double would show the conversion's noise, 0.1 as 0.100000001490116).
std::u16string SingleFloat(float value) {
    if (!std::isfinite(value)) return NonFinite(value);
    if (value == 0) value = 0;
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general);
    return WithUpperExponent(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}

// Two digits per byte, high half first. From 32 bytes on, a line break precedes every run of 32,
// the first included: 40 bytes give a break, 64 digits, a break and 16 digits. Up to 31 bytes stay
// on one line.
void AppendHex(std::u16string& out, const std::vector<std::uint8_t>& bytes) {
    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    constexpr std::size_t kRun = 32;
    const bool broken = bytes.size() >= kRun;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (broken && i % kRun == 0) out += u"\r\n";
        out += kDigits[bytes[i] >> 4];
        out += kDigits[bytes[i] & 0x0F];
    }
}

// Holds the state of one conversion: the reader with its position, the mode and the text so far.
// Object, List and Collection each leave the reader just behind what they wrote or skipped.
class FormXmlWriter {
public:
    FormXmlWriter(TStream& stream, bool languageMode) : reader_(stream), languageMode_(languageMode) {}

    // The signature must be consumed before the root object. The text is moved out at the end, so
    // an instance serves for one conversion.
    std::u16string Convert() {
        reader_.ReadSignature();
        Object(0);
        return std::move(out_);
    }

private:
    void Indent(int level) { out_.append(std::size_t(level) * 2, u' '); }

    // The next value's type. A code the format does not have is reported with the object and property it
    // belongs to.
    TValueType PeekType(const std::u16string& objectName, const std::u16string& propName) {
        // Steps back over the type byte after looking at it, so that the read or skip that follows
        // still finds the value from its type on.
        std::uint8_t code = 0;
        reader_.Stream().ReadBuffer(&code, 1);
        reader_.Stream().Seek(-1, TSeekOrigin::soCurrent);
        if (code > kMaxValueType)
            throw EReadError(Format(SPropertyException, {objectName, u".", propName, IntToStr(code)}));
        return static_cast<TValueType>(code);
    }

    // Appends the text of a simple value (anything but a list or a collection).
    void Value(TValueType type) {
        switch (type) {
            case vaInt8:
            case vaInt16:
            case vaInt32:
            case vaInt64:
                out_ += IntToStr(reader_.ReadInt64());
                break;
            case vaExtended:
            case vaDouble:
                out_ += FixedFloat(reader_.ReadFloat());
                break;
            // The letter after the number tells the type: a single 0.1 is written 0.1s, a currency
            // 1.5 as 1.5c, and a date ends in d. Doubles carry no letter.
            case vaSingle:
                out_ += SingleFloat(reader_.ReadSingle());
                out_ += u's';
                break;
            case vaCurrency:
                out_ += GeneralFloat(reader_.ReadCurrency());
                out_ += u'c';
                break;
            case vaDate:
                out_ += GeneralFloat(reader_.ReadDate());
                out_ += u'd';
                break;
            case vaString:
            case vaLString:
            case vaWString:
            case vaUTF8String:
                AppendEscaped(out_, reader_.ReadString(), TEscaping::Text);
                break;
            case vaIdent:
            case vaFalse:
            case vaTrue:
            case vaNil:
            case vaNull:
                // Identifiers are plain names; escaped all the same, so that a damaged one cannot break the markup.
                AppendEscaped(out_, reader_.ReadIdent(), TEscaping::Text);
                break;
            case vaSet: {
                out_ += u'[';
                bool first = true;
                for (const std::u16string& name : reader_.ReadSetNames()) {
                    if (!first) out_ += u", ";
                    first = false;
                    AppendEscaped(out_, name, TEscaping::Text);
                }
                out_ += u']';
                break;
            }
            case vaBinary:
                AppendHex(out_, reader_.ReadBinary());
                break;
            // The callers sort these types out beforehand; skipping keeps the reader in step
            // should one arrive.
            case vaList:
            case vaCollection:
                reader_.SkipValue();
                break;
        }
    }

    // The value is written without escaping, so it must be a fixed word or a number; Object
    // escapes the object's name itself.
    void Attribute(std::u16string_view name, std::u16string_view value) {
        out_ += u' ';
        out_ += name;
        out_ += u"=\"";
        out_ += value;
        out_ += u'"';
    }

    // The flag makes repeated calls harmless: the first one closes the tag and later ones do
    // nothing.
    void CloseStartTag(bool& open) {
        if (!open) return;
        out_ += u">\r\n";
        open = false;
    }

    // Reads one object in stream order: prefix, class name, object name, properties, child
    // objects. The level also limits the recursion and is checked before anything is read: 0 to
    // 100 pass, 101 is refused.
    void Object(int level) {
        if (level > kMaxNesting) throw EReadError(SInvalidImage);
        TFilerFlags flags;
        int childPos = 0;
        reader_.ReadPrefix(flags, childPos);
        const std::u16string className = reader_.ReadStr();
        const std::u16string name = reader_.ReadStr();
        const std::u16string element = languageMode_ && !name.empty() ? name : className;

        Indent(level);
        out_ += u'<';
        out_ += element;
        if (!languageMode_) {
            if (flags.Contains(ffInherited))
                Attribute(u"FilerFlags", u"inherited");
            else if (flags.Contains(ffInline))
                Attribute(u"FilerFlags", u"inline");
            if (flags.Contains(ffChildPos)) Attribute(u"ChildPos", IntToStr(childPos));
            if (!name.empty()) {
                out_ += u" Name=\"";
                AppendEscaped(out_, name, TEscaping::Text);
                out_ += u'"';
            }
        }

        // First pass: the simple properties as attributes; lists and collections are counted and skipped.
        const std::int64_t properties = reader_.Stream().Position();
        int nested = 0;
        while (!reader_.EndOfList()) {
            const std::u16string propName = reader_.ReadStr();
            const TValueType type = PeekType(name, propName);
            if (IsNestedType(type)) {
                ++nested;
                reader_.SkipValue();
            } else if (!languageMode_ || IsStringType(type)) {
                out_ += u' ';
                out_ += propName;
                out_ += u"=\"";
                Value(type);
                out_ += u'"';
            } else {
                reader_.SkipValue();
            }
        }
        reader_.ReadListEnd();

        bool open = true;
        if (nested > 0) {
            // Second pass: the lists and collections as child elements.
            CloseStartTag(open);
            // Back to the first property. The same list is walked again, now skipping the simple
            // values, and its end mark is consumed again so that the reader stands at the child
            // objects, as it did after the first pass.
            reader_.Stream().SetPosition(properties);
            while (!reader_.EndOfList()) {
                const std::u16string propName = reader_.ReadStr();
                const TValueType type = PeekType(name, propName);
                if (type == vaList)
                    List(name, propName);
                else if (type == vaCollection)
                    Collection(name, propName, level + 1);
                else
                    reader_.SkipValue();
            }
            reader_.ReadListEnd();
        }

        while (!reader_.EndOfList()) {
            CloseStartTag(open);
            Object(level + 1);
        }
        reader_.ReadListEnd();

        // Still open means that neither nested properties nor children were written, so the
        // element closes itself.
        if (open) {
            out_ += u"/>\r\n";
        } else {
            // Nested properties do not end their line, so a break is needed before the end tag.
            // After a child object, which ends its own line, it makes an empty one.
            out_ += u"\r\n";
            Indent(level);
            out_ += u"</";
            out_ += element;
            out_ += u">\r\n";
        }
    }

    // <Items>first&#10;second&#10;</Items>: each entry followed by a line break; nested lists are left out.
    void List(const std::u16string& objectName, const std::u16string& propName) {
        out_ += u'<';
        out_ += propName;
        out_ += u'>';
        reader_.ReadListBegin();
        while (!reader_.EndOfList()) {
            const TValueType type = PeekType(objectName, propName);
            if (IsNestedType(type)) {
                reader_.SkipValue();
                continue;
            }
            // Entries are not filtered by languageMode_, so numbers and identifiers in a list are
            // written in language mode too.
            Value(type);
            out_ += u"&#10;";
        }
        reader_.ReadListEnd();
        out_ += u"</";
        out_ += propName;
        out_ += u'>';
    }

    // Writes one element per item; lists and collections inside an item are left out. An integer
    // may precede the item's property list as its order index: index 2 and a Caption of A give
    // OrderIndex="2" Caption="A".
    void Collection(const std::u16string& objectName, const std::u16string& propName, int level) {
        Indent(level);
        out_ += u'<';
        out_ += propName;
        out_ += u'>';
        reader_.ReadValue();  // the collection's type, already checked
        while (!reader_.EndOfList()) {
            out_ += u"\r\n";
            Indent(level + 1);
            out_ += u"<item ";
            bool first = true;
            auto separate = [&] {
                if (!first) out_ += u' ';
                first = false;
            };
            const TValueType next = PeekType(objectName, propName);
            if (next == vaInt8 || next == vaInt16 || next == vaInt32) {
                separate();
                out_ += u"OrderIndex=\"" + IntToStr(reader_.ReadInteger()) + u"\"";
            }
            reader_.ReadListBegin();
            while (!reader_.EndOfList()) {
                const std::u16string itemProp = reader_.ReadStr();
                const TValueType type = PeekType(objectName, itemProp);
                if (IsNestedType(type) || (languageMode_ && !IsStringType(type))) {
                    reader_.SkipValue();
                    continue;
                }
                separate();
                out_ += itemProp;
                out_ += u"=\"";
                Value(type);
                out_ += u'"';
            }
            reader_.ReadListEnd();
            out_ += u"/>";
        }
        reader_.ReadListEnd();
        out_ += u"\r\n";
        Indent(level);
        out_ += u"</";
        out_ += propName;
        out_ += u'>';
    }

    TValueReader reader_;
    bool languageMode_;
    std::u16string out_;
};

}  // namespace

std::u16string ConvertFormStreamToText(TStream& stream, bool languageMode) {
    return FormXmlWriter(stream, languageMode).Convert();
}

IXMLDocument ConvertFormResourceToXML(TStream& stream, bool languageMode) {
    return XMLDocFromString(ConvertFormStreamToText(stream, languageMode));
}

bool FormXmlParsed(TXMLDocument& document) {
    // Either a code other than 0 or a reason text alone counts as a failure.
    const IXMLParseError error = document.ParseError();
    return error->ErrorCode() == 0 && error->Reason().empty();
}

}  // namespace lx
