// ZrUtilities.dll as callers see it: loaded from a folder, exports looked up by name.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "foundation/Text.h"
#include "foundation/win/UniqueHandle.h"
#include "tests/inspector/Inspect.h"
#include "tests/support/win/ScratchFolder.h"
#include "utilities/ValueCipher.h"

namespace lx::utilities {
namespace {

using DecryptStringProc = BOOL(__stdcall*)(char*, int, const char*);
using ZrOpenURLWProc = BOOL(__stdcall*)(const wchar_t*, int);

// The nonce is fixed, so a test gets the same enciphered text on every run. Dereferencing the
// result assumes that enciphering succeeded, so this helper is for inputs known to be acceptable.
std::string Encipher(std::string_view plain, const CipherKey& key = DefaultCipherKey()) {
    return *EncipherValue(key, plain, ChaChaNonce{1, 2, 3});
}

// The text in the ANSI code page, or nothing when the code page cannot hold it exactly.
std::optional<std::string> InAnsiCodePage(const std::u16string& text) {
    BOOL usedDefault = FALSE;
    // The first call only measures. WC_NO_BEST_FIT_CHARS keeps Windows from substituting a
    // lookalike character, so whatever the code page lacks is reported through usedDefault.
    const int size = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, W(text), static_cast<int>(text.size()), nullptr,
                                         0, nullptr, &usedDefault);
    if (usedDefault) return std::nullopt;
    // The length was passed explicitly, so size counts no terminating NUL. An empty text gives
    // size 0 and ends as an empty string, which is different from nullopt.
    std::string ansi(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, W(text), static_cast<int>(text.size()), ansi.data(), size,
                        nullptr, nullptr);
    return ansi;
}

// A copy of the library in a folder of its own (so that a key setting can be put beside it), loaded.
class LoadedLibrary {
public:
    explicit LoadedLibrary(const char* builtDll, const std::string& keySetting = {}) : folder_(u"lx-utilities") {
        const std::u16string path = folder_.CopyIn(inspect::FromHostPath(builtDll), u"ZrUtilities.dll");
        // The setting must be on disk before the library is loaded, so that it is found whenever
        // the library looks for it. An empty keySetting writes no file at all, which is the case
        // of an unconfigured library.
        if (!keySetting.empty()) folder_.Write(u"ZrUtilities.ini", keySetting);
        module_.Reset(LoadLibraryW(W(path)));
        // A constructor cannot use the ASSERT macros, because they return from the function, so a
        // failed load is reported here without stopping the test.
        EXPECT_TRUE(module_);
    }
    DecryptStringProc Decrypt() const {
        // Going through void* avoids the compiler warning about a cast between unrelated function
        // types. The signature is not checked by anything, so DecryptStringProc must match the
        // export exactly, calling convention included.
        return reinterpret_cast<DecryptStringProc>(
            reinterpret_cast<void*>(GetProcAddress(module_.Get(), "DecryptString")));
    }
    ZrOpenURLWProc OpenUrl() const {
        return reinterpret_cast<ZrOpenURLWProc>(reinterpret_cast<void*>(GetProcAddress(module_.Get(), "ZrOpenURLW")));
    }
    const test::ScratchFolder& Folder() const { return folder_; }

