/*
 * Converts between bytes in a numbered code page and UTF-16 text, and finds the number for an
 * encoding's name. UTF-8, UTF-16 and UTF-32 have their own branches, while other code pages go
 * through the foundation's conversion functions. The Unicode decoders put U+FFFD where they find
 * input malformed instead of failing, and decoding and encoding both append to the caller's
 * buffer. BytesOfUnits leads back from decoded units to the bytes behind them, so it has to count
 * exactly as the decoders write.
 */
#include "xml/XmlCodec.h"

#include <cstring>

#include "foundation/CodePages.h"
#include "foundation/Text.h"

namespace lx {

// EUC-JP is converted as code page 20932: the platform's conversion refuses 51932, its other number for EUC-JP.
const std::array<TCodePage, 23> kXmlCodePages = {{
    {932, u"shift-jis"},     {1200, u"utf-16"},       {1250, u"windows-1250"}, {1251, u"windows-1251"},
    {1252, u"windows-1252"}, {1253, u"windows-1253"}, {1254, u"windows-1254"}, {1255, u"windows-1255"},
    {1256, u"windows-1256"}, {1257, u"windows-1257"}, {1258, u"windows-1258"}, {28591, u"iso-8859-1"},
    {28592, u"iso-8859-2"},  {28593, u"iso-8859-3"},  {28594, u"iso-8859-4"},  {28595, u"iso-8859-5"},
    {28596, u"iso-8859-6"},  {28597, u"iso-8859-7"},  {28598, u"iso-8859-8"},  {28599, u"iso-8859-9"},
    {50220, u"iso-2022-jp"}, {20932, u"euc-jp"},      {65001, u"utf-8"},
}};

namespace {

// The registered names of the platform's code pages and their common aliases, for declarations that name an
// encoding the table above spells differently or lacks (a file declaring GBK must not be read as UTF-8). Looked up
// after that table, so each of its names keeps its code page. Only encodings that spell a declaration in ASCII are
// listed: a declaration read that far cannot be telling the truth about UTF-16 or UTF-32.
// clang-format off
constexpr std::array<TCodePage, 99> kCodePageAliases = {{
    {932, u"shift_jis"}, {932, u"sjis"}, {932, u"x-sjis"}, {932, u"ms_kanji"}, {932, u"csshiftjis"},
    {932, u"windows-31j"}, {932, u"cp932"},
    {936, u"gb2312"}, {936, u"gbk"}, {936, u"cp936"}, {936, u"ms936"}, {936, u"windows-936"}, {936, u"x-gbk"},
    {936, u"csgb2312"}, {936, u"gb_2312-80"}, {936, u"euc-cn"}, {936, u"x-euc-cn"},
    {54936, u"gb18030"},
    {949, u"ks_c_5601-1987"}, {949, u"euc-kr"}, {949, u"cseuckr"}, {949, u"cp949"}, {949, u"windows-949"},
    {949, u"ks_c_5601-1989"}, {949, u"ksc_5601"}, {949, u"korean"}, {949, u"csksc56011987"},
    {1361, u"johab"},
    {950, u"big5"}, {950, u"csbig5"}, {950, u"cp950"}, {950, u"x-x-big5"},
    {874, u"windows-874"}, {874, u"tis-620"}, {874, u"iso-8859-11"}, {874, u"cp874"},
    {866, u"cp866"}, {866, u"ibm866"}, {866, u"csibm866"},
    {437, u"ibm437"}, {437, u"cp437"},
    {850, u"ibm850"}, {850, u"cp850"},
    {852, u"ibm852"}, {852, u"cp852"},
    {20866, u"koi8-r"}, {20866, u"cskoi8r"}, {20866, u"koi"},
    {21866, u"koi8-u"},
    {20127, u"us-ascii"}, {20127, u"ascii"}, {20127, u"ansi_x3.4-1968"}, {20127, u"iso646-us"}, {20127, u"csascii"},
    {20932, u"x-euc-jp"}, {20932, u"cseucpkdfmtjapanese"},
    {50221, u"csiso2022jp"},
    {50225, u"iso-2022-kr"}, {50225, u"csiso2022kr"},
    {52936, u"hz-gb-2312"},
    {28603, u"iso-8859-13"},
    {28605, u"iso-8859-15"}, {28605, u"latin-9"}, {28605, u"csisolatin9"},
    {28591, u"iso_8859-1"}, {28591, u"latin1"}, {28591, u"l1"}, {28591, u"iso-ir-100"}, {28591, u"cp819"},
    {28591, u"ibm819"}, {28591, u"csisolatin1"},
    {28592, u"iso_8859-2"}, {28592, u"latin2"}, {28592, u"l2"}, {28592, u"csisolatin2"},
    {28595, u"iso_8859-5"}, {28595, u"cyrillic"}, {28595, u"csisolatincyrillic"},
    {28597, u"iso_8859-7"}, {28597, u"greek"},
    {28599, u"iso_8859-9"}, {28599, u"latin5"}, {28599, u"l5"}, {28599, u"csisolatin5"},
    {1250, u"cp1250"}, {1250, u"x-cp1250"},
    {1251, u"cp1251"}, {1251, u"x-cp1251"},
    {1252, u"cp1252"},
    {1253, u"cp1253"},
    {1254, u"cp1254"},
    {1255, u"cp1255"},
    {1256, u"cp1256"},
    {1257, u"cp1257"},
    {1258, u"cp1258"},
    {65001, u"utf8"}, {65001, u"unicode-1-1-utf-8"}, {65001, u"unicode-2-0-utf-8"}, {65001, u"x-unicode20utf8"},
}};
// clang-format on

constexpr char16_t kReplacement = 0xFFFD;

// Advances the caller's pointer, which must have room for two units. Above 0xFFFF the value less
// 0x10000 is split into two halves of ten bits: U+1F600 leaves 0xF600, which gives 0xD800 + 0x3D =
// 0xD83D and 0xDC00 + 0x200 = 0xDE00.
void AppendCodePoint(char16_t*& out, char32_t cp) {
    if (cp >= 0x10000) {
        cp -= 0x10000;
        *out++ = static_cast<char16_t>(0xD800 + (cp >> 10));
        *out++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
        *out++ = static_cast<char16_t>(cp);
    }
}

// One UTF-8 sequence at p (p < end, *p >= 0x80): its code point or U+FFFD, and its length in bytes. A malformed
// sequence consumes its lead byte and the continuation bytes that were still valid.
char32_t DecodeUtf8Sequence(const std::uint8_t* p, const std::uint8_t* end, std::size_t& length) {
    const std::uint8_t lead = *p;
    int extra;
    char32_t cp;
    char32_t min;
    // The lead ranges leave out bytes that cannot start a valid sequence: 0x80 to 0xBF are
    // continuation bytes, 0xC0 and 0xC1 could only begin overlong forms, and 0xF5 upwards would
    // exceed U+10FFFF. min is the smallest code point that needs the given length.
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1, cp = lead & 0x1F, min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2, cp = lead & 0x0F, min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3, cp = lead & 0x07, min = 0x10000;
    } else {
        length = 1;
        return kReplacement;
    }
    length = 1;
    for (int i = 0; i < extra; ++i) {
        if (p + length >= end || (p[length] & 0xC0) != 0x80) return kReplacement;
        cp = (cp << 6) | (p[length] & 0x3F);
        ++length;
        // Reject overlong forms, surrogates and values above U+10FFFF as soon as the second byte shows them.
        if (i == 0) {
            // At this point cp lacks its low 6 * (extra - 1) bits, so the bounds are shifted by as
            // much. For E0 80, cp is 0 and partialMin is 0x800 >> 6 = 0x20: overlong. For ED A0,
            // cp is 0x360, which equals 0xD800 >> 6: a surrogate. For F4 90, cp is 0x110 and
            // partialMax 0x10F: too large. Each returns with length 2.
            const char32_t partialMin = min >> (6 * (extra - 1));
            const char32_t partialMax = 0x10FFFF >> (6 * (extra - 1));
            if (cp < partialMin || cp > partialMax || (extra == 2 && cp >= (0xD800 >> 6) && cp <= (0xDFFF >> 6))) {
                return kReplacement;
            }
        }
    }
    // No second range check is needed: the bits still missing after the second byte are all zero
    // in min and all one in 0x10FFFF, so later bytes cannot carry cp across either bound.
    return cp;
}

// Sizes the buffer for the worst case, writes through d and cuts off the unused rest at the end.
// The loop tries the cheap routes first and leaves whatever they do not accept to
// DecodeUtf8Sequence, so that function alone decides how malformed input is replaced.
void DecodeUtf8(const std::uint8_t* p, std::size_t count, std::u16string& out) {
    const std::size_t start = out.size();
    out.resize(start + count);  // every byte yields at most one unit
    char16_t* d = out.data() + start;
    const std::uint8_t* end = p + count;
    while (p < end) {
        // Runs of ASCII go eight bytes at a time.
        while (end - p >= 8) {
            std::uint64_t block;
            std::memcpy(&block, p, 8);
            // Bytes outside ASCII have their top bit set, so one mask tests all eight in whichever
            // byte order the block was loaded.
            if (block & 0x8080808080808080ULL) break;
            for (int i = 0; i < 8; ++i) d[i] = p[i];
            p += 8;
            d += 8;
        }
        if (p >= end) break;
        if (*p < 0x80) {
            *d++ = *p++;
            continue;
        }
        // Well-formed two- and three-byte sequences (most non-ASCII text) directly; the rest, with every check.
        if (end - p >= 3 && (p[1] & 0xC0) == 0x80) {
            if (p[0] >= 0xC2 && p[0] <= 0xDF) {
                *d++ = static_cast<char16_t>(((p[0] & 0x1F) << 6) | (p[1] & 0x3F));
                p += 2;
                continue;
            }
            if ((p[2] & 0xC0) == 0x80 && p[0] >= 0xE0 && p[0] <= 0xEF) {
                const char16_t c = static_cast<char16_t>(((p[0] & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F));
                // Overlong forms and surrogates fall through to the checked route. E0 80 80 gives
                // 0 here; below, E0 80 becomes one U+FFFD and the last 80 another.
                if (c >= 0x800 && (c < 0xD800 || c > 0xDFFF)) {
                    *d++ = c;
                    p += 3;
                    continue;
                }
            }
        }
        std::size_t length;
        AppendCodePoint(d, DecodeUtf8Sequence(p, end, length));
        p += length;
    }
    out.resize(static_cast<std::size_t>(d - out.data()));
}

// Unpaired surrogates pass through unchanged. The plain copy takes units in the machine's own byte
// order, low byte first on Windows; reversed input has the high byte first, so 00 41 gives 0x0041.
void DecodeUtf16(const std::uint8_t* p, std::size_t count, bool reversed, std::u16string& out) {
    const std::size_t units = count / 2;
    const std::size_t start = out.size();
    out.resize(start + units);
    char16_t* d = out.data() + start;
    if (!reversed) {
        if (units > 0) std::memcpy(d, p, units * 2);
    } else {
        for (std::size_t i = 0; i < units; ++i) d[i] = static_cast<char16_t>((p[2 * i] << 8) | p[2 * i + 1]);
    }
    // Half a unit at the end becomes U+FFFD, so a caller that decodes in pieces must cut them at
    // even offsets.
    if (count % 2) out.push_back(kReplacement);
}

char32_t ReadUtf32(const std::uint8_t* p, bool reversed) {
    return reversed ? (char32_t(p[0]) << 24) | (char32_t(p[1]) << 16) | (char32_t(p[2]) << 8) | p[3]
                    : (char32_t(p[3]) << 24) | (char32_t(p[2]) << 16) | (char32_t(p[1]) << 8) | p[0];
}

bool ValidCodePoint(char32_t cp) {
    return cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
}

void DecodeUtf32(const std::uint8_t* p, std::size_t count, bool reversed, std::u16string& out) {
    const std::size_t start = out.size();
    // Four bytes yield at most two units, hence count / 2; the extra one is for the U+FFFD that
    // stands for one to three leftover bytes.
    out.resize(start + count / 2 + 1);
    char16_t* d = out.data() + start;
    for (std::size_t i = 0; i + 4 <= count; i += 4) {
        const char32_t cp = ReadUtf32(p + i, reversed);
        AppendCodePoint(d, ValidCodePoint(cp) ? cp : kReplacement);
    }
    if (count % 4) *d++ = kReplacement;
    out.resize(static_cast<std::size_t>(d - out.data()));
}

bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// The code point at text[i], combining a surrogate pair (i advances past it); lone surrogates give U+FFFD.
char32_t NextCodePoint(std::u16string_view text, std::size_t& i) {
    const char16_t c = text[i++];
    if (IsHighSurrogate(c) && i < text.size() && IsLowSurrogate(text[i])) {
        // The reverse of AppendCodePoint: 0xD83D 0xDE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
        return 0x10000 + ((char32_t(c) - 0xD800) << 10) + (text[i++] - 0xDC00);
    }
    if (c >= 0xD800 && c <= 0xDFFF) return kReplacement;
    return c;
}

// Writes the low byte first on every machine and adds no byte order mark: U+20AC becomes AC 20 00
// 00.
void EncodeUtf32(std::u16string_view text, std::string& out) {
    std::size_t i = 0;
    while (i < text.size()) {
        const char32_t cp = NextCodePoint(text, i);
        for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((cp >> shift) & 0xFF));
    }
}

}  // namespace

