/*
 * Converts text between encodings and between text and integers, and compares, folds and trims it.
 * The UTF-8 routines work by code point and put U+FFFD in place of malformed input instead of
 * failing. Case folding touches ASCII letters only, and the text comparison builds on it, so
 * results do not depend on a locale. Integer parsing has one core, TryStrToInt64; the int version
 * narrows its result, and the StrTo functions add either an exception or a default value. The
 * functions keep no state between calls.
 */
#include "foundation/Text.h"

#include <limits>

#include "foundation/Exception.h"
#include "foundation/Format.h"

namespace lx {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Code points from 0x10000 up become a surrogate pair of ten bits each: U+1F600 leaves 0xF600,
// which splits into D83D and DE00.
void AppendUtf16(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
    } else {
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    }
}

// Writes one to four bytes, six bits per continuation byte: U+20AC becomes E2 82 AC. The caller
// must pass a valid code point, since surrogates and values above 0x10FFFF are not checked here.
void AppendCodePoint(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Covers the control characters too, so tabs and line breaks are trimmed along with spaces.
bool IsBlank(char16_t c) {
    return c <= 32;
}

}  // namespace

// The lead byte tells how many continuation bytes follow and the smallest code point that needs
// this length. The reserve is sufficient because no byte yields more than one UTF-16 unit.
std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        const unsigned char lead = *p;
        if (lead < 0x80) {
            out.push_back(lead);
            ++p;
            continue;
        }
        int extra = 0;
        char32_t cp = 0;
        char32_t minimum = 0;
        if ((lead & 0xE0) == 0xC0) {
            extra = 1, cp = lead & 0x1F, minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2, cp = lead & 0x0F, minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3, cp = lead & 0x07, minimum = 0x10000;
        } else {
            // A stray continuation byte or an impossible lead (F8 and above) costs one replacement
            // per byte.
            out.push_back(kReplacement);
            ++p;
            continue;
        }
        const unsigned char* q = p + 1;
        int taken = 0;
        // Stops at the first byte that is no continuation and leaves it for the next round: E2 82
        // 41 gives U+FFFD and then "A", so the letter is not swallowed.
        while (taken < extra && q < end && (*q & 0xC0) == 0x80) {
            cp = (cp << 6) | (*q & 0x3F);
            ++q;
            ++taken;
        }
        // Refuses truncated sequences, encodings longer than needed (C0 80 decodes to 0, below the
        // minimum 0x80), values beyond Unicode and encoded surrogates.
        if (taken < extra || cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(kReplacement);
            p = q;  // skip the malformed sequence as far as it was well-formed
            continue;
        }
        AppendUtf16(out, cp);
        p = q;
    }
    return out;
}

void AppendUtf8(std::u16string_view text, std::string& out) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));  // most text is ASCII: one byte, no more checks
            continue;
        }
        // A high surrogate counts only with a low one right behind it; the bounds check comes
        // before the look at the next unit. D83D DE00 joins to 0x1F600, and the extra increment of
        // i skips the second half.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = kReplacement;
        }
        AppendCodePoint(out, cp);
    }
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    AppendUtf8(text, out);
    return out;
}

std::u16string Latin1ToUtf16(std::string_view text) {
    std::u16string out(text.size(), u'\0');
    // Without the unsigned char cast, a byte such as 0xE9 could widen to 0xFFE9 instead of U+00E9
    // where char is signed.
    for (std::size_t i = 0; i < text.size(); ++i) out[i] = static_cast<unsigned char>(text[i]);
    return out;
}

char16_t UpCaseAscii(char16_t c) noexcept {
    return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c;
}

char16_t LowCaseAscii(char16_t c) noexcept {
    return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c;
}

std::u16string UpperCase(std::u16string_view text) {
    std::u16string out(text);
    for (auto& c : out) c = UpCaseAscii(c);
    return out;
}

std::u16string LowerCase(std::u16string_view text) {
    std::u16string out(text);
    for (auto& c : out) c = LowCaseAscii(c);
    return out;
}

// Folding to lower case affects the order as well: "_" (95) sorts before all letters, which
// folding to upper case would reverse. When one text is a prefix of the other, the shorter comes
// first. The result is a difference, so callers should test only its sign.
int CompareText(std::u16string_view a, std::u16string_view b) noexcept {
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        const int d = static_cast<int>(LowCaseAscii(a[i])) - static_cast<int>(LowCaseAscii(b[i]));
        if (d != 0) return d;
    }
    return static_cast<int>(a.size()) - static_cast<int>(b.size());
}

bool SameText(std::u16string_view a, std::u16string_view b) noexcept {
    // Comparing the lengths first settles unequal sizes without looking at a character.
    return a.size() == b.size() && CompareText(a, b) == 0;
}