    // DecryptString into a buffer of the given size, with guard bytes behind it that must stay untouched.
    std::string Call(const char* input, int size = 10240) const {
        // The 64 extra bytes and the buffer proper get the same non-zero filler. A function that
        // returns without writing a NUL therefore shows up below as a length equal to size. The
        // size must be at least 1, since with 0 the length check would compare 0 with 0 and fail.
        std::vector<char> buffer(static_cast<std::size_t>(size) + 64, '\x5A');
        const BOOL ok = Decrypt()(buffer.data(), size, input);
        for (std::size_t i = static_cast<std::size_t>(size); i < buffer.size(); ++i)
            EXPECT_EQ(buffer[i], '\x5A') << "written past the buffer at " << i;
        const std::size_t length = strnlen(buffer.data(), static_cast<std::size_t>(size));
        EXPECT_LT(length, static_cast<std::size_t>(size)) << "no terminating NUL within the buffer";
        // The result is checked in one direction only: text implies success, while an empty text
        // may come with either result, since an empty value can be enciphered too.
        if (length > 0) {
            EXPECT_TRUE(ok) << "a text came back, so the call succeeded";
        }
        return std::string(buffer.data(), length);
    }

private:
    // Members are destroyed in reverse order, so module_ goes before folder_. Windows does not
    // delete a DLL file that is still loaded, so swapping the two would leave the folder behind.
    test::ScratchFolder folder_;
    TModuleHandle module_;
};

// By default a 32-bit build appends the argument bytes to a __stdcall name, 12 for DecryptString
// with its three 4-byte arguments and 8 for ZrOpenURLW, and a lookup by plain name would then find
// nothing.
TEST(UtilitiesDll, ExportsBothFunctionsByTheirPlainNames) {
    const LoadedLibrary library(LX_UTILITIES_DLL);
    EXPECT_NE(library.Decrypt(), nullptr);
    EXPECT_NE(library.OpenUrl(), nullptr);
}

TEST(UtilitiesDll, DeciphersIntoTheAnsiCodePage) {
    const LoadedLibrary library(LX_UTILITIES_DLL);
    for (const std::u16string plain : {u"https://support.example.com/", u"caf\u00E9 \u20AC Stra\u00DFe",
                                       u"\u65E5\u672C\u8A9E", u"\u0416\u0443\u043A", u""}) {
        // The expectation follows the machine's code page. Under 1252 the accented text comes back
        // in full, while the Japanese and Cyrillic ones give nullopt and so expect "".
        const auto expected = InAnsiCodePage(plain);
        // A text that the code page cannot hold comes back empty rather than with "?" in it.
        EXPECT_EQ(library.Call(Encipher(Utf16ToUtf8(plain)).c_str()), expected.value_or(""))
            << Utf16ToUtf8(plain) << " in code page " << GetACP();
    }
}

TEST(UtilitiesDll, InputsThatAreNoValueGiveAnEmptyText) {
    const LoadedLibrary library(LX_UTILITIES_DLL);
    const std::string good = Encipher("https://support.example.com/");
    auto otherKey = DefaultCipherKey();
    // One flipped bit in the last key byte is enough: the result must be an empty text, not a
    // garbled one.
    otherKey[31] ^= 0x80;
    // The over-long case is one character above the limit and the very long one has 1048576
    // characters. The last case swaps the character at index 10 for a byte above 7F and keeps the
    // length, so that byte is the sole difference from a good value.
    const struct {
        const char* name;
        std::string input;
    } cases[] = {
        {"empty", ""},
        {"plain text", "https://support.example.com/"},
        {"garbage", "\x01\x02\xFF\xFE garbage \x80\x81"},
        {"base64 of nothing useful", "QUJDRA=="},
        {"wrong key", Encipher("https://support.example.com/", otherKey)},
        {"cut as a 2047-character ini value would be", Encipher(std::string(1600, 'a')).substr(0, 2047)},
        {"over-long", std::string(kMaxEncipheredLength + 1, 'A')},
        {"very long", std::string(1 << 20, 'A')},
        {"8-bit characters", good.substr(0, 10) + "\xE9" + good.substr(11)},
    };
    for (const auto& c : cases) EXPECT_EQ(library.Call(c.input.c_str()), "") << c.name;
    EXPECT_EQ(library.Call(nullptr), "");
}

TEST(UtilitiesDll, NeverWritesPastTheGivenSize) {
    const LoadedLibrary library(LX_UTILITIES_DLL);
    const std::string value = Encipher("0123456789");
    // Ten characters and the NUL need exactly 11 bytes, so 11 is the smallest size that works.
    EXPECT_EQ(library.Call(value.c_str(), 11), "0123456789");
    // A text that does not fit is not cut: half an address is no address.
    EXPECT_EQ(library.Call(value.c_str(), 10), "");
    // One byte has room for the NUL alone, and Call still demands that it is written.
    EXPECT_EQ(library.Call(value.c_str(), 1), "");

    // Sizes of 0 and below bypass Call, which would turn -5 into a huge unsigned number. There is
    // no room even for a NUL here, so the four characters must stay as they are; the array is
    // unterminated, hence the explicit length 4.
    char guard[4] = {'x', 'y', 'z', 'w'};
    EXPECT_FALSE(library.Decrypt()(guard, 0, value.c_str()));
    EXPECT_FALSE(library.Decrypt()(guard, -5, value.c_str()));
    EXPECT_EQ(std::string(guard, 4), "xyzw");
    EXPECT_FALSE(library.Decrypt()(nullptr, 100, value.c_str()));
}

TEST(UtilitiesDll, KeySettingBesideTheLibrary) {
    const CipherKey ownKey = *ParseCipherKey("00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff");
    const std::string underOwnKey = Encipher("own", ownKey);
    const std::string underDefaultKey = Encipher("default");

    // A configured key replaces the default instead of joining it: the value under the default key
    // no longer opens. The three libraries of this test stay loaded side by side, each with the
    // setting in its own folder.
    const LoadedLibrary configured(LX_UTILITIES_DLL, "[Cipher]\r\nKey=" + FormatCipherKey(ownKey) + "\r\n");
    EXPECT_EQ(configured.Call(underOwnKey.c_str()), "own");
    EXPECT_EQ(configured.Call(underDefaultKey.c_str()), "");

    // A mistyped key never falls back to the published default.
    const LoadedLibrary mistyped(LX_UTILITIES_DLL, "[Cipher]\r\nKey=0011\r\n");
    EXPECT_EQ(mistyped.Call(underDefaultKey.c_str()), "");
    EXPECT_EQ(mistyped.Call(underOwnKey.c_str()), "");

    // A Key in another section is no setting, so the default key applies, unlike the mistyped key
    // above.
    const LoadedLibrary unrelated(LX_UTILITIES_DLL, "[Other]\r\nKey=" + FormatCipherKey(ownKey) + "\r\n");
    EXPECT_EQ(unrelated.Call(underDefaultKey.c_str()), "default");
}

TEST(UtilitiesDll, RefusedAddressesOpenNothing) {
    const LoadedLibrary library(LX_UTILITIES_DLL);
    // The list mixes local programs, a file address, a command line and an empty text. The last
    // one starts as a proper https address but carries a quote and a blank, so checking the scheme
    // alone would not refuse it.
    for (const wchar_t* address : {L"C:\\Windows\\System32\\calc.exe", L"calc.exe", L"file:///C:/Windows/win.ini",
                                   L"cmd /c exit", L"", L"https://example.com/\" calc"})
        EXPECT_FALSE(library.OpenUrl()(address, 0)) << Utf16ToUtf8(U(address));
    EXPECT_FALSE(library.OpenUrl()(nullptr, 0));
}

// The recording build writes down each call instead of opening anything.
class RecordingDll : public ::testing::Test {
protected:
    // The library is a member and so is already loaded when this runs. The variable therefore has
    // to be read when an export is called, not while the library loads.
    void SetUp() override {
        record_ = library_.Folder().File(u"record.txt");
        SetEnvironmentVariableW(L"ZR_UTILITIES_RECORD", W(record_));
    }
    // The variable belongs to the whole process and would otherwise reach later tests. TearDown
    // also runs after a failed assertion.
    void TearDown() override { SetEnvironmentVariableW(L"ZR_UTILITIES_RECORD", nullptr); }
    std::string Record() const { return library_.Folder().Read(u"record.txt"); }

