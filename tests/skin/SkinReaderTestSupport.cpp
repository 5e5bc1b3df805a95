/*
 * Gives the skin reader tests real files to read and turns what the reader reports into plain
 * lists a test can compare. The fixture hooks its reporter into the engine's reader and points the
 * engine at the temporary folder; LoadSkin then writes a document there and has the engine load
 * it. Results of several loads in one test pile up in the same lists.
 */
#include "SkinReaderTestSupport.h"

#include <atomic>
#include <chrono>
#include <fstream>

#include "foundation/Text.h"
#include "skin/SkinItem.h"

namespace lx::skintest {

namespace {
// Two folders made on the same clock tick still get different paths, as each takes its own number
// from here.
std::atomic<int> folderCounter{0};

std::string Narrow(std::u16string_view text) {
    return Utf16ToUtf8(text);
}
}  // namespace

TempSkinFolder::TempSkinFolder() {
    const auto stamp = std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
    path_ = std::filesystem::temp_directory_path() / ("lx-skin-" + stamp + "-" + std::to_string(++folderCounter));
    std::filesystem::create_directories(path_);
}

TempSkinFolder::~TempSkinFolder() {
    // With an error code, remove_all reports a failed removal here instead of throwing out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::u16string TempSkinFolder::Write(const std::string& name, const std::u16string& text) const {
    const std::filesystem::path file = path_ / name;
    std::filesystem::create_directories(file.parent_path());
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // path is returned.
    std::ofstream(file, std::ios::binary) << Utf16ToUtf8(text);
    return file.u16string();
}

void RecordingReporter::DocumentOpened(const std::u16string& path, TXMLDocument&) {
    opened.push_back(path);
}

void RecordingReporter::DocumentFailed(const std::u16string& path, const TXMLParseError&) {
    failed.push_back(path);
}

void RecordingReporter::Problem(const TSkinReadEvent& event) {
    // The event's enum value is the index, so the names must keep the enum's order and a new value
    // needs an entry.
    static constexpr const char* kNames[] = {"unknown-element", "unknown-attribute", "ignored",
                                             "bad-value",       "bad-color",         "duplicate-item"};
    // Appended piece by piece: GCC 12 at -O3 reports false overlaps for a literal added in front of a string.
    std::string line = kNames[static_cast<int>(event.Problem)];
    line.append(" ").append(Narrow(event.Element.NodeName()));
    if (!event.Attribute.empty()) line.append(".").append(Narrow(event.Attribute));
    line.append(" '").append(Narrow(event.Value)).append("'");
    problems.push_back(line);
    if (!event.Known.empty()) known.assign(event.Known.begin(), event.Known.end());
}

void RecordingReporter::ObjectRead(const TObject& object, TXMLNode& element) {
    objects.emplace_back(&object, element.NodeName());
}

std::unique_ptr<TGraphic> RecordingImageSource::LoadImage(const std::u16string& path, TSkinImageLoader loader) {
    static constexpr const char16_t* kLoaders[] = {u"bmp", u"codec", u"graphic"};
    requests.push_back(std::u16string(kLoaders[static_cast<int>(loader)]) + u" " + path);
    return nullptr;
}

SkinReaderTest::SkinReaderTest() {
    engine.Reader().SetReporter(&reporter);
    engine.SetSkinFolder(folder.Path());
}

SkinReaderTest::~SkinReaderTest() {
    // The reporter is declared after the engine and so destroyed before it; unhooking it here
    // keeps the reader from holding a dangling pointer.
    engine.Reader().SetReporter(nullptr);
}

bool SkinReaderTest::LoadSkin(const std::u16string& content, const std::string& name) {
    folder.Write(name + ".xml", u"<Skin>" + content + u"</Skin>");
    return engine.AddSkinFile(Utf8ToUtf16(name));
}

TSkinItem& SkinReaderTest::Item(const std::u16string& name) {
    TSkinItem* item = engine.FindItem(name);
    if (!item) {
        ADD_FAILURE() << "no item " << Narrow(name);
        // ADD_FAILURE does not stop the test, so the caller still needs a valid reference; the
        // static item outlives the call and is shared by later misses.
        static TSkinItem none(nullptr, u"", nullptr);
        return none;
    }
    return *item;
}

}  // namespace lx::skintest
