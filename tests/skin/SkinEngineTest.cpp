// The engine: loading files, the item index with its cache, loading a file per item name, reloading when the skin
// folder changes with its notifications, and the names that bind a control to a part; the shared image list;
// finding and opening skin folders.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "SkinReaderTestSupport.h"
#include "foundation/Text.h"
#include "foundation/WidePaths.h"
#include "skin/SkinFolders.h"
#include "skin/SkinImageList.h"
#include "skin/SkinItem.h"
#include "skin/SkinItemPart.h"
#include "skin/SkinPartName.h"

namespace lx {
namespace {

using skintest::SkinReaderTest;
using skintest::TempSkinFolder;

TEST_F(SkinReaderTest, ANewSkinFolderReloadsControlsAndTheSameFolderChangesNothing) {
    TempSkinFolder other;
    folder.Write("Controls.xml", u"<Skin><Item name='Default'/><Item name='SkinForm'/></Skin>");
    other.Write("Controls.xml", u"<Skin><Item name='ScrollBar'/></Skin>");
    engine.SetSkinFolder(other.Path());
    ASSERT_EQ(engine.FileCount(), 1);
    EXPECT_NE(engine.FindItem(u"scrollbar"), nullptr);

    engine.SetSkinFolder(folder.Path());
    ASSERT_EQ(engine.FileCount(), 1);
    TSkinFile* loaded = engine.Files(0);
    EXPECT_EQ(engine.FindItem(u"ScrollBar"), nullptr);
    EXPECT_EQ(engine.FindItem(u""), engine.FindItem(u"Default"));
    ASSERT_NE(engine.FindItem(u"SkinForm"), nullptr);
    EXPECT_EQ(engine.Items().Count(), 2);

    engine.SetSkinFolder(folder.Path());
    EXPECT_EQ(engine.Files(0), loaded);
    EXPECT_EQ(reporter.opened.size(), 2u);

    // Loading a file again adds a second copy that contributes no item.
    EXPECT_TRUE(engine.AddSkinFile(u"Controls"));
    EXPECT_EQ(engine.FileCount(), 2);
    EXPECT_EQ(engine.Items().Count(), 2);

    // A reload frees the old items only after the new ones are in the index.
    engine.Reload();
    EXPECT_EQ(engine.FileCount(), 1);
    EXPECT_NE(engine.Files(0), nullptr);
    EXPECT_EQ(engine.Items().Count(), 2);
}

TEST_F(SkinReaderTest, FindItemRemembersTheLastNameFoundUntilTheSkinReloads) {
    ASSERT_TRUE(LoadSkin(u"<Item name='Default'/><Item name='SkinForm'/>"));
    TSkinItem* fallback = engine.FindItem(u"");
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->Name(), u"Default");
    // The empty name is what is remembered, so the next empty lookup needs no search.
    EXPECT_EQ(engine.CacheName(), u"");
    EXPECT_EQ(engine.CacheItem(), fallback);
    EXPECT_EQ(engine.FindItem(u""), fallback);

    TSkinItem* form = engine.FindItem(u"skinform");
    EXPECT_EQ(engine.CacheName(), u"skinform");
    EXPECT_EQ(engine.FindItem(u"Missing"), nullptr);
    EXPECT_EQ(engine.CacheItem(), form);

    // A reload drops the cache, and the name is looked up among the new items.
    engine.Reload();
    EXPECT_EQ(engine.CacheItem(), nullptr);
    TSkinItem* reloaded = engine.FindItem(u"skinform");
    ASSERT_NE(reloaded, nullptr);
    EXPECT_NE(reloaded, form);
    EXPECT_EQ(engine.CacheItem(), reloaded);
}

TEST_F(SkinReaderTest, GetItemLoadsTheFileOfTheNameAndTriesAgainWhileItIsMissing) {
    ASSERT_TRUE(LoadSkin(u"<Item name='SkinForm'><Part id='3'/></Item>"));
    EXPECT_EQ(engine.GetItem(u""), nullptr);
    EXPECT_EQ(engine.GetItem(u"frmMain"), nullptr);
    EXPECT_EQ(engine.GetItem(u"frmMain"), nullptr);
    EXPECT_EQ(engine.FileCount(), 1);

    // No answer is remembered for a missing file: once it exists, the next call loads it.
    folder.Write("frmMain.xml", u"<Skin><Item InheritFrom='SkinForm'/><Item name='Extra'/></Skin>");
    TSkinItem* form = engine.GetItem(u"frmMain");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Name(), u"frmMain");
    EXPECT_NE(engine.FindItem(u"Extra"), nullptr);
    EXPECT_EQ(engine.FileCount(), 2);
    EXPECT_EQ(engine.GetPart(u"SkinForm", 3), engine.GetItem(u"SkinForm")->PartById(3));
    EXPECT_EQ(engine.GetPart(u"SkinForm", 4), nullptr);
    EXPECT_EQ(engine.GetPart(u"Missing", 3), nullptr);

