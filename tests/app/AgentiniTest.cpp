// The agent settings against the recording build of ZrUtilities.dll, which deciphers like the product and writes
// down every call it gets.

#include "app/ZrAgentini.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "foundation/Text.h"
#include "foundation/win/UniqueHandle.h"
#include "tests/inspector/Inspect.h"
#include "tests/support/win/ScratchFolder.h"
#include "utilities/ValueCipher.h"

namespace lx {
namespace {

// The order in which ReadAll is expected to ask for the keys; the first test compares the recorded
// calls with it.
const std::vector<std::string> kKeysInReadingOrder = {
    "ProductPage",   "HelpPage",   "OrderPage", "Homepage",        "ContactPage",       "SupportPage",
    "LearnMorePage", "AutoUpdate", "JumpType",  "InstallJumpPage", "UninstallJumpPage", "RegJumpPage"};

// The counter gives successive calls different nonces, so equal plain texts are not enciphered
// with the same one.
std::string Encipher(std::string_view plainUtf8) {
    static std::uint8_t counter = 0;
    return *utilities::EncipherValue(utilities::DefaultCipherKey(), plainUtf8, utilities::ChaChaNonce{++counter});
}

// Splits at line feeds and drops whatever follows the last one: "a\nb\n" gives "a" and "b", while
// "a\nb" gives just "a".
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// Loads a copy of the recording library from a scratch folder and points the global
// UtilitiesLibrary at it for the length of a test. The library writes its calls to record.txt in
// that folder, where RecordLines picks them up.
class AgentiniTest : public ::testing::Test {
protected:
    void SetUp() override {
        library_.Reset(
            LoadLibraryW(W(folder_.CopyIn(inspect::FromHostPath(LX_UTILITIES_RECORDING_DLL), u"ZrUtilities.dll"))));
        // A fatal failure here keeps the test body from running; TearDown still runs.
        ASSERT_TRUE(library_);
        UtilitiesLibrary = library_.Get();
        SetEnvironmentVariableW(L"ZR_UTILITIES_RECORD", W(folder_.File(u"record.txt")));
    }
    // The global is cleared before the module is released, so it never holds a handle to an
    // unloaded library. The release comes before folder_ is destroyed, because Windows does not
    // delete a DLL that is still loaded.
    void TearDown() override {
        SetEnvironmentVariableW(L"ZR_UTILITIES_RECORD", nullptr);
        UtilitiesLibrary = nullptr;
        library_.Reset();
    }

    // Agent.ini with the given key=value lines (values already enciphered or deliberately not).
    std::u16string WriteAgentIni(const std::vector<std::pair<std::string, std::string>>& entries) {
        std::string text = "[Agent]\r\n";
        for (const auto& [key, value] : entries) text += key + "=" + value + "\r\n";
        return folder_.Write(u"Agent.ini", text);
    }
    // Returns the settings after ReadAll, so the calls it makes are already in the record when a
    // test looks at it.
    TAgentini ReadAgentIni(const std::vector<std::pair<std::string, std::string>>& entries) {
        TAgentini settings(WriteAgentIni(entries));
        settings.ReadAll();
        return settings;
    }
    std::vector<std::string> RecordLines() const { return Lines(folder_.Read(u"record.txt")); }

