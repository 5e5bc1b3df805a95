/*
 * Builds the surroundings of a language test: a folder for its files, a recording system installed
 * in the shared manager, and handlers that collect errors and LangIDs. SetUp installs these and
 * TearDown takes them out again, since the manager outlives the test.
 */
#include "LanguageTestSupport.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <utility>

#include "foundation/Exception.h"
#include "foundation/Text.h"
#include "rtl/ApplicationExceptionHandler.h"

namespace lx::test {

namespace {
std::atomic<int> folderCounter{0};
}

TempFolder::TempFolder() {
    const auto stamp = std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
    // The counter keeps two folders apart even when the clock gives both the same stamp.
    path_ = std::filesystem::temp_directory_path() / ("lx-lang-" + stamp + "-" + std::to_string(++folderCounter));
    std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // The overload with an error code does not throw for a failed removal, which in a destructor
    // would end the program.
    std::filesystem::remove_all(path_, ignored);
}

std::u16string TempFolder::Write(const std::string& name, const std::string& bytes) const {
    const std::filesystem::path file = path_ / name;
    // Binary mode keeps line ends as given. The temporary stream closes at the end of the
    // statement, so the file is complete when its path is returned.
    std::ofstream(file, std::ios::binary) << bytes;
    return file.u16string();
}

std::u16string TempFolder::WriteText(const std::string& name, const std::u16string& text) const {
    return Write(name, Utf16ToUtf8(text));
}

std::u16string TempFolder::Mask(const std::string& pattern) const {
    return (path_ / pattern).u16string();
}

void TempFolder::MakeFolder(const std::string& name) const {
    std::filesystem::create_directories(path_ / name);
}

std::vector<std::u16string> RecordingSystem::FindFiles(const std::u16string& mask) {
    return platform_->FindFiles(mask);
}

bool RecordingSystem::LocaleLanguageName(int langId, std::u16string& name) {
    const auto found = locales.find(langId);
    if (found == locales.end()) return false;
    name = found->second;
    return true;
}

bool RecordingSystem::QueryTranslated(TComponent&, TPersistent& target, TLanguageItem&) {
    queried.push_back(&target);
    // The handler is taken out before it runs, so it runs once and a query started from inside it
    // does not call it again.
    if (duringQuery) std::exchange(duringQuery, nullptr)();
    return &target == claimed;
}

void RecordingSystem::BroadcastLanguageChanged(TComponent& form, TLanguageItem&) {
    broadcasts.push_back(&form);
    if (duringBroadcast) std::exchange(duringBroadcast, nullptr)();
}

void LanguageTest::SetUp() {
    auto recording = std::make_unique<RecordingSystem>();
    // The plain pointer is taken before ownership moves to the manager. It must not be used after
    // TearDown.
    system = recording.get();
    previousSystem_ = Manager().SetSystem(std::move(recording));
    SetApplicationExceptionHandler([this](std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const Exception& e) {
            handledErrors.push_back(e.Message());
        } catch (...) {
            handledErrors.push_back(u"?");
        }
    });
    Manager().SetLangIDHandler([this](int langId) { langIds.push_back(langId); });
}

void LanguageTest::TearDown() {
    // The handlers capture this test object, so they have to be removed before it is destroyed.
    Manager().SetLangIDHandler(nullptr);
    SetApplicationExceptionHandler(nullptr);
    // No language stays current for the next test, and the files of this one are let go.
    Manager().LoadFromMask(folder.Mask("none-*.none"));
    Manager().SetSystem(std::move(previousSystem_));
}

TLanguageItem& LanguageTest::SelectFile(const std::u16string& xml) {
    folder.WriteText("select.dat", xml);
    EXPECT_EQ(Manager().LoadFromMask(folder.Mask("select.dat")), 1);
    // The text passed in must therefore carry Id="T" on its root.
    EXPECT_TRUE(Manager().SelectById(u"T"));
    return *Manager().Current();
}

// Both arguments are inserted unchanged, so the caller escapes special characters.
std::u16string LanguageXml(const std::u16string& rootAttributes, const std::u16string& content) {
    return u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<LanguageResource " + rootAttributes + u">" + content +
           u"</LanguageResource>\r\n";
}

}  // namespace lx::test
