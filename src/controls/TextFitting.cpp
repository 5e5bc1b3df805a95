#include "controls/TextFitting.h"

namespace lx {
namespace {

bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}
bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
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
    std::u16string kept = text;
    std::u16string shown = text;
    while (measure(shown) > height) {
        CutLastWord(kept);
        if (kept.empty()) return text;
        shown = kept + u"...";
    }
    return shown;
}

std::u16string FitByWords(const std::u16string& text, std::int32_t height, const TMeasureHeight& measure) {
    std::u16string kept = text;
    while (!kept.empty() && measure(kept) > height) CutLastWord(kept);
    return kept;
}

}  // namespace lx
