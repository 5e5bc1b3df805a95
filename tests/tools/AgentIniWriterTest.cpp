/*
 * Tests the writer of the enciphered [Agent] section by formatting entries, splitting the text
 * back into key and value pairs, and deciphering the values with the same default key. The cases
 * cover key order and spelling, a distinct cipher text for each value, and entries that must be
 * refused with a message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/agentini/AgentIniWriter.h"

namespace lx::agentini {
namespace {

// The key=value lines of the [Agent] section, in file order.
std::vector<std::pair<std::string, std::string>> Lines(const std::string& text) {
    std::vector<std::pair<std::string, std::string>> lines;
    std::size_t start = text.find("[Agent]\r\n");
    EXPECT_NE(start, std::string::npos);
    // Skips the header: seven characters of "[Agent]" and two of CRLF.
    start += 9;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        EXPECT_NE(end, std::string::npos) << "every line ends in CRLF";
        const std::string line = text.substr(start, end - start);
        const std::size_t equals = line.find('=');
        // Splits at the first '=', so any further '=' stays in the value.
        lines.emplace_back(line.substr(0, equals), line.substr(equals + 1));
        start = end + 2;
    }
    return lines;
}

TEST(AgentIniWriter, WritesGivenKeysInTheProgramsOrderEnciphered) {
    std::string error;
    // The entries come in another order than expected below and one key is in lower case, so the
    // test shows that the writer sorts them and restores its own spelling.
    const auto text = FormatAgentIni(utilities::DefaultCipherKey(),
                                     {{"AutoUpdate", "0"},
                                      {"supportpage", "https://support.example.com/"},
                                      {"ProductPage", "https://example.com/caf\xC3\xA9"}},
                                     error);
    ASSERT_TRUE(text) << error;
    const auto lines = Lines(*text);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].first, "ProductPage");
    EXPECT_EQ(lines[1].first, "SupportPage");
    EXPECT_EQ(lines[2].first, "AutoUpdate");
    EXPECT_EQ(utilities::DecipherValue(utilities::DefaultCipherKey(), lines[0].second),
              "https://example.com/caf\xC3\xA9");
    EXPECT_EQ(utilities::DecipherValue(utilities::DefaultCipherKey(), lines[1].second), "https://support.example.com/");
    EXPECT_EQ(utilities::DecipherValue(utilities::DefaultCipherKey(), lines[2].second), "0");
}

TEST(AgentIniWriter, EveryValueGetsItsOwnNonce) {
    std::string error;
    const auto text =
        FormatAgentIni(utilities::DefaultCipherKey(), {{"HelpPage", "same"}, {"OrderPage", "same"}}, error);
    ASSERT_TRUE(text) << error;
    const auto lines = Lines(*text);
    ASSERT_EQ(lines.size(), 2u);
    // Key and plain text are the same for both, so equal cipher texts would mean a reused nonce.
    EXPECT_NE(lines[0].second, lines[1].second);
}

TEST(AgentIniWriter, RefusesBadEntriesWithAMessage) {
    // Each case breaks one rule. The repeated key differs only in case, so duplicates must be
    // found without regard to it. The NUL case passes a length because a plain literal would end
    // at the NUL.
    const struct {
        const char* name;
        std::vector<AgentEntry> entries;
    } cases[] = {
        {"unknown key", {{"SupportPages", "x"}}},
        {"repeated key", {{"SupportPage", "x"}, {"SUPPORTPAGE", "y"}}},
        {"NUL in value", {{"SupportPage", std::string("a\0b", 3)}}},
        {"invalid UTF-8", {{"SupportPage", "\xFF"}}},
        // 1500 bytes encipher to 2040 characters, 1600 to more than the 2047 the program reads.
        {"longer than the program reads", {{"SupportPage", std::string(1600, 'a')}}},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(FormatAgentIni(utilities::DefaultCipherKey(), c.entries, error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
    std::string error;
    // The accepted side of the length limit: 2040 characters fit in 2047.
    EXPECT_TRUE(FormatAgentIni(utilities::DefaultCipherKey(), {{"SupportPage", std::string(1500, 'a')}}, error));
}

}  // namespace
}  // namespace lx::agentini
