// The agent settings end to end: real programs started in a folder with the recording build of ZrUtilities.dll
// and an Agent.ini beside them, as the suite installs them.

#include <gtest/gtest.h>

#include <vector>

#include "foundation/Text.h"
#include "tests/e2e/E2eSupport.h"
#include "tests/support/win/ScratchFolder.h"
#include "utilities/ValueCipher.h"

namespace lx::e2e {
namespace {

// The key is fixed, so the counter is what gives each value a different nonce. It is one byte, so
// nonces would repeat after 256 calls in a process; the four tests below make 40 (12, 4, 12 and
// 12).
std::string Encipher(std::string_view plainUtf8) {
    static std::uint8_t counter = 0;
    return *utilities::EncipherValue(utilities::DefaultCipherKey(), plainUtf8, utilities::ChaChaNonce{++counter});
}

// Returns only lines ended by '\n': "a\nb" gives just "a", and empty text gives no lines. A '\r'
// before the '\n' would stay in the line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// A folder with a program, optionally the recording library, and Agent.ini; calls are recorded to record.txt.
class InstalledFolder {
public:
    // The variable is set in the test process itself, for programs started afterwards to inherit,
    // so the folder has to be constructed before any of them starts.
    InstalledFolder(const char* program, const std::u16string& programName, bool withLibrary) {
        exe_ = folder_.CopyIn(inspect::FromHostPath(program), programName);
        if (withLibrary) folder_.CopyIn(inspect::FromHostPath(LX_UTILITIES_RECORDING_DLL), u"ZrUtilities.dll");
        SetEnvironmentVariableW(L"ZR_UTILITIES_RECORD", W(folder_.File(u"record.txt")));
    }
    // Cleared because the setting is process-wide and would otherwise still name a file in this
    // folder once it is gone. For the same reason two of these objects should not be alive
    // together: the first one destroyed clears it for both.
    ~InstalledFolder() { SetEnvironmentVariableW(L"ZR_UTILITIES_RECORD", nullptr); }

