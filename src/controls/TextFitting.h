#pragma once
// Fitting text to a control. Shortening word-wrapped text until it fits a height: the text loses its last word (or,
// with no space or tab left, its last character) at each step; labels add "..." to what is left, buttons drop the
// rest silently. And bounding a caption to what its rectangle can show, so that a very long text is measured and
// drawn only as far as it can be seen.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace lx {

// Measures text laid out in the caller's rectangle and returns the height it needs.
using TMeasureHeight = std::function<std::int32_t(const std::u16string& text)>;
// Measures the advance of a run of text drawn on one line.
using TMeasureWidth = std::function<std::int32_t(std::u16string_view run)>;

// Cuts the text before its last space or tab; without one it drops the last character (both halves of a
// surrogate pair together).
void CutLastWord(std::u16string& text);

// The text shortened word by word, with "..." appended, until it needs no more than `height`; the text itself when
// it fits or when nothing of it would be left. The steps are searched by halving (measure grows with the text), so
// a text of n characters is measured about log2(n) times.
std::u16string FitWithEllipsis(const std::u16string& text, std::int32_t height, const TMeasureHeight& measure);

// The text shortened word by word until it needs no more than `height`; may end empty. Searched like
// FitWithEllipsis.
std::u16string FitByWords(const std::u16string& text, std::int32_t height, const TMeasureHeight& measure);

// The start of `text` that holds everything a rectangle `width` pixels wide and `lines` lines high can show; the
// text itself when all of it can be seen. Wrapped text is kept while its advance fills no more than `lines` + 1
// lines, each line break starting a new line; text on single lines keeps two widths of each of its first
// `lines` + 1 lines. Only the kept characters are measured (runs of 64, one past the room), and, whatever their
// widths, wrapped text keeps about 2 * (lines + 1) * (width + 1) characters at most, a single line 2 * (width + 1).
// A word wider than the rectangle counts
// with its whole advance, so wrapped text after such a word may be left out although a line would show it.
std::u16string VisibleText(std::u16string_view text, std::int32_t width, std::int32_t lines, bool wrap,
                           const TMeasureWidth& measure);

}  // namespace lx
