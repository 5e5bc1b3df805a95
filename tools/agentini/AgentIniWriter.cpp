/*
 * Builds the text of Agent.ini from plaintext entries. Names are matched without regard to ASCII
 * case and mapped to a slot in the fixed key list; values are enciphered into those slots, and the
 * slots are then written out in list order, whatever order the entries came in. The first bad
 * entry ends the work with a message and no text, so a caller never gets a partial file.
 */
#include "tools/agentini/AgentIniWriter.h"

#include <algorithm>
#include <random>

namespace lx::agentini {

namespace {

// The four-iterator form of std::equal also compares lengths, so a mere prefix does not match.
// Only A to Z are folded, which keeps the result independent of the locale.
bool SameAsciiText(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

}  // namespace

// The position in this list is also the slot index in FormatAgentIni, so reordering it reorders
// the file. The views refer to string literals and stay valid for the whole run.
const std::vector<std::string_view>& AgentKeys() {
    static const std::vector<std::string_view> keys = {
        "ProductPage",   "HelpPage",   "OrderPage", "Homepage",        "ContactPage",       "SupportPage",
        "LearnMorePage", "AutoUpdate", "JumpType",  "InstallJumpPage", "UninstallJumpPage", "RegJumpPage"};
    return keys;
}

// The result views the list's literal, not name, so it may outlive the argument: "helppage" gives
// "HelpPage".
std::optional<std::string_view> CanonicalAgentKey(std::string_view name) {
    for (const std::string_view key : AgentKeys())
        if (SameAsciiText(key, name)) return key;
    return std::nullopt;
}

utilities::ChaChaNonce RandomNonce() {
    std::random_device device;
    utilities::ChaChaNonce nonce;
    // Four bytes are stored per draw, low byte first, so 0x04030201 gives 1, 2, 3, 4. The nonce
    // size must be a multiple of four, or the inner loop would write past the end.
    for (std::size_t i = 0; i < nonce.size(); i += 4) {
        const unsigned value = device();
        for (std::size_t j = 0; j < 4; ++j) nonce[i + j] = static_cast<std::uint8_t>(value >> (8 * j));
    }
    return nonce;
}

std::optional<std::string> FormatAgentIni(const utilities::CipherKey& key, const std::vector<AgentEntry>& entries,
                                          std::string& error) {
    std::vector<std::optional<std::string>> values(AgentKeys().size());
    for (const AgentEntry& entry : entries) {
        const auto canonical = CanonicalAgentKey(entry.Key);
        if (!canonical) {
            error = "unknown key: " + entry.Key;
            return std::nullopt;
        }
        // The search always succeeds, because canonical was taken from this same list.
        const auto index = static_cast<std::size_t>(std::find(AgentKeys().begin(), AgentKeys().end(), *canonical) -
                                                    AgentKeys().begin());
        // A filled slot means a repeat, even in another spelling: HelpPage followed by helppage is
        // refused.
        if (values[index]) {
            error = "key given twice: " + std::string(*canonical);
            return std::nullopt;
        }
        // Each value needs its own nonce, since ChaCha repeats its keystream when key and nonce
        // are both the same.
        auto enciphered = utilities::EncipherValue(key, entry.Value, RandomNonce());
        if (!enciphered) {
            error = "value of " + std::string(*canonical) + " is not UTF-8 text without NUL characters, or too long";
            return std::nullopt;
        }
        // The limit applies to the enciphered form, as that is what stands in the file; exactly
        // kMaxIniValueLength characters still pass.
        if (enciphered->size() > kMaxIniValueLength) {
            error = "value of " + std::string(*canonical) + " is too long: the program reads " +
                    std::to_string(kMaxIniValueLength) + " characters of an enciphered value";
            return std::nullopt;
        }
        values[index] = std::move(enciphered);
    }

    std::string text = "; Written by the agentini tool. Every value is enciphered for ZrUtilities.dll.\r\n[Agent]\r\n";
    // Slots without an entry leave no line, so an empty entry list yields just the comment and the
    // section header.
    for (std::size_t i = 0; i < values.size(); ++i)
        if (values[i]) text += std::string(AgentKeys()[i]) + "=" + *values[i] + "\r\n";
    return text;
}

}  // namespace lx::agentini