    // A file that loaded but holds no item of its own name is not read again at every call.
    folder.Write("Odd.xml", u"<Skin><Item name='Other'/></Skin>");
    EXPECT_EQ(engine.GetItem(u"Odd"), nullptr);
    EXPECT_EQ(engine.GetItem(u"Odd"), nullptr);
    EXPECT_EQ(engine.FileCount(), 3);
}

TEST_F(SkinReaderTest, AFaultyFileLeavesNoItemAndTheFirstItemOfANameWins) {
    // The colour that does not parse comes after an item that was read already.
    folder.Write("Broken.xml",
                 u"<Skin><Item name='Early'/><Item name='Broken'><Part id='0' TransparentColor='greenish'/>"
                 u"</Item></Skin>");
    EXPECT_EQ(engine.GetItem(u"Broken"), nullptr);
    EXPECT_FALSE(engine.AddSkinFile(u"Broken"));
    EXPECT_EQ(engine.FindItem(u"Early"), nullptr);
    EXPECT_EQ(engine.Items().Count(), 0);
    EXPECT_EQ(engine.FileCount(), 0);

    // Loaded on demand first, the extra file's Shared is the indexed one...
    ASSERT_TRUE(LoadSkin(u"<Item name='Default'/>"));
    folder.Write("Extra.xml", u"<Skin><Item name='Extra'/><Item name='Shared'/></Skin>");
    ASSERT_NE(engine.GetItem(u"Extra"), nullptr);
    EXPECT_EQ(engine.FindItem(u"Shared")->File(), engine.FindItem(u"Extra")->File());
    // ...until Controls defines it too: a reload reads Controls first, and the file read on demand afterwards
    // adds only what Controls lacks.
    folder.Write("Controls.xml", u"<Skin><Item name='Default'/><Item name='Shared'/></Skin>");
    engine.Reload();
    ASSERT_NE(engine.GetItem(u"Extra"), nullptr);
    EXPECT_EQ(engine.FindItem(u"Shared")->File(), engine.FindItem(u"Default")->File());
    EXPECT_EQ(engine.Items().Count(), 3);
}

