// Reading floating-point numbers from text (declared in Text.h).

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "foundation/Exception.h"
#include "foundation/Format.h"
#include "foundation/Text.h"

namespace lx {

namespace {

// ASCII digits only, so the narrowing casts to char in TryStrToFloat lose nothing.
bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

}  // namespace

// Trims the text, handles the special names, then builds a narrow copy for from_chars while
// checking the grammar. With ',' as separator, " +2,50E+3 " becomes "2.50e3" and reads as 2500.
// value is assigned only on the successful ways out; StrToFloatDef depends on that.
bool TryStrToFloat(std::u16string_view text, double& value, char16_t decimalSeparator) noexcept {
    std::size_t i = 0;
    std::size_t n = text.size();
    while (i < n && text[i] <= u' ') ++i;
    while (n > i && text[n - 1] <= u' ') --n;
    const std::u16string_view body = text.substr(i, n - i);
    // NAN is taken only without a sign; "+NAN" goes on to the number check and fails there for
    // lack of digits.
    if (SameText(body, u"NAN")) {
        value = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    if (SameText(body, u"INF") || SameText(body, u"+INF") || SameText(body, u"-INF")) {
        value = body[0] == u'-' ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        return true;
    }

    // Checked character by character and copied in the form that from_chars reads (no "+", "." as separator).
    std::string ascii;
    ascii.reserve(body.size());
    std::size_t p = 0;
    if (p < body.size() && (body[p] == u'+' || body[p] == u'-')) {
        if (body[p] == u'-') ascii.push_back('-');
        ++p;
    }
    // Counts digits on both sides of the separator together, so ".5" and "5." pass while a lone
    // "." does not.
    std::size_t digits = 0;
    while (p < body.size() && IsDigit(body[p])) ascii.push_back(static_cast<char>(body[p++])), ++digits;
    if (p < body.size() && body[p] == decimalSeparator) {
        ascii.push_back('.');
        ++p;
        while (p < body.size() && IsDigit(body[p])) ascii.push_back(static_cast<char>(body[p++])), ++digits;
    }
    if (digits == 0) return false;
    if (p < body.size() && (body[p] == u'e' || body[p] == u'E')) {
        ascii.push_back('e');
        ++p;
        if (p < body.size() && (body[p] == u'+' || body[p] == u'-')) {
            if (body[p] == u'-') ascii.push_back('-');
            ++p;
        }
        std::size_t exponentDigits = 0;
        while (p < body.size() && IsDigit(body[p])) ascii.push_back(static_cast<char>(body[p++])), ++exponentDigits;
        // An exponent mark needs at least one digit after it: "1e" and "1e+" are refused.
        if (exponentDigits == 0) return false;
    }
    // Leftover characters, such as a second separator or an inner blank, make the whole text
    // invalid.
    if (p != body.size()) return false;

    double parsed = 0;
    const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), parsed);
    // from_chars reports too large and too small with the same code and leaves parsed unchanged,
    // so strtod has to tell them apart: "1e-400" gives 0, "1e999" gives infinity and is refused.
    if (error == std::errc::result_out_of_range) {
        // Too small reads as zero (or the nearest tiny value), too large is an error.
        parsed = std::strtod(ascii.c_str(), nullptr);
        if (!std::isfinite(parsed)) return false;
    } else if (error != std::errc() || end != ascii.data() + ascii.size()) {
        return false;
    }
    value = parsed;
    return true;
}

double StrToFloat(std::u16string_view text, char16_t decimalSeparator) {
    double value = 0;
    if (!TryStrToFloat(text, value, decimalSeparator))
        throw EConvertError(Format(u"'%s' is not a valid floating point value", {text}));
    return value;
}

// The result of the call can be ignored, because a failed read leaves value at defaultValue.
double StrToFloatDef(std::u16string_view text, double defaultValue, char16_t decimalSeparator) noexcept {
    double value = defaultValue;
    TryStrToFloat(text, value, decimalSeparator);
    return value;
}

}  // namespace lx
