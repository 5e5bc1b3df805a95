// agentini: enciphers values for ZrUtilities.dll and writes Agent.ini.
//
//   agentini encrypt [key option] TEXT          prints the enciphered form of TEXT
//   agentini decrypt [key option] VALUE         prints the plaintext of an enciphered VALUE
//   agentini write [key option] FILE KEY=TEXT...  writes Agent.ini with the given keys enciphered
//   agentini newkey                             prints a new random key for ZrUtilities.ini
// Key options: --key HEX (64 hexadecimal digits) or --key-file FILE (a ZrUtilities.ini); without one the
// library's default key is used. Texts are UTF-8 (on Windows the command line is read as UTF-16).

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/agentini/AgentIniWriter.h"
#include "utilities/KeySetting.h"
#include "utilities/ValueCipher.h"

#ifdef _WIN32
#include "foundation/Text.h"
#endif

namespace {

using lx::utilities::CipherKey;

constexpr char kUsage[] =
    "usage: agentini encrypt [--key HEX | --key-file FILE] TEXT\n"
    "       agentini decrypt [--key HEX | --key-file FILE] VALUE\n"
    "       agentini write [--key HEX | --key-file FILE] AGENT_INI KEY=TEXT...\n"
    "       agentini newkey\n";

std::filesystem::path PathOf(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

int Fail(const std::string& message) {
    std::cerr << "agentini: " << message << "\n";
    return 1;
}

// Takes a leading key option off args; the default key when there is none.
std::optional<CipherKey> TakeKey(std::vector<std::string>& args, std::string& error) {
    if (args.size() >= 2 && args[0] == "--key") {
        const auto key = lx::utilities::ParseCipherKey(args[1]);
        if (!key) error = "--key needs 64 hexadecimal digits";
        args.erase(args.begin(), args.begin() + 2);
        return key;
    }
    if (args.size() >= 2 && args[0] == "--key-file") {
        std::ifstream file(PathOf(args[1]), std::ios::binary);
        if (!file) {
            error = "cannot read " + args[1];
            return std::nullopt;
        }
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const auto key = lx::utilities::KeyFromSettingText(bytes);
        if (!key) error = args[1] + " names no valid key in [Cipher] Key";
        args.erase(args.begin(), args.begin() + 2);
        return key;
    }
    return lx::utilities::DefaultCipherKey();
}

int Run(std::vector<std::string> args) {
    if (args.empty()) return Fail(std::string("no command\n") + kUsage);
    const std::string command = args.front();
    args.erase(args.begin());

    if (command == "newkey" && args.empty()) {
        CipherKey key;
        for (std::size_t i = 0; i < key.size(); i += 12) {
            const auto part = lx::agentini::RandomNonce();
            for (std::size_t j = 0; j < part.size() && i + j < key.size(); ++j) key[i + j] = part[j];
        }
        std::cout << lx::utilities::FormatCipherKey(key) << "\n";
        return 0;
    }

    std::string error;
    const auto key = TakeKey(args, error);
    if (!key) return Fail(error);

    if (command == "encrypt" && args.size() == 1) {
        const auto value = lx::utilities::EncipherValue(*key, args[0], lx::agentini::RandomNonce());
        if (!value) return Fail("the text is not UTF-8 without NUL characters, or too long");
        std::cout << *value << "\n";
        return 0;
    }
    if (command == "decrypt" && args.size() == 1) {
        const auto text = lx::utilities::DecipherValue(*key, args[0]);
        if (!text) return Fail("not a value enciphered under this key");
        std::cout << *text << "\n";
        return 0;
    }
    if (command == "write" && args.size() >= 1) {
        std::vector<lx::agentini::AgentEntry> entries;
        for (std::size_t i = 1; i < args.size(); ++i) {
            const std::size_t equals = args[i].find('=');
            if (equals == std::string::npos) return Fail("expected KEY=TEXT, got " + args[i]);
            entries.push_back({args[i].substr(0, equals), args[i].substr(equals + 1)});
        }
        const auto text = lx::agentini::FormatAgentIni(*key, entries, error);
        if (!text) return Fail(error);
        std::ofstream file(PathOf(args[0]), std::ios::binary | std::ios::trunc);
        file << *text;
        file.close();
        if (!file) return Fail("cannot write " + args[0]);
        return 0;
    }
    return Fail(std::string("bad command line\n") + kUsage);
}

}  // namespace

#ifdef _WIN32
int wmain(int argc, wchar_t** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.push_back(lx::Utf16ToUtf8(reinterpret_cast<const char16_t*>(argv[i])));
    return Run(std::move(args));
}
#else
int main(int argc, char** argv) {
    return Run(std::vector<std::string>(argv + 1, argv + argc));
}
#endif