// Records what it is told, as "<name>:<kind>", into a log shared with the other listeners.
class RecordingListener : public TObject {
public:
    RecordingListener(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    void SkinChanged(TObject*, int kind) {
        log_.push_back(name_ + ":" + std::to_string(kind));
        if (onCall) onCall(kind);
    }
    TSkinChangeEvent Event() { return TSkinChangeEvent::Of<&RecordingListener::SkinChanged>(this); }
    // Runs after recording.
    std::function<void(int kind)> onCall;

private:
    std::vector<std::string>& log_;
    std::string name_;
};

// OnAfterLoad and OnSkinChange, recorded into the same log.
class RecordingHandlers : public TObject {
public:
    explicit RecordingHandlers(std::vector<std::string>& log) : log_(log) {}
    void AfterLoad(TObject*) { log_.push_back("after-load"); }
    void SkinChange(TObject*) { log_.push_back("skin-change"); }

private:
    std::vector<std::string>& log_;
};

TEST_F(SkinReaderTest, AReloadTellsEveryListenerOnceWhileTheOldItemsStillExist) {
    TempSkinFolder other;
    folder.Write("Controls.xml", u"<Skin><Item name='SkinForm'/></Skin>");
    other.Write("Controls.xml", u"<Skin><Item name='SkinForm'/></Skin>");
    engine.Reload();
    std::vector<std::string> log;
    RecordingHandlers handlers(log);
    engine.OnAfterLoad = TNotifyEvent::Of<&RecordingHandlers::AfterLoad>(&handlers);
    engine.OnSkinChange = TNotifyEvent::Of<&RecordingHandlers::SkinChange>(&handlers);
    RecordingListener form(log, "form"), idle(log, "idle");
    EXPECT_TRUE(engine.AddListener(form.Event()));
    EXPECT_TRUE(engine.AddListener(idle.Event()));
    EXPECT_TRUE(engine.AddListener(form.Event()));
    EXPECT_EQ(engine.ListenerCount(), 2);

    // What a skinned form does: on a change it fetches the new item while the old one is still readable.
    TSkinItem* old = engine.FindItem(u"SkinForm");
    std::u16string oldName;
    TSkinItem* fetched = nullptr;
    form.onCall = [&](int kind) {
        if (kind != kSkinChanged) return;
        oldName = old->Name();
        fetched = engine.GetItem(u"SkinForm");
    };
    engine.SetSkinFolder(other.Path());
    EXPECT_EQ(log, (std::vector<std::string>{"after-load", "skin-change", "form:0", "idle:0", "form:1", "idle:1"}));
    EXPECT_EQ(oldName, u"SkinForm");
    EXPECT_NE(fetched, old);
    EXPECT_EQ(fetched, engine.FindItem(u"SkinForm"));

    // The same folder again: no reload, nobody told.
    log.clear();
    engine.SetSkinFolder(other.Path());
    EXPECT_TRUE(log.empty());

    // Removed once, a listener added twice is gone; a listener may remove another one while it is told.
    EXPECT_TRUE(engine.RemoveListener(form.Event()));
    EXPECT_FALSE(engine.RemoveListener(form.Event()));
    RecordingListener first(log, "first");
    first.onCall = [&](int) { engine.RemoveListener(idle.Event()); };
    engine.RemoveListener(idle.Event());
    engine.AddListener(first.Event());
    engine.AddListener(idle.Event());
    engine.Reload();
    EXPECT_EQ(log, (std::vector<std::string>{"after-load", "skin-change", "first:0", "first:1"}));
    engine.OnAfterLoad = {};
    engine.OnSkinChange = {};
}

TEST_F(SkinReaderTest, AListenerThatFailsStillLetsTheOldSkinGoAndTheErrorReachesTheCaller) {
    TempSkinFolder other;
    folder.Write("Controls.xml", u"<Skin><Item name='SkinForm'/></Skin>");
    other.Write("Controls.xml", u"<Skin><Item name='ScrollBar'/></Skin>");
    engine.Reload();
    std::vector<std::string> log;
    RecordingListener failing(log, "failing");
    failing.onCall = [](int) { throw std::runtime_error("listener failed"); };
    engine.AddListener(failing.Event());
    EXPECT_THROW(engine.SetSkinFolder(other.Path()), std::runtime_error);
    EXPECT_EQ(log, (std::vector<std::string>{"failing:0"}));
    EXPECT_EQ(engine.FileCount(), 1);
    EXPECT_EQ(engine.FindItem(u"SkinForm"), nullptr);
    EXPECT_NE(engine.FindItem(u"ScrollBar"), nullptr);
    engine.RemoveListener(failing.Event());
}

TEST(SkinPartName, NamesAndNumbersOfBindings) {
    const struct {
        std::u16string text;
        std::u16string name;
        int id;
        std::u16string formatted;  // the name written back from name and number
    } cases[] = {
        {u"SkinForm(6)", u"SkinForm", 6, u"SkinForm(6)"},
        {u"SkinForm", u"SkinForm", 0, u"SkinForm"},
        {u"SkinForm(0)", u"SkinForm", 0, u"SkinForm"},
        {u"ScrollBar(2)", u"ScrollBar", 2, u"ScrollBar(2)"},
        {u"(3)", u"", 0, u""},
        {u"", u"", 0, u""},
        {u"Button(2,1)", u"Button", 2, u"Button(2)"},
        {u"Button(x)", u"Button", 0, u"Button"},
        {u"Button(", u"Button", 0, u"Button"},
        {u"Button(-4)", u"Button", -4, u"Button(-4)"},
        {u"Button(99999999999)", u"Button", 0, u"Button"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.text));
        const TSkinPartName parsed = ParseSkinPartName(c.text);
        EXPECT_EQ(parsed.SkinName, c.name);
        EXPECT_EQ(parsed.PartId, c.id);
        EXPECT_EQ(FormatSkinPartName(parsed.SkinName, parsed.PartId), c.formatted);
    }
}

