#include "tools/skincheck/NearestName.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace lx::skincheck {

namespace {

char16_t Folded(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
}

// Levenshtein distance, with a swap of two neighbouring letters counting as one edit.
std::size_t EditDistance(std::u16string_view a, std::u16string_view b) {
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    std::iota(d[0].begin(), d[0].end(), std::size_t(0));
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t cost = Folded(a[i - 1]) == Folded(b[j - 1]) ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            if (i > 1 && j > 1 && Folded(a[i - 1]) == Folded(b[j - 2]) && Folded(a[i - 2]) == Folded(b[j - 1]))
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[a.size()][b.size()];
}

}  // namespace

std::u16string_view NearestName(std::u16string_view name, std::span<const std::u16string_view> known) {
    // Names in skins are short; anything long is no misspelling of them and not worth the table.
    if (name.size() > 64) return {};
    const std::size_t limit = std::max<std::size_t>(1, name.size() / 3);
    std::u16string_view best;
    std::size_t bestDistance = limit + 1;
    for (std::u16string_view candidate : known) {
        const std::size_t distance = EditDistance(name, candidate);
        if (distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace lx::skincheck
