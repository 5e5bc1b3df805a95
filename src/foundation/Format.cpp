/*
 * Builds UTF-16 text from a directive string and a list of typed arguments, and turns doubles into
 * text. Format walks the string once, copying plain characters; for a directive it reads index,
 * "-", width and precision in that fixed order before the type letter picks the conversion. The
 * position in the string and the position in the arguments are shared by the whole walk, so an
 * explicit index also decides where later directives continue. Floating-point digits come from
 * snprintf as narrow text and are widened afterwards. A mismatch throws EConvertError, so the
 * caller never receives a partial result.
 */
#include "foundation/Format.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "foundation/Exception.h"
#include "foundation/Text.h"

namespace lx {

namespace {

// Being noreturn, it lets the switch in Format leave magnitude and v without a value on the
// branches that end here.
[[noreturn]] void InvalidFormat(std::u16string_view format) {
    std::u16string message = u"Format '";
    message += format;
    message += u"' invalid or incompatible with argument";
    throw EConvertError(message);
}

std::u16string Widen(const char* text) {
    std::u16string out;
    // The cast through unsigned char keeps bytes above 0x7F from being sign-extended into codes
    // like 0xFFE9.
    for (const char* p = text; *p; ++p) out.push_back(static_cast<unsigned char>(*p));
    return out;
}

// Assembles a spec such as "%.*f", where the "*" takes the precision from the int argument. A
// negative precision means none was given: 2 decimals for f, 15 for e and g.
std::u16string FormatFloat(double value, char type, int precision) {
    char spec[8] = {'%', '.', '*', type, 0};
    char buffer[512];
    if (precision < 0) precision = type == 'f' ? 2 : (type == 'e' ? 15 : 15);
    if (precision > 300) precision = 300;
    std::snprintf(buffer, sizeof buffer, spec, precision, value);
    return Widen(buffer);
}

}  // namespace

// Values that are not finite return early under the names TryStrToFloat recognises. The separator
// is swapped in last, because the strtod check needs the text as snprintf wrote it.
std::u16string FloatToText(double value, int digits, char16_t decimalSeparator) {
    std::u16string text;
    if (!std::isfinite(value)) {
        text = std::isnan(value) ? u"NAN" : (value > 0 ? u"INF" : u"-INF");
        return text;
    }
    char buffer[512];
    if (digits >= 0) {
        std::snprintf(buffer, sizeof buffer, "%.*f", digits > 300 ? 300 : digits, value);
    } else {
        // Shortest of the precisions that read back exactly.
        for (int p = 1; p <= 17; ++p) {
            // Tries 1 to 17 significant digits and stops at the first that reads back equal; 17
            // are enough for any finite double. 0.1 stops at once with "0.1", and 100000 also
            // stops at one digit, as "1e+05".
            std::snprintf(buffer, sizeof buffer, "%.*g", p, value);
            if (std::strtod(buffer, nullptr) == value) break;
        }
    }
    text = Widen(buffer);
    for (auto& c : text)
        if (c == u'.') c = decimalSeparator;
    return text;
}

std::u16string Format(std::u16string_view format, std::initializer_list<FormatArg> argList) {
    const std::vector<FormatArg> args(argList);
    std::u16string out;
    out.reserve(format.size() + 16);
    std::size_t nextArg = 0;
    std::size_t i = 0;
    const std::size_t n = format.size();
    // Reads a width or precision at i and moves past it. A "*" takes the number from the next
    // argument, ahead of the value itself: "%*d" with {6, 42} pads 42 to six characters.
    auto readNumber = [&](int& value) {
        bool any = false;
        value = 0;
        if (i < n && format[i] == u'*') {
            if (nextArg >= args.size() || args[nextArg].kind() != FormatArg::Kind::Signed) InvalidFormat(format);
            value = static_cast<int>(args[nextArg++].AsSigned());
            ++i;
            return true;
        }
        while (i < n && format[i] >= u'0' && format[i] <= u'9') {
            // Stops growing once value reaches 100000, so a long run of digits cannot overflow the
            // int; the remaining digits are still consumed.
            if (value < 100000) value = value * 10 + (format[i] - u'0');
            ++i;
            any = true;
        }
        return any;
    };
    while (i < n) {
        const char16_t c = format[i++];
        if (c != u'%') {
            out.push_back(c);
            continue;
        }
        if (i < n && format[i] == u'%') {
            out.push_back(u'%');
            ++i;
            continue;
        }
        // Optional argument index "n:".
        std::size_t digitsEnd = i;
        std::size_t index = 0;
        // Looks ahead without moving i, since digits here may be an index or a width. Only a ":"
        // makes them an index; in "%10d" they are read again as the width.
        while (digitsEnd < n && format[digitsEnd] >= u'0' && format[digitsEnd] <= u'9') {
            if (index < 100000) index = index * 10 + (format[digitsEnd] - u'0');
            ++digitsEnd;
        }
        if (digitsEnd > i && digitsEnd < n && format[digitsEnd] == u':') {
            // Later directives go on from here: "%1:s %s" uses arguments 1 and 2, counted from 0.
            nextArg = index;
            i = digitsEnd + 1;
        }
        bool leftAlign = false;
        if (i < n && format[i] == u'-') {
            leftAlign = true;
            ++i;
        }
        int width = 0;
        readNumber(width);
        // -1 stands for no precision. A "." without digits yields 0 instead, so "%.s" gives an
        // empty text.
        int precision = -1;
        if (i < n && format[i] == u'.') {
            ++i;
            readNumber(precision);
        }
        if (i >= n) InvalidFormat(format);
        const char16_t type = LowCaseAscii(format[i]);
        // type is already folded to lower case, so the case of the hexadecimal digits must be
        // taken from the original letter.
        const bool upper = format[i] == u'X';
        ++i;
        if (nextArg >= args.size()) InvalidFormat(format);
        const FormatArg& arg = args[nextArg++];
        std::u16string piece;
        switch (type) {
            case u'd':
            case u'u':
            case u'x': {
                std::uint64_t magnitude;
                bool negative = false;
                if (arg.kind() == FormatArg::Kind::Signed) {
                    const std::int64_t v = arg.AsSigned();
                    if (type == u'd' && v < 0) {
                        negative = true;
                        // Negating in unsigned arithmetic also works for the smallest 64-bit
                        // value, whose positive counterpart does not fit in int64.
                        magnitude = 0 - static_cast<std::uint64_t>(v);
                    } else if (type == u'd') {
                        magnitude = static_cast<std::uint64_t>(v);
                    } else {
                        // %u and %x show the 32-bit pattern of a negative int, as the class library does.
                        magnitude =
                            (v < 0 && v >= INT32_MIN) ? static_cast<std::uint32_t>(v) : static_cast<std::uint64_t>(v);
                    }
                } else if (arg.kind() == FormatArg::Kind::Unsigned) {
                    magnitude = arg.AsUnsigned();
                } else {
                    InvalidFormat(format);
                }
                if (type == u'x') {
                    piece = IntToHex(magnitude, 0);
                    if (!upper) piece = LowerCase(piece);
                } else {
                    piece = IntToStr(static_cast<std::int64_t>(magnitude));
                    // Above INT64_MAX the cast makes the number negative and IntToStr would write
                    // a minus sign, so the digits are produced again from the unsigned value.
                    if (magnitude > static_cast<std::uint64_t>(INT64_MAX)) {
                        piece.clear();
                        do {
                            piece.insert(piece.begin(), static_cast<char16_t>(u'0' + magnitude % 10));
                            magnitude /= 10;
                        } while (magnitude);
                    }
                }
                while (precision > 0 && static_cast<int>(piece.size()) < precision) piece.insert(piece.begin(), u'0');
                // The sign goes on after the zero padding and is not counted in the precision: -42
                // with "%.5d" gives "-00042".
                if (negative) piece.insert(piece.begin(), u'-');
                break;
            }
            case u's':
                if (arg.kind() != FormatArg::Kind::Text) InvalidFormat(format);
                piece = std::u16string(arg.AsText());
                // For text the precision is a maximum length in UTF-16 units; a negative one
                // leaves the text whole.
                if (precision >= 0 && static_cast<std::size_t>(precision) < piece.size()) piece.resize(precision);
                break;
            case u'f':
            case u'e':
            case u'g': {
                double v;
                if (arg.kind() == FormatArg::Kind::Float)
                    v = arg.AsFloat();
                else
                    InvalidFormat(format);
                piece = FormatFloat(v, static_cast<char>(type), precision);
                break;
            }
            default:
                InvalidFormat(format);
        }
        // Width is a minimum and never cuts. Padding is blanks, on the right after "-", otherwise
        // on the left.
        if (static_cast<int>(piece.size()) < width) {
            const std::u16string pad(width - piece.size(), u' ');
            piece = leftAlign ? piece + pad : pad + piece;
        }
        out += piece;
    }
    return out;
}

}  // namespace lx