unsigned CodePageOfName(std::u16string_view name) noexcept {
    for (const auto& row : kXmlCodePages) {
        if (CompareText(row.name, name) == 0) return row.codePage;
    }
    for (const auto& row : kCodePageAliases) {
        if (CompareText(row.name, name) == 0) return row.codePage;
    }
    // Zero stands for an unknown name, so no row of either table may use it as its number.
    return 0;
}

bool IsUnicodeCodePage(unsigned codePage) noexcept {
    return codePage == kCpUtf16 || codePage == kCpUtf32 || codePage == kCpUtf8;
}

bool IsCodePageSupported(unsigned codePage) noexcept {
    std::string bytes;
    // Other code pages are tried out with a real conversion, whose bytes are thrown away.
    return IsUnicodeCodePage(codePage) || Utf16ToCodePage(u"", codePage, bytes);
}

unsigned DefaultAnsiCodePage() noexcept {
    return PlatformDefaultAnsiCodePage();
}

// The reversed flag matters only for UTF-16 and UTF-32. No state is carried between calls: a UTF-8
// or UTF-32 sequence cut off at the end of bytes becomes U+FFFD here, and its remainder is not
// joined to it by the next call.
void DecodeBytes(unsigned codePage, bool reversed, const std::uint8_t* bytes, std::size_t count, std::u16string& out) {
    switch (codePage) {
        case kCpUtf8:
            DecodeUtf8(bytes, count, out);
            return;
        case kCpUtf16:
            DecodeUtf16(bytes, count, reversed, out);
            return;
        case kCpUtf32:
            DecodeUtf32(bytes, count, reversed, out);
            return;
        default: {
            // A code page the platform cannot convert reads as Latin-1 rather than losing the text.
            std::u16string converted;
            const std::string_view view(reinterpret_cast<const char*>(bytes), count);
            if (CodePageToUtf16(view, codePage, converted) || CodePageToUtf16(view, kCodePageLatin1, converted)) {
                out += converted;
            }
            return;
        }
    }
}

