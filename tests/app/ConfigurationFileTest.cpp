/*
 * Checks how settings get from an ini file to the code that uses them. TempIni writes raw bytes to
 * disk, and the tests hand its path to the reading functions, to the search for a configuration
 * file and to the skin set-up. Appending ".missing" to the same path stands for an absent file,
 * which must yield defaults.
 */
#include <gtest/gtest.h>

#include "app/ErrorUtils.h"
#include "app/IniUtils.h"
#include "app/SysConfigs.h"
#include "foundation/Text.h"
#include "foundation/win/WideFileUtils.h"
#include "skin/LxSkinEngine.h"

namespace lx {
namespace {

// An ini file in the temporary folder, removed at the end.
class TempIni {
public:
    // The name holds the process id, so test programs running side by side keep separate files.
    // Within one process two objects would share the path, so one must be gone before the next is
    // made.
    explicit TempIni(const std::string& bytes) {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        path_ = U(temp) + u"lx-ini-" + IntToStr(GetCurrentProcessId()) + u".ini";
        HANDLE file = CreateFileW(W(path_), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        DWORD written = 0;
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        // The file was opened with share mode 0, so nobody can read it until this handle is
        // closed.
        CloseHandle(file);
    }
    ~TempIni() { DeleteFileW(W(path_)); }
    const std::u16string& Path() const { return path_; }

private:
    std::u16string path_;
};

TEST(IniUtils, ValuesAsThePlatformReturnsThem) {
    const std::string longValue(3000, 'x');
    TempIni ini("[System]\r\nDefLanguage=  \"DEU\"  \r\nLong=" + longValue + "\r\nEmpty=\r\n");
    // The blanks around the value and its quotes are dropped.
    EXPECT_EQ(IniReadString(ini.Path(), u"System", u"DefLanguage", u"ENU"), u"DEU");
    EXPECT_EQ(IniReadString(ini.Path(), u"system", u"deflanguage", u"ENU"), u"DEU");
    EXPECT_EQ(IniReadString(ini.Path(), u"System", u"Missing", u"ENU"), u"ENU");
    // A key that is present without a value does not fall back to the default; a missing key does.
    EXPECT_EQ(IniReadString(ini.Path(), u"System", u"Empty", u"ENU"), u"");
    // 3000 characters do not fit: the value is cut to one less than the buffer, which leaves room
    // for the terminator.
    EXPECT_EQ(IniReadString(ini.Path(), u"System", u"Long", u""), std::u16string(kIniValueBufferSize - 1, u'x'));
    EXPECT_EQ(IniReadStringEx(ini.Path() + u".missing", u"System", u"DefSkin", u"English"), u"English");
}

TEST(SysConfigs, RelativeParameterIsReadWhereItWasFound) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    wchar_t previous[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, previous);
    // A bare file name resolves against the current folder, so the test moves to where TempIni
    // writes and moves back afterwards for the tests that follow.
    SetCurrentDirectoryW(temp);
    {
        TempIni ini("[System]\r\nDefSkin=Blue\r\n");
        const std::u16string name = ini.Path().substr(ini.Path().find_last_of(u'\\') + 1);
        const std::u16string found = FindConfigFile(name);
        EXPECT_TRUE(SameText(found, ini.Path()));
        EXPECT_EQ(ConfigReadString(ConfigOpen(found), u"System", u"DefSkin", u"English"), u"Blue");
    }
    SetCurrentDirectoryW(previous);
    EXPECT_EQ(FindConfigFile(u""), ExeRelativePath(u"Config.ini"));
}

TEST(ErrorUtils, SkinComesFromTheConfigurationGiven) {
    InitSkinEngine();
    TempIni ini("[System]\r\nDefSkin=Blue\r\nSkinPath=Themes\r\n");
    ApplyDefaultSkin(ConfigOpen(ini.Path()));
    // The folder is SkinPath followed by DefSkin, here Themes and Blue; the defaults below are
    // Skin and English.
    EXPECT_EQ(SkinEngine()->SkinFolder(), ExeRelativePath(u"Themes\\Blue"));
    // Without the file every key has its default.
    ApplyDefaultSkin(ConfigOpen(ini.Path() + u".missing"));
    EXPECT_EQ(SkinEngine()->SkinFolder(), ExeRelativePath(u"Skin\\English"));
    FinalizeSkinEngine();
}

}  // namespace
}  // namespace lx
