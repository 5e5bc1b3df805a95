/*
 * Tries the file search, open and attribute helpers on real files, and the path helpers on the
 * running program's own location. TempFolder makes the files and notes their names so that its
 * destructor can remove them again. FindAll shows the order of calls a search needs: first, next
 * until the result is not 0, then close. A search that finds nothing must leave no open handle in
 * its record.
 */
#include "foundation/win/WideFileUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "foundation/Text.h"

namespace lx {
namespace {

// A fresh folder under the temporary folder, removed with its files at the end.
class TempFolder {
public:
    TempFolder() {
        wchar_t base[MAX_PATH];
        GetTempPathW(MAX_PATH, base);
        // The process id keeps test programs that run at the same time apart. Within one process
        // the name is the same each time, so two TempFolder objects must not be alive together.
        // GetTempPathW already ends its path with a backslash.
        path_ = U(base) + u"lx-files-" + IntToStr(GetCurrentProcessId()) + u"\\";
        CreateDirectoryW(W(path_), nullptr);
    }
    ~TempFolder() {
        // The list does not say which names are folders, so both deletions are tried and the
        // unsuitable one simply fails. Attributes are reset first because DeleteFileW refuses a
        // read-only file.
        for (const auto& name : created_) {
            SetFileAttributesW(W(path_ + name), FILE_ATTRIBUTE_NORMAL);
            DeleteFileW(W(path_ + name));
            RemoveDirectoryW(W(path_ + name));
        }
        // This comes last because RemoveDirectoryW removes only an empty folder.
        RemoveDirectoryW(W(path_));
    }
    // Writes five bytes, the size that the record test below expects. Returns the full path, while
    // created_ gets the bare name that the destructor joins to path_ again.
    std::u16string File(const std::u16string& name, DWORD attributes = FILE_ATTRIBUTE_NORMAL) {
        HANDLE h = WideFileCreate(path_ + name);
        EXPECT_NE(h, INVALID_HANDLE_VALUE);
        DWORD written = 0;
        WriteFile(h, "12345", 5, &written, nullptr);
        CloseHandle(h);
        SetFileAttributesW(W(path_ + name), attributes);
        created_.push_back(name);
        return path_ + name;
    }
    std::u16string Folder(const std::u16string& name) {
        CreateDirectoryW(W(path_ + name), nullptr);
        created_.push_back(name);
        return path_ + name;
    }
    // Ends with a backslash, so a name or pattern can be appended as it is.
    const std::u16string& Path() const { return path_; }

private:
    std::u16string path_;
    std::vector<std::u16string> created_;
};

std::set<std::u16string> FindAll(const std::u16string& pattern, std::uint32_t attributes) {
    std::set<std::u16string> names;
    TSearchRecW record;
    // Both calls return 0 for a match and an error code otherwise, so one condition ends the loop
    // whether the search fails at once or runs out of matches.
    for (DWORD r = WideFindFirst(pattern, attributes, record); r == 0; r = WideFindNext(record)) {
        if (record.Name != u"." && record.Name != u"..") names.insert(record.Name);
    }
    WideFindClose(record);
    // The close also runs after a first call that found nothing, and in both cases the record must
    // end without a handle.
    EXPECT_EQ(record.FindHandle, INVALID_HANDLE_VALUE);
    return names;
}

TEST(WideFileUtils, FindHonoursExcludedAttributes) {
    TempFolder folder;
    folder.File(u"plain.dat");
    folder.File(u"hidden.dat", FILE_ATTRIBUTE_HIDDEN);
    folder.File(u"system.dat", FILE_ATTRIBUTE_SYSTEM);
    folder.Folder(u"sub.dat");
    const std::u16string pattern = folder.Path() + u"*.dat";

    using Names = std::set<std::u16string>;
    // The attributes name the special kinds allowed in addition to plain files; they are not a
    // filter to be matched. So 0 finds only plain.dat, and the directory bit adds sub.dat while
    // hidden and system files stay out.
    constexpr std::uint32_t kAllButDirectory = 0xFFFFFFFFu & ~FILE_ATTRIBUTE_DIRECTORY;
    EXPECT_EQ(FindAll(pattern, kAllButDirectory), (Names{u"plain.dat", u"hidden.dat", u"system.dat"}));
    EXPECT_EQ(FindAll(pattern, 0), (Names{u"plain.dat"}));
    EXPECT_EQ(FindAll(pattern, FILE_ATTRIBUTE_DIRECTORY), (Names{u"plain.dat", u"sub.dat"}));
}

TEST(WideFileUtils, FindFillsRecordAndReportsMissing) {
    TempFolder folder;
    folder.File(u"one.txt");
    TSearchRecW record;
    ASSERT_EQ(WideFindFirst(folder.Path() + u"one.txt", 0, record), 0u);
    EXPECT_EQ(record.Name, u"one.txt");
    EXPECT_EQ(record.Size, 5);
    EXPECT_NE(record.Time, 0);
    // Just one file fits the name, so the second step must report an error code instead of a
    // match.
    EXPECT_NE(WideFindNext(record), 0u);
    WideFindClose(record);

    TSearchRecW missing;
    EXPECT_EQ(WideFindFirst(folder.Path() + u"*.none", 0, missing), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(missing.FindHandle, INVALID_HANDLE_VALUE);
    // Only a folder matches but folders are excluded: the enumeration is closed again.
    folder.Folder(u"only.dir");
    TSearchRecW excluded;
    EXPECT_NE(WideFindFirst(folder.Path() + u"only.dir", 0, excluded), 0u);
    EXPECT_EQ(excluded.FindHandle, INVALID_HANDLE_VALUE);
}

TEST(WideFileUtils, ExistenceOpenAndCreate) {
    TempFolder folder;
    const auto file = folder.File(u"\u4e2d\u6587.ini");
    const auto dir = folder.Folder(u"dir");
    EXPECT_TRUE(WideFileExists(file));
    EXPECT_FALSE(WideFileExists(dir));
    EXPECT_TRUE(WideDirectoryExists(dir));
    EXPECT_FALSE(WideFileExists(folder.Path() + u"missing"));
    EXPECT_EQ(WideFileGetAttr(folder.Path() + u"missing"), INVALID_FILE_ATTRIBUTES);

    EXPECT_EQ(WideFileOpen(folder.Path() + u"missing", fmOpenRead), INVALID_HANDLE_VALUE);
    HANDLE h = WideFileOpen(file, fmOpenRead | fmShareDenyWrite);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    // Another reader may share; a writer may not.
    HANDLE reader = WideFileOpen(file, fmOpenRead | fmShareDenyNone);
    EXPECT_NE(reader, INVALID_HANDLE_VALUE);
    // The request itself denies nothing to others. It fails because h is still open and does not
    // share writing, so h must not be closed before this line.
    EXPECT_EQ(WideFileOpen(file, fmOpenWrite | fmShareDenyNone), INVALID_HANDLE_VALUE);
    CloseHandle(reader);
    CloseHandle(h);
}

TEST(WideFileUtils, ExecutablePathsAndExpansion) {
    const std::u16string exe = WideParamStr(0);
    // Stops the test for a shorter path, because size() - 4 would wrap around and substr would
    // throw.
    ASSERT_GT(exe.size(), 4u);
    EXPECT_TRUE(SameText(exe.substr(exe.size() - 4), u".exe"));
    EXPECT_EQ(exe, WideGetModuleFileName(nullptr));
    const std::u16string folder = WideIncludeTrailingBackslash(WideExtractFileDir(exe));
    // Relative names are resolved against the program's folder here, while WideExpandFileName
    // below uses the current directory.
    EXPECT_EQ(ExeRelativePath(u"Config.ini"), folder + u"Config.ini");
    const auto both = ExeRelativePath2(u"Skin", u"English");
    EXPECT_EQ(both.Root, folder + u"Skin");
    EXPECT_EQ(both.Full, folder + u"Skin\\English");

    wchar_t cwd[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, cwd);
    EXPECT_EQ(WideExpandFileName(u"a.txt"), WideIncludeTrailingBackslash(U(cwd)) + u"a.txt");
    // A full path ignores the current directory and is only normalized: x and the .. behind it
    // cancel out.
    EXPECT_EQ(WideExpandFileName(u"C:\\x\\..\\y"), u"C:\\y");
}

TEST(WideFileUtils, PlatformIsNtFamily) {
    InitWideFileUtils();
    EXPECT_TRUE(UseWideApi);
}

}  // namespace
}  // namespace lx
