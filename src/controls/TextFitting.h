#pragma once
// Shortening word-wrapped text until it fits a height: the text loses its last word (or, with no space or tab
// left, its last character) at each step. Labels add "..." to what is left; buttons drop the rest silently.

#include <cstdint>
#include <functional>
#include <string>

namespace lx {

// Measures text laid out in the caller's rectangle and returns the height it needs.
using TMeasureHeight = std::function<std::int32_t(const std::u16string& text)>;

// Cuts the text before its last space or tab; without one it drops the last character (both halves of a
// surrogate pair together).
void CutLastWord(std::u16string& text);

// The text shortened word by word, with "..." appended, until it needs no more than `height`; the text itself when
// it fits or when nothing of it would be left.
std::u16string FitWithEllipsis(const std::u16string& text, std::int32_t height, const TMeasureHeight& measure);

// The text shortened word by word until it needs no more than `height`; may end empty.
std::u16string FitByWords(const std::u16string& text, std::int32_t height, const TMeasureHeight& measure);

}  // namespace lx
