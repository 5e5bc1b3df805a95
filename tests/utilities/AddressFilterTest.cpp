/*
 * Feeds fixed addresses to IsOpenableAddress and checks its yes-or-no answer; nothing is opened.
 * One list holds web and mail addresses to accept, the other holds paths, commands, foreign
 * schemes and malformed text to refuse, and a last test pins the length limit from both sides.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/Text.h"
#include "utilities/AddressFilter.h"

namespace lx::utilities {
namespace {

TEST(AddressFilter, OpensWebAndMailAddresses) {
    // Covers mixed-case schemes, a user name with a port, an IPv6 host, escaped blanks and
    // non-ASCII text. The last address ends in a proper surrogate pair, the counterpart of the
    // broken ones refused below.
    for (const std::u16string address :
         {u"https://support.example.com/", u"http://example.com", u"HTTPS://EXAMPLE.COM/Path?q=1&r=%20#top",
          u"https://user@example.com:8443/a", u"https://[2001:db8::1]/", u"mailto:support@example.com",
          u"MailTo:support@example.com?subject=Error%20report", u"https://b\u00FCcher.example/\u65E5\u672C",
          u"https://example.com/\U0001F600"}) {
        EXPECT_TRUE(IsOpenableAddress(address)) << Utf16ToUtf8(address);
    }
}

TEST(AddressFilter, RefusesEverythingElse) {
    const std::u16string unpaired = u"https://example.com/" + std::u16string(1, char16_t(0xD800));
    const std::u16string reversed = u"https://example.com/" + std::u16string(1, char16_t(0xDC00)) + u"x";
    // The explicit length keeps what follows the NUL: 20 characters of address, the NUL and 8 of
    // "calc.exe" make 29. Without it the string would end at the NUL and be a plain valid address.
    const std::u16string withNul = std::u16string(u"https://example.com/\0calc.exe", 29);
    const struct {
        const char* name;
        std::u16string address;
    } cases[] = {
        {"empty", u""},
        {"file scheme", u"file:///C:/Windows/System32/calc.exe"},
        {"drive path", u"C:\\Windows\\System32\\calc.exe"},
        {"UNC path", u"\\\\server\\share\\setup.exe"},
        {"relative program", u"calc.exe"},
        {"command", u"cmd /c del *"},
        {"javascript", u"javascript:alert(1)"},
        {"other scheme", u"ftp://example.com/"},
        {"custom protocol", u"ms-settings:privacy"},
        {"scheme without slashes", u"http:example.com"},
        {"backslashes after scheme", u"http:\\\\example.com\\"},
        {"empty host", u"http:///etc/passwd"},
        {"host missing before query", u"https://?x=1"},
        {"only a port", u"https://:80/"},
        {"empty mail address", u"mailto:"},
        {"leading blank", u" https://example.com/"},
        {"embedded blank", u"https://example.com/a b"},
        {"embedded quote", u"https://example.com/\" --new-window \"calc"},
        {"line break", u"https://example.com/\r\ncalc"},
        {"tab", u"https://example.com/\tx"},
        {"NUL inside", withNul},
        {"pipe", u"https://example.com/|calc"},
        {"angle brackets", u"https://example.com/<x>"},
        {"caret", u"https://example.com/^x"},
        {"C1 control", u"https://example.com/\u0085"},
        {"delete", u"https://example.com/\u007F"},
        {"unpaired high surrogate", unpaired},
        {"lone low surrogate", reversed},
        {"too long", u"https://example.com/" + std::u16string(kMaxAddressLength, u'a')},
    };
    for (const auto& c : cases) EXPECT_FALSE(IsOpenableAddress(c.address)) << c.name;
}

TEST(AddressFilter, LengthLimitIsInclusive) {
    const std::u16string prefix = u"https://example.com/";
    // The limit counts the whole address, prefix included: 20 characters of prefix and
    // kMaxAddressLength - 20 letters reach it exactly, and one letter more exceeds it.
    EXPECT_TRUE(IsOpenableAddress(prefix + std::u16string(kMaxAddressLength - prefix.size(), u'a')));
    EXPECT_FALSE(IsOpenableAddress(prefix + std::u16string(kMaxAddressLength - prefix.size() + 1, u'a')));
}

}  // namespace
}  // namespace lx::utilities
