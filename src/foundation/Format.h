#pragma once
// Format for UTF-16 texts with the class library's directives:
//   "%" [index ":"] ["-"] [width] ["." precision] type
// types d (signed), u (unsigned), x/X (hexadecimal), s (text), f/e/g (floating point), and "%%" for a percent sign.
// A directive that does not fit its argument raises EConvertError.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

namespace lx {

class FormatArg {
public:
    enum class Kind { Signed, Unsigned, Float, Text };

    template <typename T, std::enable_if_t<std::is_integral_v<T> && std::is_signed_v<T>, int> = 0>
    FormatArg(T v) : kind_(Kind::Signed), signed_(v) {}
    template <typename T, std::enable_if_t<std::is_integral_v<T> && std::is_unsigned_v<T> && !std::is_same_v<T, bool> &&
                                               !std::is_same_v<T, char16_t>,
                                           int> = 0>
    FormatArg(T v) : kind_(Kind::Unsigned), unsigned_(v) {}
    FormatArg(bool v) : kind_(Kind::Signed), signed_(v ? 1 : 0) {}
    FormatArg(double v) : kind_(Kind::Float), float_(v) {}
    FormatArg(std::u16string_view v) : kind_(Kind::Text), text_(v) {}
    FormatArg(const std::u16string& v) : kind_(Kind::Text), text_(v) {}
    FormatArg(const char16_t* v) : kind_(Kind::Text), text_(v ? std::u16string_view(v) : std::u16string_view()) {}

    Kind kind() const { return kind_; }
    std::int64_t AsSigned() const { return signed_; }
    std::uint64_t AsUnsigned() const { return unsigned_; }
    double AsFloat() const { return float_; }
    std::u16string_view AsText() const { return text_; }

private:
    Kind kind_;
    std::int64_t signed_ = 0;
    std::uint64_t unsigned_ = 0;
    double float_ = 0;
    std::u16string_view text_;
};

std::u16string Format(std::u16string_view format, std::initializer_list<FormatArg> args);

// A floating-point value with a chosen decimal separator: fixed with `digits` decimals, or the shortest text
// that reads back the same value when digits < 0.
std::u16string FloatToText(double value, int digits, char16_t decimalSeparator = u'.');

}  // namespace lx