// Answers how many leading bytes produced the first `units` units. In UTF-8 and UTF-32 a surrogate
// pair is not split: for F0 9F 98 80 and one unit the answer is 4, although those bytes make two
// units.
std::size_t BytesOfUnits(unsigned codePage, bool reversed, const std::uint8_t* bytes, std::size_t count,
                         std::size_t units) {
    switch (codePage) {
        case kCpUtf16:
            // The cap covers an odd last byte, which decodes to a unit of its own: five bytes and
            // three units give 5, not 6.
            return std::min(count, units * 2);
        case kCpUtf8: {
            std::size_t used = 0;
            std::size_t made = 0;
            while (used < count && made < units) {
                if (bytes[used] < 0x80) {
                    ++used, ++made;
                    continue;
                }
                std::size_t length;
                // A malformed sequence comes back as U+FFFD and so counts as one unit, just as
                // DecodeUtf8 writes it.
                made += DecodeUtf8Sequence(bytes + used, bytes + count, length) >= 0x10000 ? 2 : 1;
                used += length;
            }
            return used;
        }
        case kCpUtf32: {
            std::size_t used = 0;
            std::size_t made = 0;
            while (used + 4 <= count && made < units) {
                // The validity test keeps values above 0x10FFFF at one unit, since they decode to
                // a single U+FFFD and not to a pair.
                made +=
                    ReadUtf32(bytes + used, reversed) >= 0x10000 && ValidCodePoint(ReadUtf32(bytes + used, reversed))
                        ? 2
                        : 1;
                used += 4;
            }
            // Falling short means the whole groups ran out, and any leftover bytes belong to the
            // final U+FFFD. Six bytes and two units: one group makes one unit, so the answer is 6.
            return made < units ? count : used;
        }
        default: {
            // The shortest prefix that decodes to at least `units` units, found by halving.
            std::size_t low = 0;
            std::size_t high = count;
            // Relies on a longer prefix never decoding to fewer units. With windows-1252, eight
            // bytes and three units, the probes are 4, 2 and 3 bytes long and the answer is 3. If
            // even the whole input makes too few units, low ends at count.
            while (low < high) {
                const std::size_t mid = low + (high - low) / 2;
                std::u16string probe;
                DecodeBytes(codePage, reversed, bytes, mid, probe);
                if (probe.size() >= units) {
                    high = mid;
                } else {
                    low = mid + 1;
                }
            }
            return low;
        }
    }
}

