#include "app/ZrAgentini.h"

#include <vector>

#include "foundation/CodePages.h"
#include "foundation/Text.h"
#include "foundation/win/WideFileUtils.h"

namespace lx {

HMODULE UtilitiesLibrary = nullptr;
std::unique_ptr<TAgentini> AgentSettings;

namespace {

constexpr char16_t kUtilitiesLibraryName[] = u"ZrUtilities.dll";
constexpr char16_t kAgentIniName[] = u"Agent.ini";
constexpr char16_t kAgentSection[] = u"Agent";
// The size of the output buffer handed to DecryptString, in bytes.
constexpr int kDecryptBufferSize = 10240;

using DecryptStringProc = void(__stdcall*)(char* output, int outputSize, const char* input);
using ZrOpenURLWProc = void(__stdcall*)(const wchar_t* address, std::int32_t flag);

// Looked up at each call, as the library may lack an export.
template <typename Proc>
Proc FindExport(const char* name) {
    if (!UtilitiesLibrary) return nullptr;
    return reinterpret_cast<Proc>(reinterpret_cast<void*>(GetProcAddress(UtilitiesLibrary, name)));
}

}  // namespace

HMODULE LoadUtilitiesLibrary() {
    UtilitiesLibrary = LoadLibraryW(W(ExeRelativePath(kUtilitiesLibraryName)));
    return UtilitiesLibrary;
}

TAgentini::TAgentini(const std::u16string& iniFileName) : IniFile(std::make_unique<TIniFile>(iniFileName)) {
}

void TAgentini::ReadAll() {
    ProductPage = ReadValue(kAgentSection, u"ProductPage");
    HelpPage = ReadValue(kAgentSection, u"HelpPage");
    OrderPage = ReadValue(kAgentSection, u"OrderPage");
    Homepage = ReadValue(kAgentSection, u"Homepage");
    ContactPage = ReadValue(kAgentSection, u"ContactPage");
    SupportPage = ReadValue(kAgentSection, u"SupportPage");
    LearnMorePage = ReadValue(kAgentSection, u"LearnMorePage");
    AutoUpdate = ReadValue(kAgentSection, u"AutoUpdate") != u"0";
    JumpType = ReadValue(kAgentSection, u"JumpType");
    InstallJumpPage = ReadValue(kAgentSection, u"InstallJumpPage");
    UninstallJumpPage = ReadValue(kAgentSection, u"UninstallJumpPage");
    RegJumpPage = ReadValue(kAgentSection, u"RegJumpPage");
}

std::u16string TAgentini::ReadValue(const std::u16string& section, const std::u16string& key) const {
    return Decrypt(IniFile->ReadString(section, key, u""));
}

std::u16string TAgentini::Decrypt(const std::u16string& value) const {
    const auto decryptString = FindExport<DecryptStringProc>("DecryptString");
    if (!decryptString) return {};
    // A value is ASCII; anything the code page cannot hold becomes its default character and fails to decipher.
    std::string input;
    Utf16ToCodePage(value, GetACP(), input);
    // Filled with zeros so that a library that writes nothing still leaves a terminated, empty text.
    std::vector<char> buffer(kDecryptBufferSize, '\0');
    decryptString(buffer.data(), kDecryptBufferSize, input.c_str());
    // Read no further than the buffer even if the library forgot the terminating NUL.
    const std::size_t length = strnlen(buffer.data(), buffer.size());
    std::u16string text;
    CodePageToUtf16(std::string_view(buffer.data(), length), GetACP(), text);
    return Trim(text);
}

void OpenURL(const std::u16string& address, std::int32_t flag) {
    if (const auto openUrl = FindExport<ZrOpenURLWProc>("ZrOpenURLW")) openUrl(W(address), flag);
}

void InitZrAgentini() {
    LoadUtilitiesLibrary();
    AgentSettings = std::make_unique<TAgentini>(ExeRelativePath(kAgentIniName));
    AgentSettings->ReadAll();
}

void FinalizeZrAgentini() {
    AgentSettings.reset();
}

}  // namespace lx
