/*
 * Scans text for the next delimiter, testing each character against a 256-bit set. The only state
 * between calls is the caller's position, so repeated calls walk through the text.
 */
#include "rtl/NextToken.h"

namespace lx {

TSysCharSet::TSysCharSet(std::u16string_view characters) {
    for (const char16_t c : characters)
        if (c < 256) bits_.set(c);
}

std::u16string NextToken(std::u16string_view text, int& position, const TSysCharSet& delimiters) {
    // A position before the text would read outside it.
    if (position < 1) position = 1;
    const int length = static_cast<int>(text.size());
    const int start = position;
    while (position <= length) {
        const char16_t c = text[static_cast<std::size_t>(position - 1)];
        if (delimiters.Contains(c)) {
            std::u16string token(
                text.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(position - start)));
            ++position;
            return token;
        }
        // Text that ends without a delimiter closes its token here: "a,b" from position 3 gives
        // "b" and leaves position 4.
        if (position == length) {
            ++position;
            return std::u16string(text.substr(static_cast<std::size_t>(start - 1)));
        }
        ++position;
    }
    return {};
}

}  // namespace lx
