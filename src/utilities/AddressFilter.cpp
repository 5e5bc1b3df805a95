/*
 * Decides from the text alone whether an address may be opened. IsOpenableAddress checks length
 * and characters over the whole address first and only then looks at the scheme, so the later
 * steps cut up text that holds no control characters or lone surrogates. A web address must also
 * name a host, while a mail address needs only something after its colon.
 */
#include "utilities/AddressFilter.h"

namespace lx::utilities {

namespace {

// Only text is folded, and only its ASCII letters, so lowerPrefix must already be in lower case.
bool StartsWithNoCase(std::u16string_view text, std::u16string_view lowerPrefix) noexcept {
    if (text.size() < lowerPrefix.size()) return false;
    for (std::size_t i = 0; i < lowerPrefix.size(); ++i) {
        char16_t c = text[i];
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
        if (c != lowerPrefix[i]) return false;
    }
    return true;
}

bool IsForbiddenCharacter(char16_t c) noexcept {
    if (c <= 0x20 || (c >= 0x7F && c <= 0x9F)) return true;
    switch (c) {
        case u'"':
        case u'<':
        case u'>':
        case u'\\':
        case u'^':
        case u'`':
        case u'{':
        case u'|':
        case u'}':
            return true;
        default:
            return false;
    }
}

bool HasOnlyAddressCharacters(std::u16string_view text) noexcept {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (IsForbiddenCharacter(c)) return false;
        // A high surrogate needs a low one right after it; the extra step over the pair keeps its
        // low half from being refused as a lone one.
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF) return false;
            ++i;
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool IsOpenableAddress(std::u16string_view address) noexcept {
    if (address.empty() || address.size() > kMaxAddressLength || !HasOnlyAddressCharacters(address)) return false;
    for (const std::u16string_view scheme : {std::u16string_view(u"http://"), std::u16string_view(u"https://")}) {
        if (!StartsWithNoCase(address, scheme)) continue;
        // A web address names a host: "http:///path" and "http://?x" do not.
        const std::u16string_view rest = address.substr(scheme.size());
        const std::size_t hostEnd = rest.find_first_of(u"/?#");
        const std::u16string_view authority = rest.substr(0, hostEnd);
        // The host starts after the last @: an authority of user@:80 leaves :80, a port without a
        // host, which is refused.
        const std::size_t at = authority.rfind(u'@');
        const std::u16string_view host = at == std::u16string_view::npos ? authority : authority.substr(at + 1);
        return !host.empty() && host.front() != u':';
    }
    return StartsWithNoCase(address, u"mailto:") && address.size() > 7;
}

}  // namespace lx::utilities