    // Keys are written plain and only the values are enciphered, one CRLF-ended line per pair.
    void WriteAgentIni(const std::vector<std::pair<std::string, std::string>>& plainValues) const {
        std::string text = "[Agent]\r\n";
        for (const auto& [key, value] : plainValues) text += key + "=" + Encipher(value) + "\r\n";
        folder_.Write(u"Agent.ini", text);
    }
    // Runs the probe to its end; the lines it wrote.
    std::vector<std::string> RunProbe() const {
        // The quotes keep a path with spaces as one argument, since the probe reads the file name
        // from parameter 1.
        std::u16string parameters = u"\"";
        parameters.append(folder_.File(u"values.txt")).push_back(u'"');
        const inspect::Process probe = inspect::Process::Start(exe_, parameters);
        // These are EXPECT checks because ASSERT needs a function returning void. After a failure
        // the values file is still read, and the caller's comparison reports what was in it.
        EXPECT_TRUE(probe.Started());
        EXPECT_TRUE(probe.WaitForExit(30000));
        EXPECT_EQ(probe.ExitCode(), 0u);
        return Lines(folder_.Read(u"values.txt"));
    }
    std::vector<std::string> Record() const { return Lines(folder_.Read(u"record.txt")); }
    const std::u16string& Exe() const { return exe_; }

private:
    test::ScratchFolder folder_{u"lx-e2e-agent"};
    std::u16string exe_;
};

// The order is that in which the probe writes its values, because the tests compare whole lists of
// lines.
const std::vector<std::pair<std::string, std::string>> kAllValues = {
    {"ProductPage", "https://example.com/product"},
    {"HelpPage", "https://example.com/help"},
    {"OrderPage", "https://example.com/order"},
    {"Homepage", "https://example.com/"},
    {"ContactPage", "mailto:contact@example.com"},
    {"SupportPage", "https://support.example.com/error?code=1#top"},
    {"LearnMorePage", "https://example.com/learn"},
    {"AutoUpdate", "0"},
    {"JumpType", "2"},
    {"InstallJumpPage", "https://example.com/installed"},
    {"UninstallJumpPage", "https://example.com/uninstalled"},
    {"RegJumpPage", "https://example.com/registered"},
};

TEST(AgentSettings, SupportLinkPassesTheStoredAddressAndFlagZero) {
    const InstalledFolder folder(LX_AGENTINI_PROBE_EXE, u"probe.exe", true);
    folder.WriteAgentIni(kAllValues);

    std::vector<std::string> expected = {"Library=loaded"};
    for (const auto& [key, value] : kAllValues) {
        std::string line = key;
        // AutoUpdate is the one value printed as a boolean: the stored "0" comes back as "false".
        line.append("=").append(key == "AutoUpdate" ? "false" : value);
        expected.push_back(line);
    }
    EXPECT_EQ(folder.RunProbe(), expected);

    const auto record = folder.Record();
    // Twelve deciphered values plus the one link call, which the probe makes after reading the
    // settings and so comes last.
    ASSERT_EQ(record.size(), 13u);
    EXPECT_EQ(record.back(), "ZrOpenURLW\t0\topen\thttps://support.example.com/error?code=1#top");
}

TEST(AgentSettings, NonWebSupportPageOpensNothing) {
    for (const std::string page :
         {"C:\\Windows\\System32\\calc.exe", "file:///C:/Windows/win.ini", "calc", "ms-settings:about"}) {
        // A new folder for each page starts a new record, so the last line belongs to this page.
        const InstalledFolder folder(LX_AGENTINI_PROBE_EXE, u"probe.exe", true);
        folder.WriteAgentIni({{"SupportPage", page}});
        folder.RunProbe();
        std::string escaped;
        for (const char c : page) {
            escaped.push_back(c);
            // The record doubles backslashes, so C:\Windows is expected as C:\\Windows.
            if (c == '\\') escaped.push_back(c);
        }
        const auto record = folder.Record();
        ASSERT_FALSE(record.empty());
        EXPECT_EQ(record.back(), "ZrOpenURLW\t0\trefused\t" + escaped);
    }
}

TEST(AgentSettings, WithoutTheLibraryValuesAreEmptyAndTheLinkDoesNothing) {
    const InstalledFolder folder(LX_AGENTINI_PROBE_EXE, u"probe.exe", false);
    folder.WriteAgentIni(kAllValues);
    std::vector<std::string> expected = {"Library=missing"};
    for (const auto& [key, value] : kAllValues) {
        std::string line = key;
        // The ini file does hold "0" for AutoUpdate, so "true" here shows the default and not the
        // stored value.
        line.append("=").append(key == "AutoUpdate" ? "true" : "");
        expected.push_back(line);
    }
    EXPECT_EQ(folder.RunProbe(), expected);
    EXPECT_TRUE(folder.Record().empty());
}

TEST(AgentSettings, TheProgramReadsAgentIniAtStartEvenAsASecondCopy) {
    const InstalledFolder folder(LX_ZRERROR_EXE, u"ZrError.exe", true);
    folder.WriteAgentIni(kAllValues);

    inspect::Process first = inspect::Process::Start(folder.Exe(), u"");
    ASSERT_TRUE(first.Started());
    const HWND window = inspect::WaitForVisibleWindow(first.Id(), 30000);
    ASSERT_NE(window, nullptr);
    // Counted while the first copy is still running and before the second starts, so the twelve
    // lines can only be the first copy's.
    EXPECT_EQ(folder.Record().size(), 12u) << "every key deciphered before the window appears";

    inspect::Process second = inspect::Process::Start(folder.Exe(), u"");
    ASSERT_TRUE(second.WaitForExit(15000));
    EXPECT_EQ(second.ExitCode(), 0u);
    const auto record = folder.Record();
    // Both copies write to the same record: 12 lines from the first and 12 more from the second,
    // although the second exits by itself.
    ASSERT_EQ(record.size(), 24u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // It also shows that neither copy opened a link.
    for (const std::string& line : record) EXPECT_EQ(line.rfind("DecryptString\t10240\t", 0), 0u) << line;

    inspect::Close(window);
    EXPECT_TRUE(first.WaitForExit(15000));
}

}  // namespace
}  // namespace lx::e2e
