// The engine as far as reading skins uses it: loading files, the item index, reloading when the skin folder
// changes; the shared image list; finding and opening skin folders.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "SkinReaderTestSupport.h"
#include "foundation/Text.h"
#include "foundation/WidePaths.h"
#include "skin/SkinFolders.h"
#include "skin/SkinImageList.h"
#include "skin/SkinItem.h"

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
