/*
 * Scans null-terminated text and takes paths apart by their delimiters, without touching the file
 * system. The path functions rest on WideLastDelimiter, whose 1-based position doubles as the
 * length of the text up to and including the delimiter; 0 thus gives an empty prefix.
 */
#include "foundation/WidePaths.h"

namespace lx {

const char16_t* WideStrScan(const char16_t* s, char16_t c) noexcept {
    for (;; ++s) {
        // Tested before the terminator check, so that searching for 0 finds the terminator.
        if (*s == c) return s;
        if (*s == 0) return nullptr;
    }
}

const char16_t* WideStrEnd(const char16_t* s) noexcept {
    while (*s) ++s;
    return s;
}

std::size_t WideStrLen(const char16_t* s) noexcept {
    return static_cast<std::size_t>(WideStrEnd(s) - s);
}

const char16_t* WideNullIfEmpty(const std::u16string& text) noexcept {
    return text.empty() ? nullptr : text.c_str();
}

int WideLastDelimiter(std::u16string_view delimiters, std::u16string_view text) noexcept {
    for (std::size_t i = text.size(); i > 0; --i) {
        const char16_t c = text[i - 1];
        // Code 0 is ruled out explicitly, as a delimiter view could contain it.
        if (c != 0 && delimiters.find(c) != std::u16string_view::npos) return static_cast<int>(i);
    }
    return 0;
}

bool WideIsPathDelimiter(std::u16string_view text, int position) noexcept {
    return position >= 1 && static_cast<std::size_t>(position) <= text.size() && text[position - 1] == u'\\';
}

std::u16string WideIncludeTrailingBackslash(std::u16string_view text) {
    std::u16string out(text);
    if (out.empty() || out.back() != u'\\') out.push_back(u'\\');
    return out;
}

std::u16string WideExtractFilePath(std::u16string_view text) {
    return std::u16string(text.substr(0, WideLastDelimiter(u"\\:", text)));
}

std::u16string WideExtractFileDir(std::u16string_view text) {
    int p = WideLastDelimiter(u"\\:", text);
    // Drop the folder's own trailing backslash, but keep the root's ("C:\") and a doubled one.
    if (p >= 2 && text[p - 1] == u'\\' && text[p - 2] != u':' && text[p - 2] != u'\\') --p;
    return std::u16string(text.substr(0, p));
}

std::u16string WideChangeFileExt(std::u16string_view text, std::u16string_view ext) {
    // Searching for "\" and ":" too keeps a dot in a folder name from counting: "C:\a.b\file" with
    // ".txt" becomes "C:\a.b\file.txt".
    const int p = WideLastDelimiter(u".\\:", text);
    std::u16string out(p > 0 && text[p - 1] == u'.' ? text.substr(0, p - 1) : text);
    out += ext;
    return out;
}

}  // namespace lx
