/*
 * Scans captions for "&" marks and splits hints at the first "|", returning new strings and
 * leaving the input untouched.
 */
#include "ui/ControlText.h"

namespace lx {

char16_t GetHotkey(std::u16string_view caption) {
    // Stopping one short of the end keeps caption[i + 1] valid and ignores a final "&".
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&') continue;
        if (caption[i + 1] != u'&') return caption[i + 1];
        ++i;  // "&&" is a literal ampersand
    }
    return 0;
}

std::u16string StripHotkey(std::u16string_view caption) {
    std::u16string result;
    result.reserve(caption.size());
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&') {
            if (i + 1 < caption.size() && caption[i + 1] == u'&') result += u'&';
            // Steps onto the character after the mark: "&&" has already added its one "&", so "A
            // && &B" gives "A & B".
            ++i;
            if (i < caption.size() && caption[i] != u'&') result += caption[i];
            continue;
        }
        result += caption[i];
    }
    return result;
}

std::u16string GetShortHint(std::u16string_view hint) {
    const auto bar = hint.find(u'|');
    return std::u16string(bar == std::u16string_view::npos ? hint : hint.substr(0, bar));
}

std::u16string GetLongHint(std::u16string_view hint) {
    const auto bar = hint.find(u'|');
    return std::u16string(bar == std::u16string_view::npos ? hint : hint.substr(bar + 1));
}

}  // namespace lx