// Encodes a piece of a longer text and reports in `used` how many units it took. Because `used` is
// set before the conversion, it says nothing about success; only the result does.
bool EncodeText(unsigned codePage, std::u16string_view text, bool final, std::string& out, std::size_t& used,
                unsigned& errorCode) {
    used = text.size();
    // The low half may come with the next piece, so a trailing high surrogate is held back and the
    // caller must pass it again. Three units ending in 0xD83D give `used` 2; that unit alone gives
    // 0 and still succeeds.
    if (!final && !text.empty() && IsHighSurrogate(text.back())) --used;
    const std::u16string_view part = text.substr(0, used);
    errorCode = 0;
    switch (codePage) {
        case kCpUtf8:
            AppendUtf8(part, out);
            return true;
        case kCpUtf32:
            EncodeUtf32(part, out);
            return true;
        case kCpUtf16:
            // Units are copied in the machine's own byte order, with unpaired surrogates left as
            // they are.
            out.append(reinterpret_cast<const char*>(part.data()), part.size() * 2);
            return true;
        default: {
            // Converted into a separate buffer, so a failure leaves out as it was.
            std::string bytes;
            std::uint32_t error = 0;
            if (!Utf16ToCodePage(part, codePage, bytes, &error)) {
                errorCode = error;
                return false;
            }
            out += bytes;
            return true;
        }
    }
}

}  // namespace lx
