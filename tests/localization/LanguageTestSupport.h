#pragma once
// Shared pieces of the language tests: a temporary folder of language files, platform services that record what
// the manager asks of them, and the manager set up with them.

#include <gtest/gtest.h>

#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "localization/LanguageSystem.h"
#include "localization/MultiLang.h"

namespace lx::test {

// A folder under the system's temporary folder, removed with everything in it at the end of the test.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Writes the bytes to a file of that name in the folder; returns its path.
    std::u16string Write(const std::string& name, const std::string& bytes) const;
    // Writes the text as UTF-8 without a byte-order mark.
    std::u16string WriteText(const std::string& name, const std::u16string& text) const;
    std::u16string Mask(const std::string& pattern = "*.dat") const;
    std::u16string Path() const { return path_.u16string(); }
    void MakeFolder(const std::string& name) const;

private:
    std::filesystem::path path_;
};

// Finds files as the platform does; answers locale names from a table; records the queries and broadcasts and
// claims the objects it is told to.
class RecordingSystem final : public TLanguageSystem {
public:
    std::vector<std::u16string> FindFiles(const std::u16string& mask) override;
    bool LocaleLanguageName(int langId, std::u16string& name) override;
    bool QueryTranslated(TComponent& container, TPersistent& target, TLanguageItem& item) override;
    void BroadcastLanguageChanged(TComponent& form, TLanguageItem& item) override;

    std::map<int, std::u16string> locales;
    const TPersistent* claimed = nullptr;
    std::vector<const TPersistent*> queried;
    std::vector<const TComponent*> broadcasts;
    // Run inside a query or a broadcast, to try re-entering the manager.
    std::function<void()> duringQuery;
    std::function<void()> duringBroadcast;

private:
    std::unique_ptr<TLanguageSystem> platform_ = CreateLanguageSystem();
};

// The manager with recording platform services and a catching exception handler; the LangIDs it hands on are
// recorded.
class LanguageTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    TLanguageMgr& Manager() { return LanguageMgr(); }
    // Writes one language file and makes it the current language.
    TLanguageItem& SelectFile(const std::u16string& xml);

    TempFolder folder;
    RecordingSystem* system = nullptr;
    std::vector<std::u16string> handledErrors;
    // What the manager told its LangID handler, in order.
    std::vector<int> langIds;

private:
    std::unique_ptr<TLanguageSystem> previousSystem_;
};

// A language file's text with the root's attributes and content.
std::u16string LanguageXml(const std::u16string& rootAttributes, const std::u16string& content);

}  // namespace lx::test
