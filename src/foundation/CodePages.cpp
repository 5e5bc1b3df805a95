/*
 * Converts text by choosing on the code page number: the Unicode forms and Latin-1 are handled
 * directly, and any other number goes to the platform's half. The two public functions mirror each
 * other, and the caller's error is written only when the platform refuses. The UTF-16 and UTF-32
 * helpers neither expect nor add a byte-order mark, so a leading one is decoded as an ordinary
 * character.
 */
#include "foundation/CodePages.h"

#include "foundation/Text.h"

namespace lx {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

std::u16string FromUtf16(std::string_view bytes, bool bigEndian) {
    std::u16string text;
    text.reserve(bytes.size() / 2 + 1);
    // Plain char may be signed; read that way, a byte such as 0xE9 would extend its sign over the
    // other half of the unit.
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    // Stops before an incomplete last unit, which becomes one U+FFFD after the loop. Surrogates
    // are copied as they stand, so pairs stay pairs.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        text.push_back(bigEndian ? static_cast<char16_t>(p[i] << 8 | p[i + 1])
                                 : static_cast<char16_t>(p[i + 1] << 8 | p[i]));
    }
    if (bytes.size() % 2 != 0) text.push_back(kReplacement);
    return text;
}

std::string ToUtf16(std::u16string_view text, bool bigEndian) {
    std::string bytes;
    bytes.reserve(text.size() * 2);
    for (const char16_t c : text) {
        const char high = static_cast<char>(c >> 8);
        const char low = static_cast<char>(c & 0xFF);
        bytes.push_back(bigEndian ? high : low);
        bytes.push_back(bigEndian ? low : high);
    }
    return bytes;
}

std::u16string FromUtf32(std::string_view bytes, bool bigEndian) {
    std::u16string text;
    text.reserve(bytes.size() / 4 + 1);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    for (std::size_t i = 0; i + 3 < bytes.size(); i += 4) {
        // Each byte shifted by 24 is widened first, because a value of 0x80 or more would not fit
        // a signed int there.
        const std::uint32_t cp =
            bigEndian
                ? (std::uint32_t{p[i]} << 24 | std::uint32_t{p[i + 1]} << 16 | std::uint32_t{p[i + 2]} << 8 | p[i + 3])
                : (std::uint32_t{p[i + 3]} << 24 | std::uint32_t{p[i + 2]} << 16 | std::uint32_t{p[i + 1]} << 8 | p[i]);
        // Surrogate codes and values above 0x10FFFF are no characters in UTF-32, and the latter
        // would not fit a surrogate pair.
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            text.push_back(kReplacement);
        } else if (cp >= 0x10000) {
            // For U+1F600 the offset is 0xF600: its upper bits 0x3D give 0xD83D and its lower ten
            // bits 0x200 give 0xDE00.
            text.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
            text.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        } else {
            text.push_back(static_cast<char16_t>(cp));
        }
    }
    if (bytes.size() % 4 != 0) text.push_back(kReplacement);
    return text;
}

std::string ToUtf32(std::u16string_view text, bool bigEndian) {
    std::string bytes;
    bytes.reserve(text.size() * 4);
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::uint32_t cp = text[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            // Reverses the split: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600. The
            // extra step of i passes over the low half, which would otherwise be taken as
            // unpaired.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = kReplacement;  // an unpaired surrogate
        }
        // Takes the bytes from the lowest up, or from the highest down for big-endian, where
        // 0x1F600 becomes 00 01 F6 00.
        for (int shift = 0; shift < 32; shift += 8) {
            const int byte = bigEndian ? 24 - shift : shift;
            bytes.push_back(static_cast<char>((cp >> byte) & 0xFF));
        }
    }
    return bytes;
}

std::string ToLatin1(std::u16string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        // A surrogate pair is one character, so one "?".
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) ++i;
        // After a pair, c still holds the high half, which is above 255 and so gives the "?".
        bytes.push_back(c < 256 ? static_cast<char>(c) : '?');
    }
    return bytes;
}

}  // namespace

bool CodePageToUtf16(std::string_view bytes, unsigned codePage, std::u16string& text, std::uint32_t* error) {
    switch (codePage) {
        case kCodePageUtf8:
            text = Utf8ToUtf16(bytes);
            return true;
        case kCodePageUtf16:
        case kCodePageUtf16BigEndian:
            text = FromUtf16(bytes, codePage == kCodePageUtf16BigEndian);
            return true;
        case kCodePageUtf32:
        case kCodePageUtf32BigEndian:
            text = FromUtf32(bytes, codePage == kCodePageUtf32BigEndian);
            return true;
        case kCodePageLatin1:
            text = Latin1ToUtf16(bytes);
            return true;
        default: {
            // A local receives the platform's code because error may be null.
            std::uint32_t code = 0;
            if (detail::PlatformCodePageToUtf16(bytes, codePage, text, code)) return true;
            if (error) *error = code;
            return false;
        }
    }
}

bool Utf16ToCodePage(std::u16string_view text, unsigned codePage, std::string& bytes, std::uint32_t* error) {
    switch (codePage) {
        case kCodePageUtf8:
            bytes = Utf16ToUtf8(text);
            return true;
        case kCodePageUtf16:
        case kCodePageUtf16BigEndian:
            bytes = ToUtf16(text, codePage == kCodePageUtf16BigEndian);
            return true;
        case kCodePageUtf32:
        case kCodePageUtf32BigEndian:
            bytes = ToUtf32(text, codePage == kCodePageUtf32BigEndian);
            return true;
        case kCodePageLatin1:
            bytes = ToLatin1(text);
            return true;
        default: {
            std::uint32_t code = 0;
            if (detail::PlatformUtf16ToCodePage(text, codePage, bytes, code)) return true;
            if (error) *error = code;
            return false;
        }
    }
}

}  // namespace lx
