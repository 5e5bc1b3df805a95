#pragma once
// Unit ZrAgentini: the suite's web addresses and switches. They live in Agent.ini beside the executable, every
// value enciphered; the suite's sibling library ZrUtilities.dll, loaded from the executable's folder, deciphers
// them and also opens web addresses for the program.

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/win/Win32.h"
#include "rtl/win/IniFiles.h"

namespace lx {

// ZrUtilities.dll, or null when it could not be loaded. Never freed: it stays until the process ends.
extern HMODULE UtilitiesLibrary;

// Loads ZrUtilities.dll from the executable's folder and stores the handle (or null) in UtilitiesLibrary.
HMODULE LoadUtilitiesLibrary();

// The deciphered values of Agent.ini, read once.
class TAgentini {
private:
    std::unique_ptr<TIniFile> IniFile;

public:
    std::u16string ProductPage;
    std::u16string HelpPage;
    std::u16string OrderPage;
    std::u16string Homepage;
    std::u16string ContactPage;
    std::u16string SupportPage;  // opened by the error dialog's support link
    std::u16string LearnMorePage;
    bool AutoUpdate = false;  // true after ReadAll unless the deciphered value is exactly "0"
    std::u16string JumpType;
    std::u16string InstallJumpPage;
    std::u16string UninstallJumpPage;
    std::u16string RegJumpPage;

    // Opens the reader on the given ini file, which need not exist.
    explicit TAgentini(const std::u16string& iniFileName);

    // Reads the twelve keys of section "Agent", in the file's documented order.
    void ReadAll();
    // The value of a key (empty when missing), deciphered.
    std::u16string ReadValue(const std::u16string& section, const std::u16string& key) const;
    // The deciphered text of an enciphered value, without leading and trailing characters of code 32 and below;
    // empty when the library or its DecryptString export is missing.
    std::u16string Decrypt(const std::u16string& value) const;
};

// The program's one set of agent settings, made by InitZrAgentini.
extern std::unique_ptr<TAgentini> AgentSettings;

// Hands an address and a flag to the library's ZrOpenURLW; does nothing when the library or the export is missing.
void OpenURL(const std::u16string& address, std::int32_t flag);

// Unit initialisation: loads the library, creates AgentSettings and reads all of Agent.ini beside the executable.
void InitZrAgentini();
// Unit finalisation: destroys AgentSettings (the library stays loaded).
void FinalizeZrAgentini();

}  // namespace lx
