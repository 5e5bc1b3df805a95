#pragma once
// UTF-16 text helpers used throughout the program: conversions, case rules of the class library (letters A-Z
// only), trimming and integer conversions.

#include <cstdint>
#include <string>
#include <string_view>

namespace lx {

// UTF-8 to UTF-16; invalid or truncated sequences become U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);
// UTF-16 to UTF-8; unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);
// The same, appended to out.
void AppendUtf8(std::u16string_view text, std::string& out);
// ASCII (or Latin-1) bytes widened one to one; handy for literals in narrow strings.
std::u16string Latin1ToUtf16(std::string_view text);

// The case rules of the class library: only A-Z and a-z change.
char16_t UpCaseAscii(char16_t c) noexcept;
char16_t LowCaseAscii(char16_t c) noexcept;
std::u16string UpperCase(std::u16string_view text);
std::u16string LowerCase(std::u16string_view text);
// Negative, zero or positive as a is before, equal to or after b, comparing with A-Z folded to a-z.
int CompareText(std::u16string_view a, std::u16string_view b) noexcept;
bool SameText(std::u16string_view a, std::u16string_view b) noexcept;
int CompareStr(std::u16string_view a, std::u16string_view b) noexcept;

// Trimming removes characters of code 32 and below, as the class library's Trim does.
std::u16string Trim(std::u16string_view text);
std::u16string TrimLeft(std::u16string_view text);
std::u16string TrimRight(std::u16string_view text);

std::u16string IntToStr(std::int64_t value);
std::u16string IntToHex(std::uint64_t value, int digits);
// Decimal with an optional sign, or hexadecimal after "$" or "0x"; blanks around are allowed.
// Returns false (and leaves value alone) when the text is not a number that fits.
bool TryStrToInt64(std::u16string_view text, std::int64_t& value) noexcept;
bool TryStrToInt(std::u16string_view text, int& value) noexcept;
// Raises EConvertError "'%s' is not a valid integer value" for bad text.
int StrToInt(std::u16string_view text);
std::int64_t StrToInt64(std::u16string_view text);
int StrToIntDef(std::u16string_view text, int defaultValue) noexcept;

// A decimal number with the given decimal separator: optional sign, digits with at most one separator, an
// optional exponent ("E" or "e", optional sign, digits); blanks around are allowed, and "INF", "-INF" and "NAN"
// (any case) read back what FloatToText writes. Returns false (value untouched) for other text or out of range.
bool TryStrToFloat(std::u16string_view text, double& value, char16_t decimalSeparator = u'.') noexcept;
// Raises EConvertError "'%s' is not a valid floating point value" for bad text.
double StrToFloat(std::u16string_view text, char16_t decimalSeparator = u'.');
double StrToFloatDef(std::u16string_view text, double defaultValue, char16_t decimalSeparator = u'.') noexcept;

}  // namespace lx
