// A stand-in for the error dialog's support link until the dialog exists: runs the agent settings' unit
// initialisation as the program does (the library and Agent.ini from this executable's folder), writes the twelve
// values to the file named by parameter 1 (UTF-8, one "Key=Value" line each) and clicks the "link": OpenURL with
// SupportPage and the flag 0.

#include <fstream>

#include "app/ZrAgentini.h"
#include "foundation/Text.h"
#include "foundation/win/WideFileUtils.h"

int wmain() {
    lx::InitWideFileUtils();
    lx::InitZrAgentini();

    const lx::TAgentini& settings = *lx::AgentSettings;
    std::ofstream out(reinterpret_cast<const wchar_t*>(lx::WideParamStr(1).c_str()), std::ios::binary);
    const auto line = [&out](const char* key, const std::u16string& value) {
        out << key << "=" << lx::Utf16ToUtf8(value) << "\n";
    };
    line("Library", lx::UtilitiesLibrary ? u"loaded" : u"missing");
    line("ProductPage", settings.ProductPage);
    line("HelpPage", settings.HelpPage);
    line("OrderPage", settings.OrderPage);
    line("Homepage", settings.Homepage);
    line("ContactPage", settings.ContactPage);
    line("SupportPage", settings.SupportPage);
    line("LearnMorePage", settings.LearnMorePage);
    line("AutoUpdate", settings.AutoUpdate ? u"true" : u"false");
    line("JumpType", settings.JumpType);
    line("InstallJumpPage", settings.InstallJumpPage);
    line("UninstallJumpPage", settings.UninstallJumpPage);
    line("RegJumpPage", settings.RegJumpPage);
    out.close();

    lx::OpenURL(settings.SupportPage, 0);

    lx::FinalizeZrAgentini();
    return 0;
}
