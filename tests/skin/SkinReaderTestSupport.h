#pragma once
// Shared pieces of the skin reader tests: a temporary skin folder, a reporter and an image source that record
// what they are told, and an engine reading from the folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "skin/LxSkinEngine.h"
#include "skin/SkinImageSource.h"
#include "skin/SkinReadReport.h"

namespace lx::skintest {

// A folder under the system's temporary folder, removed with everything in it at the end.
class TempSkinFolder {
public:
    TempSkinFolder();
    ~TempSkinFolder();
    TempSkinFolder(const TempSkinFolder&) = delete;
    TempSkinFolder& operator=(const TempSkinFolder&) = delete;

    // Writes the text as UTF-8 to a file of that (relative) name, making its folders; returns its path.
    std::u16string Write(const std::string& name, const std::u16string& text) const;
    std::u16string Path() const { return path_.u16string(); }

private:
    std::filesystem::path path_;
};

// Writes each problem as one line: "<problem> <element>[.<attribute>] '<value>'", and counts the rest.
class RecordingReporter final : public ISkinReadReporter {
public:
    void DocumentOpened(const std::u16string& path, TXMLDocument& document) override;
    void DocumentFailed(const std::u16string& path, const TXMLParseError& error) override;
    void Problem(const TSkinReadEvent& event) override;
    void ObjectRead(const TObject& object, TXMLNode& element) override;

    std::vector<std::u16string> opened;
    std::vector<std::u16string> failed;
    std::vector<std::string> problems;
    // The known names of the last unknown name reported.
    std::vector<std::u16string> known;
    std::vector<std::pair<const TObject*, std::u16string>> objects;
};

// Gives no image and records each request as "<loader> <path>" (loader bmp, codec or graphic).
class RecordingImageSource final : public ISkinImageSource {
public:
    std::unique_ptr<TGraphic> LoadImage(const std::u16string& path, TSkinImageLoader loader) override;
    std::vector<std::u16string> requests;
};

// An engine pointed at a temporary folder (empty at first), with a recording reporter.
class SkinReaderTest : public ::testing::Test {
protected:
    SkinReaderTest();
    ~SkinReaderTest() override;

    // Writes the skin file of that name, holding `<Skin>` + content + `</Skin>`, and adds it to the engine; true
    // when it loaded.
    bool LoadSkin(const std::u16string& content, const std::string& name = "Controls");
    // The loaded item of that name; fails the test when there is none.
    TSkinItem& Item(const std::u16string& name);

    TempSkinFolder folder;
    TLxSkinEngine engine;
    RecordingReporter reporter;
};

}  // namespace lx::skintest
