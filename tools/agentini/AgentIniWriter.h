#pragma once
// Writing Agent.ini: the twelve keys of section [Agent], each value enciphered for ZrUtilities.dll.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "utilities/ValueCipher.h"

namespace lx::agentini {

// The keys of Agent.ini, in the order in which the program reads them.
const std::vector<std::string_view>& AgentKeys();
// The key as spelled in AgentKeys when name is one of them (in any case); nothing otherwise.
std::optional<std::string_view> CanonicalAgentKey(std::string_view name);

// The program reads at most this many characters of a value; a longer enciphered value would arrive cut.
inline constexpr std::size_t kMaxIniValueLength = 2047;

struct AgentEntry {
    std::string Key;    // one of AgentKeys()
    std::string Value;  // plaintext, UTF-8
};

// A fresh random nonce for one value.
utilities::ChaChaNonce RandomNonce();

// The file's text (CRLF line ends) with the given entries in the program's order. Fails with a message (in
// error) for an unknown or repeated key, a value that cannot be enciphered, or one whose enciphered form is
// longer than the program reads.
std::optional<std::string> FormatAgentIni(const utilities::CipherKey& key, const std::vector<AgentEntry>& entries,
                                          std::string& error);

}  // namespace lx::agentini