    LoadedLibrary library_{LX_UTILITIES_RECORDING_DLL};
    std::u16string record_;
};

TEST_F(RecordingDll, RecordsEachCallsExactArguments) {
    EXPECT_TRUE(library_.OpenUrl()(L"https://support.example.com/a?b=1#c", 0));
    EXPECT_FALSE(library_.OpenUrl()(L"C:\\Windows\\notepad.exe", 7));
    // A line break, a surrogate pair and a lone surrogate in one address. The x after \xD800 is no
    // hex digit, so it ends the escape and stands as a character of its own.
    EXPECT_FALSE(library_.OpenUrl()(L"https://example.com/\r\n\U0001F600\xD800x", -1));
    const std::string value = Encipher("x");
    EXPECT_EQ(library_.Call(value.c_str(), 100), "x");
    EXPECT_EQ(library_.Call("bad\\\xE9"), "");

    EXPECT_EQ(Record(),
              "ZrOpenURLW\t0\topen\thttps://support.example.com/a?b=1#c\n"
              "ZrOpenURLW\t7\trefused\tC:\\\\Windows\\\\notepad.exe\n"
              "ZrOpenURLW\t-1\trefused\thttps://example.com/\\x0D\\x0A\xF0\x9F\x98\x80\\uD800x\n"
              "DecryptString\t100\t" +
                  value +
                  "\n"
                  "DecryptString\t10240\tbad\\\\\\xE9\n");
}

TEST_F(RecordingDll, RecordsNothingWithoutTheVariable) {
    // SetUp has already set the variable, so it is removed again before the first call.
    SetEnvironmentVariableW(L"ZR_UTILITIES_RECORD", nullptr);
    EXPECT_TRUE(library_.OpenUrl()(L"https://support.example.com/", 0));
    EXPECT_FALSE(library_.Folder().Exists(u"record.txt"));
}

}  // namespace
}  // namespace lx::utilities
