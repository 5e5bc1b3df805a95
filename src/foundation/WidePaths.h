#pragma once
// Path routines on UTF-16 text, pure functions. The backslash is the only directory separator, ":" the drive
// delimiter and "." introduces an extension; forward slashes are ordinary characters. Positions are 1-based.

#include <string>
#include <string_view>

namespace lx {

// First occurrence of c in the null-terminated text s (the terminator itself when c is 0), or null.
const char16_t* WideStrScan(const char16_t* s, char16_t c) noexcept;
// The terminator of the null-terminated text s.
const char16_t* WideStrEnd(const char16_t* s) noexcept;
// Characters before the terminator.
std::size_t WideStrLen(const char16_t* s) noexcept;
// Null for an empty text, else the text's characters; for optional arguments of platform calls.
const char16_t* WideNullIfEmpty(const std::u16string& text) noexcept;

// 1-based position of the last character of text that occurs in delimiters; 0 when none. Characters of code 0
// in text never match.
int WideLastDelimiter(std::u16string_view delimiters, std::u16string_view text) noexcept;
// True when 1 <= position <= length and the character there is a backslash.
bool WideIsPathDelimiter(std::u16string_view text, int position) noexcept;
// The text with a trailing backslash; an empty text becomes "\".
std::u16string WideIncludeTrailingBackslash(std::u16string_view text);
// The text up to and including the last backslash or ":"; empty when there is neither.
std::u16string WideExtractFilePath(std::u16string_view text);
// The folder of a path: "C:\dir\file.txt" gives "C:\dir", "C:\file.txt" gives "C:\", "C:file" gives "C:".
std::u16string WideExtractFileDir(std::u16string_view text);
// The text with its extension replaced by ext (which includes its dot), or ext appended when it has none.
std::u16string WideChangeFileExt(std::u16string_view text, std::u16string_view ext);

}  // namespace lx
