#include "controls/TextFitting.h"

#include <algorithm>
#include <vector>

namespace lx {
namespace {

bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}
bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}
bool IsLineBreak(char16_t c) {
    return c == u'\r' || c == u'\n';
}

// The length `text` keeps after each CutLastWord step, longest first, down to 0. One backward pass: a search for
// the last blank starts where the previous one ended.
std::vector<std::size_t> CutLengths(const std::u16string& text) {
    std::vector<std::size_t> lengths;
    std::size_t length = text.size();
    std::size_t searched = length;  // no blank lies in [searched, length)
    bool blankLeft = true;
    while (length > 0) {
        std::size_t blank = searched;
        if (blankLeft) {
            while (blank > 0 && !IsBlank(text[blank - 1])) --blank;
            blankLeft = blank > 0;
        }
        if (blankLeft) {
            length = blank - 1;
            searched = length;
        } else {
            --length;
            if (length > 0 && IsLowSurrogate(text[length]) && IsHighSurrogate(text[length - 1])) --length;
        }
        lengths.push_back(length);
    }
    return lengths;
}

// The index of the first of `lengths` whose candidate fits, or lengths.size() when none does; candidates fit from
// some index on when a longer text never needs less room.
template <typename Fits>
std::size_t FirstFitting(const std::vector<std::size_t>& lengths, Fits fits) {
    std::size_t low = 0, high = lengths.size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (fits(lengths[middle])) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return low;
}

}  // namespace

void CutLastWord(std::u16string& text) {
    const auto blank = text.find_last_of(u" \t");
    if (blank != std::u16string::npos) {
        text.resize(blank);
        return;
    }
    if (text.empty()) return;
    std::size_t length = text.size() - 1;
    if (length > 0 && IsLowSurrogate(text[length]) && IsHighSurrogate(text[length - 1])) --length;
    text.resize(length);
}

std::u16string FitWithEllipsis(const std::u16string& text, std::int32_t height, const TMeasureHeight& measure) {
    if (text.empty() || measure(text) <= height) return text;
    std::vector<std::size_t> lengths = CutLengths(text);
    lengths.pop_back();  // nothing left: the text stays as it was
    const std::size_t found =
        FirstFitting(lengths, [&](std::size_t length) { return measure(text.substr(0, length) + u"...") <= height; });
    return found < lengths.size() ? text.substr(0, lengths[found]) + u"..." : text;
}

std::u16string FitByWords(const std::u16string& text, std::int32_t height, const TMeasureHeight& measure) {
    if (text.empty() || measure(text) <= height) return text;
    std::vector<std::size_t> lengths = CutLengths(text);
    lengths.pop_back();  // the empty text is where the shortening ends, fitting or not
    const std::size_t found =
        FirstFitting(lengths, [&](std::size_t length) { return measure(text.substr(0, length)) <= height; });
    return found < lengths.size() ? text.substr(0, lengths[found]) : std::u16string();
}

std::u16string VisibleText(std::u16string_view text, std::int32_t width, std::int32_t lines, bool wrap,
                           const TMeasureWidth& measure) {
    constexpr std::size_t kRun = 64;
    const std::int64_t lineWidth = std::max(width, 1);
    const std::int64_t lineCount = std::int64_t(std::max(lines, 1)) + 1;
    const std::int64_t budget = lineCount * lineWidth;  // wrapped text: the advance all kept lines may hold
    // Characters without advance (marks, joiners) would never fill the room: their number is bounded too, for all
    // the lines of wrapped text and for each single line.
    const std::size_t maxPerRoom = static_cast<std::size_t>(2 * (wrap ? lineCount : 1) * (lineWidth + 1)) + kRun;
    std::u16string kept;
    std::int64_t used = 0;  // wrapped text: the advance of the lines before this one, each rounded up to a line
    std::size_t pos = 0;
    for (std::int64_t line = 0; line < lineCount && pos < text.size(); ++line) {
        const std::int64_t room = wrap ? budget - used : 2 * lineWidth;
        const std::size_t maxKept = wrap ? maxPerRoom : kept.size() + maxPerRoom;
        std::int64_t advance = 0;
        // The line's runs while they are within its room; past it, wrapped text ends and a single line is skipped
        // to its end.
        while (pos < text.size() && !IsLineBreak(text[pos])) {
            if (advance > room || kept.size() >= maxKept) {
                if (wrap) return kept;
                while (pos < text.size() && !IsLineBreak(text[pos])) ++pos;
                break;
            }
            std::size_t end = std::min(text.size(), pos + kRun);
            const auto breakAt = std::find_if(text.begin() + pos, text.begin() + end, IsLineBreak);
            end = static_cast<std::size_t>(breakAt - text.begin());
            if (end < text.size() && end - pos > 1 && IsHighSurrogate(text[end - 1])) --end;
            const std::u16string_view run = text.substr(pos, end - pos);
            kept += run;
            advance += measure(run);
            pos = end;
        }
        if (pos >= text.size()) break;
        // The line break itself, CR LF as one.
        const std::size_t breakLength = text[pos] == u'\r' && pos + 1 < text.size() && text[pos + 1] == u'\n' ? 2 : 1;
        kept += text.substr(pos, breakLength);
        pos += breakLength;
        used += std::max<std::int64_t>(1, (advance + lineWidth - 1) / lineWidth) * lineWidth;
        if (wrap && used >= budget) break;
    }
    return kept.size() == text.size() ? std::u16string(text) : kept;
}

}  // namespace lx