// A graphic that counts the instances alive.
class CountedGraphic : public TGraphic {
public:
    explicit CountedGraphic(int& alive) : alive_(alive) { ++alive_; }
    ~CountedGraphic() override { --alive_; }
    bool Empty() const override { return false; }
    int Width() const override { return 1; }
    int Height() const override { return 1; }
    void SetWidth(int) override {}
    void SetHeight(int) override {}
    void LoadFromStream(TStream&) override {}
    void SaveToStream(TStream&) const override {}

protected:
    void Draw(TCanvas&, const TRect&) override {}

private:
    int& alive_;
};

TEST(SkinShareImageList, FindsNamesWithoutCaseKeepsTheFirstAndOwnsItsImages) {
    int alive = 0;
    {
        TSkinShareImageList images;
        TSkinImage* frame = images.Add(u"Frame.png", std::make_unique<CountedGraphic>(alive));
        images.Add(u"button.bmp", std::make_unique<CountedGraphic>(alive));
        EXPECT_EQ(images.Find(u"FRAME.PNG"), frame);
        EXPECT_EQ(images.Find(u"frame"), nullptr);
        EXPECT_EQ(images.Add(u"frame.png", std::make_unique<CountedGraphic>(alive)), frame);
        EXPECT_EQ(alive, 2);
        EXPECT_EQ(images.Count(), 2);
        EXPECT_EQ(images.Items(0)->Name(), u"button.bmp");

        images.Remove(u"Button.BMP");
        images.Remove(u"absent");
        EXPECT_EQ(alive, 1);

        TSkinShareImageList old;
        old.TakeOver(images);
        EXPECT_EQ(images.Count(), 0);
        EXPECT_EQ(old.Find(u"Frame.png"), frame);
        images.Add(u"new.png", std::make_unique<CountedGraphic>(alive));
        old.FreeAll();
        EXPECT_EQ(alive, 1);
    }
    EXPECT_EQ(alive, 0);
}

// Skin folders beside the test program, as the reader looks for them beside the executable.
class SkinFoldersTest : public ::testing::Test {
protected:
    SkinFoldersTest() {
        rootName_ = "lx-skins-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
        root_ = std::filesystem::path(SkinNativePath(SkinExeFolder())) / rootName_;
        std::filesystem::create_directories(root_ / "Blue");
        std::filesystem::create_directories(root_ / "Dark");
        std::ofstream(root_ / "notes.txt") << "not a skin";
        reader_.SetRootFolder(Utf8ToUtf16(rootName_));
    }
    ~SkinFoldersTest() override {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    std::string rootName_;
    std::filesystem::path root_;
    TLxFileSkinReader reader_{nullptr};
};

TEST_F(SkinFoldersTest, EnumSkinsListsTheFoldersUntilTheCallbackSaysStop) {
    std::vector<std::u16string> names;
    EXPECT_EQ(reader_.EnumSkins([&](const std::u16string& skin, const std::u16string& folderName) {
        EXPECT_EQ(skin, folderName);
        names.push_back(skin);
        return true;
    }),
              2);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::u16string>{u"Blue", u"Dark"}));
    EXPECT_EQ(reader_.EnumSkins([](const std::u16string&, const std::u16string&) { return false; }), 0);
}

TEST_F(SkinFoldersTest, OpenSkinSetsTheFolderAlsoWhenItDoesNotExist) {
    const std::u16string root = WideIncludeTrailingBackslash(SkinExeFolder()) + Utf8ToUtf16(rootName_) + u"\\";
    EXPECT_TRUE(reader_.OpenSkin(u"Dark"));
    EXPECT_EQ(reader_.SkinName(), u"Dark");
    EXPECT_EQ(reader_.SkinFolder(), root + u"Dark");
    EXPECT_FALSE(reader_.OpenSkin(u"Missing"));
    EXPECT_EQ(reader_.SkinFolder(), root + u"Missing");
    // A name holding a backslash is the folder itself.
    EXPECT_TRUE(reader_.OpenSkin(root + u"Blue"));
    EXPECT_EQ(reader_.SkinFolder(), root + u"Blue");
}

}  // namespace
}  // namespace lx