    test::ScratchFolder folder_{u"lx-agentini"};
    TModuleHandle library_;
};

// Writes the keys in reverse, so that reading them in file order would fail the last check. The
// record shows enciphered values rather than key names, hence the map from each value back to its
// key.
TEST_F(AgentiniTest, ReadsTheTwelveKeysInOrderWhateverTheFileOrder) {
    std::vector<std::pair<std::string, std::string>> entries;
    std::map<std::string, std::string> keyOfValue;
    for (auto key = kKeysInReadingOrder.rbegin(); key != kKeysInReadingOrder.rend(); ++key) {
        // AutoUpdate gets "0" because true is also the result for a missing key; only false proves
        // that the value was read.
        const std::string value = Encipher(*key == "AutoUpdate" ? "0" : "value of " + *key);
        entries.emplace_back(*key, value);
        keyOfValue[value] = *key;
    }
    const TAgentini settings = ReadAgentIni(entries);

    EXPECT_EQ(settings.ProductPage, u"value of ProductPage");
    EXPECT_EQ(settings.HelpPage, u"value of HelpPage");
    EXPECT_EQ(settings.OrderPage, u"value of OrderPage");
    EXPECT_EQ(settings.Homepage, u"value of Homepage");
    EXPECT_EQ(settings.ContactPage, u"value of ContactPage");
    EXPECT_EQ(settings.SupportPage, u"value of SupportPage");
    EXPECT_EQ(settings.LearnMorePage, u"value of LearnMorePage");
    EXPECT_FALSE(settings.AutoUpdate);
    EXPECT_EQ(settings.JumpType, u"value of JumpType");
    EXPECT_EQ(settings.InstallJumpPage, u"value of InstallJumpPage");
    EXPECT_EQ(settings.UninstallJumpPage, u"value of UninstallJumpPage");
    EXPECT_EQ(settings.RegJumpPage, u"value of RegJumpPage");

    // Each key's value reached the library once, in the program's order, with a 10240-byte buffer.
    std::vector<std::string> keysSeen;
    for (const std::string& line : RecordLines()) {
        // rfind with position 0 tests for a prefix. The prefix is 20 characters long (13 for the
        // name, 5 for the size and two tabs), so substr(20) below is the enciphered value.
        ASSERT_EQ(line.rfind("DecryptString\t10240\t", 0), 0u) << line;
        // An unknown value yields an empty key here, which makes the final comparison fail.
        keysSeen.push_back(keyOfValue[line.substr(20)]);
    }
    // Comparing whole vectors also catches a key that was read twice or not at all.
    EXPECT_EQ(keysSeen, kKeysInReadingOrder);
}

TEST_F(AgentiniTest, MissingFileGivesEmptyValuesAndAutoUpdate) {
    TAgentini settings(folder_.File(u"missing.ini"));
    settings.ReadAll();
    // The eleven text settings; AutoUpdate is a bool and is checked separately.
    for (const std::u16string* value :
         {&settings.ProductPage, &settings.HelpPage, &settings.OrderPage, &settings.Homepage, &settings.ContactPage,
          &settings.SupportPage, &settings.LearnMorePage, &settings.JumpType, &settings.InstallJumpPage,
          &settings.UninstallJumpPage, &settings.RegJumpPage})
        EXPECT_EQ(*value, u"");
    EXPECT_TRUE(settings.AutoUpdate);
    // A missing key is an empty text handed to the library like any other.
    EXPECT_EQ(RecordLines(), std::vector<std::string>(12, "DecryptString\t10240\t"));
}

// The comparison is with the trimmed text, not with a number: " 0\r\n" counts as zero, while "00"
// and "-0" do not.
TEST_F(AgentiniTest, AutoUpdateIsFalseOnlyForExactlyZero) {
    const struct {
        const char* name;
        std::optional<std::string> plain;  // nothing: key absent
        bool expected;
    } cases[] = {{"missing key", std::nullopt, true},
                 {"zero", "0", false},
                 {"zero with blanks", " 0\r\n", false},
                 {"one", "1", true},
                 {"empty", "", true},
                 {"double zero", "00", true},
                 {"false", "false", true},
                 {"minus zero", "-0", true}};
    for (const auto& c : cases) {
        std::vector<std::pair<std::string, std::string>> entries;
        // Separates an absent key from one that holds an enciphered empty text; both must give
        // true.
        if (c.plain) entries.emplace_back("AutoUpdate", Encipher(*c.plain));
        EXPECT_EQ(ReadAgentIni(entries).AutoUpdate, c.expected) << c.name;
    }
    // A value that cannot be deciphered comes back empty, and so counts as true.
    EXPECT_TRUE(ReadAgentIni({{"AutoUpdate", "not enciphered"}}).AutoUpdate);
}

// Trimming takes control characters as well as blanks from the ends, so "\r\n\x01\x1F" leaves
// nothing, while blanks and tabs inside a value stay.
TEST_F(AgentiniTest, DecipheredValuesAreTrimmed) {
    const TAgentini settings = ReadAgentIni({{"SupportPage", Encipher(" \t https://support.example.com/ \r\n")},
                                             {"HelpPage", Encipher("\r\n\x01\x1F")},
                                             {"OrderPage", Encipher("inner  blanks\tstay")}});
    EXPECT_EQ(settings.SupportPage, u"https://support.example.com/");
    EXPECT_EQ(settings.HelpPage, u"");
    EXPECT_EQ(settings.OrderPage, u"inner  blanks\tstay");
}

TEST_F(AgentiniTest, NonAsciiTextsRoundTripWhereTheCodePageHoldsThem) {
    // "café" fits every Western code page; under another one the library refuses it and the value is empty.
    const std::u16string plain = u"https://example.com/caf\u00E9";
    BOOL lost = FALSE;
    // Only asks whether the ANSI code page can hold the text; no output is produced.
    // WC_NO_BEST_FIT_CHARS makes a replacement by a similar letter, such as a plain "e", count as
    // a loss.
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, W(plain), -1, nullptr, 0, nullptr, &lost);
    const TAgentini settings = ReadAgentIni({{"SupportPage", Encipher(Utf16ToUtf8(plain))}});
    EXPECT_EQ(settings.SupportPage, lost ? u"" : plain) << "code page " << GetACP();
}

TEST_F(AgentiniTest, ValuesThatAreNotEncipheredComeBackEmpty) {
    const std::string longValue = Encipher(std::string(1600, 'a'));
    // Makes sure the value really exceeds what the ini reader returns; a shorter one would arrive
    // whole and decipher normally.
    ASSERT_GT(longValue.size(), 2047u);
    // Covers a plain address, characters foreign to the encoding, a truncated value, a long run of
    // one letter, and bytes that are not valid UTF-8 (the final E9 lacks its continuation bytes).
    const TAgentini settings = ReadAgentIni({{"ProductPage", "https://plain.example.com/"},
                                             {"HelpPage", "%%garbage%%"},
                                             {"OrderPage", longValue},  // the ini reader sees 2047 characters of it
                                             {"Homepage", std::string(5000, 'A')},
                                             {"ContactPage", "\xC3\xA9\xE9"}});
    EXPECT_EQ(settings.ProductPage, u"");
    EXPECT_EQ(settings.HelpPage, u"");
    EXPECT_EQ(settings.OrderPage, u"");
    EXPECT_EQ(settings.Homepage, u"");
    EXPECT_EQ(settings.ContactPage, u"");
}

// The refused targets are recorded too, which shows that OpenURL hands everything on and that the
// library does the refusing. The record doubles backslashes, so each one in the path appears as
// two, or four in the literal.
TEST_F(AgentiniTest, OpenUrlPassesTheAddressAndFlagUnchanged) {
    OpenURL(u"https://support.example.com/help?topic=error#top", 0);
    OpenURL(u"C:\\Windows\\notepad.exe", 0);
    OpenURL(u"", 0);
    EXPECT_EQ(RecordLines(), (std::vector<std::string>{
                                 "ZrOpenURLW\t0\topen\thttps://support.example.com/help?topic=error#top",
                                 "ZrOpenURLW\t0\trefused\tC:\\\\Windows\\\\notepad.exe",
                                 "ZrOpenURLW\t0\trefused\t",
                             }));
}

TEST_F(AgentiniTest, WithoutTheLibraryEveryValueIsEmptyAndNothingOpens) {
    const std::vector<std::pair<std::string, std::string>> entries = {
        {"SupportPage", Encipher("https://support.example.com/")}, {"AutoUpdate", Encipher("0")}};

    // No library at all, then a module that lacks both exports.
    for (const HMODULE module : {HMODULE{nullptr}, GetModuleHandleW(L"kernel32.dll")}) {
        // Replaces just the global; library_ keeps the recording library loaded, so a call that
        // still reached it would show up in the record.
        UtilitiesLibrary = module;
        const TAgentini settings = ReadAgentIni(entries);
        EXPECT_EQ(settings.SupportPage, u"");
        // The file says "0", but without deciphering the value is empty, which gives true.
        EXPECT_TRUE(settings.AutoUpdate);
        OpenURL(u"https://support.example.com/", 0);
    }
    EXPECT_TRUE(RecordLines().empty());
}

}  // namespace
}  // namespace lx