// Case-sensitive order by UTF-16 unit, reduced to exactly -1, 0 or 1.
int CompareStr(std::u16string_view a, std::u16string_view b) noexcept {
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

std::u16string TrimLeft(std::u16string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    return std::u16string(text.substr(i));
}

std::u16string TrimRight(std::u16string_view text) {
    std::size_t n = text.size();
    while (n > 0 && IsBlank(text[n - 1])) --n;
    return std::u16string(text.substr(0, n));
}

// The second loop stops at i, so a text of blanks only ends as an empty range.
std::u16string Trim(std::u16string_view text) {
    std::size_t i = 0;
    std::size_t n = text.size();
    while (i < n && IsBlank(text[i])) ++i;
    while (n > i && IsBlank(text[n - 1])) --n;
    return std::u16string(text.substr(i, n - i));
}

// Fills the buffer from its end, lowest digit first. 24 units hold the longest result, 19 digits
// and a sign.
std::u16string IntToStr(std::int64_t value) {
    char16_t buffer[24];
    char16_t* end = buffer + 24;
    char16_t* p = end;
    // Work in unsigned so that the most negative value does not overflow.
    std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    // Runs at least once, so that 0 gives "0" and not an empty text.
    do {
        *--p = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) *--p = u'-';
    return std::u16string(p, end);
}

// digits is a minimum: 255 with 4 gives "00FF", while a longer value keeps all its digits.
std::u16string IntToHex(std::uint64_t value, int digits) {
    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    std::u16string out;
    do {
        out.insert(out.begin(), kDigits[value & 0xF]);
        value >>= 4;
    } while (value != 0);
    while (static_cast<int>(out.size()) < digits) out.insert(out.begin(), u'0');
    return out;
}

// Collects an unsigned magnitude and applies sign and range at the end. Only spaces are skipped
// around the number, not tabs.
bool TryStrToInt64(std::u16string_view text, std::int64_t& value) noexcept {
    std::size_t i = 0;
    std::size_t n = text.size();
    while (i < n && text[i] == u' ') ++i;
    while (n > i && text[n - 1] == u' ') --n;
    bool negative = false;
    // The sign comes before the prefix: "-$10" is -16.
    if (i < n && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
    bool hex = false;
    if (i < n && text[i] == u'$') {
        hex = true;
        ++i;
    } else if (i + 1 < n && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        hex = true;
        i += 2;
    }
    // Refuses an empty text as well as a sign or prefix with nothing after it.
    if (i >= n) return false;
    std::uint64_t magnitude = 0;
    const std::uint64_t base = hex ? 16 : 10;
    for (; i < n; ++i) {
        const char16_t c = text[i];
        std::uint64_t digit;
        if (c >= u'0' && c <= u'9') {
            digit = c - u'0';
        } else if (hex && c >= u'a' && c <= u'f') {
            digit = c - u'a' + 10;
        } else if (hex && c >= u'A' && c <= u'F') {
            digit = c - u'A' + 10;
        } else {
            return false;
        }
        // Tests before multiplying, as unsigned overflow would wrap unnoticed. In decimal,
        // 1844674407370955161 may still take a 5 but not a 6.
        if (magnitude > (std::numeric_limits<std::uint64_t>::max() - digit) / base) return false;
        magnitude = magnitude * base + digit;
    }
    constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (hex && !negative) {
        // "$FFFFFFFFFFFFFFFF" is -1, as hexadecimal literals wrap in the class library.
        value = static_cast<std::int64_t>(magnitude);
        return true;
    }
    if (negative) {
        // The negative range reaches one further than the positive. That one magnitude is mapped
        // to the minimum directly, because it cannot be held as a positive int64 and then negated.
        if (magnitude > kMax + 1) return false;
        value =
            magnitude == kMax + 1 ? std::numeric_limits<std::int64_t>::min() : -static_cast<std::int64_t>(magnitude);
    } else {
        if (magnitude > kMax) return false;
        value = static_cast<std::int64_t>(magnitude);
    }
    return true;
}

bool TryStrToInt(std::u16string_view text, int& value) noexcept {
    std::int64_t wide = 0;
    if (!TryStrToInt64(text, wide)) return false;
    // After a successful parse, "$" or "x" can only stem from the prefix, so searching the whole
    // text is enough.
    const bool hex = text.find(u'$') != std::u16string_view::npos || text.find(u'x') != std::u16string_view::npos ||
                     text.find(u'X') != std::u16string_view::npos;
    // "$80000000" arrives as 2147483648 and becomes the smallest int, while the same number in
    // decimal is refused below. Negative results, as from "-$1", take the ordinary range check.
    if (hex && wide >= 0 && wide <= 0xFFFFFFFFLL) {
        // Hexadecimal text names a 32-bit pattern: "$FFFFFFFF" is -1.
        value = static_cast<int>(static_cast<std::uint32_t>(wide));
        return true;
    }
    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) return false;
    value = static_cast<int>(wide);
    return true;
}

int StrToInt(std::u16string_view text) {
    int value = 0;
    if (!TryStrToInt(text, value)) throw EConvertError(Format(u"'%s' is not a valid integer value", {text}));
    return value;
}

std::int64_t StrToInt64(std::u16string_view text) {
    std::int64_t value = 0;
    if (!TryStrToInt64(text, value)) throw EConvertError(Format(u"'%s' is not a valid integer value", {text}));
    return value;
}

int StrToIntDef(std::u16string_view text, int defaultValue) noexcept {
    int value = defaultValue;
    return TryStrToInt(text, value) ? value : defaultValue;
}

}  // namespace lx
