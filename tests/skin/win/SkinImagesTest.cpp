// Skin images on Windows: references resolve to the engine's shared bitmaps, loaded once per name through the
// loader the name and type choose; a name that gives no image is tried again at the next draw.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "imaging/win/GPGraphics.h"
#include "imaging/win/GdiPlusStartup.h"
#include "skin/LxSkinEngine.h"
#include "skin/SkinFile.h"
#include "skin/win/SkinImageFiles.h"
#include "skin/win/SkinImages.h"
#include "tests/inspector/Inspect.h"

namespace lx {
namespace {

// Reads through the Win32 image files and counts the reads.
class CountingImageFiles final : public ISkinImageSource {
public:
    explicit CountingImageFiles(int& loads) : loads_(loads) {}
    std::unique_ptr<TGraphic> LoadImage(const std::u16string& path, TSkinImageLoader loader) override {
        ++loads_;
        return files_.LoadImage(path, loader);
    }

private:
    int& loads_;
    TSkinImageFiles files_;
};

class SkinImagesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitGdiPlus(); }
    static void TearDownTestSuite() { FinalizeGdiPlus(); }

    SkinImagesTest() {
        engine.Reader().SetImageSource(std::make_unique<CountingImageFiles>(loads));
        engine.SetSkinFolder(inspect::FromHostPath(LX_IMAGE_FIXTURES));
    }

    // A reference of the skin file, as a part or an item holds one.
    TSkinImageRef& Ref(const std::u16string& name, const std::u16string& type = u"") {
        refs.push_back(std::make_unique<TSkinImageRef>(&engine, &file));
        refs.back()->SetName(name);
        refs.back()->SetImageType(type);
        return *refs.back();
    }

    int loads = 0;
    TLxSkinEngine engine;
    TSkinFile file{&engine};
    std::vector<std::unique_ptr<TSkinImageRef>> refs;
};

TEST_F(SkinImagesTest, TwoReferencesToOneNameLoadItOnce) {
    TSkinImageRef& first = Ref(u"alpha.png");
    TSkinImageRef& second = Ref(u"alpha.png");
    TBitmap* bitmap = GetBitmap(first);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->PixelFormat(), pf32bit);
    EXPECT_EQ(GetBitmap(second), bitmap);
    EXPECT_EQ(GetBitmap(Ref(u"ALPHA.PNG")), bitmap);
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(first.Shared());
    EXPECT_TRUE(second.Shared());
    EXPECT_EQ(engine.Images().Count(), 1);

    // Another spelling of the same file is another name: it is loaded on its own.
    TBitmap* other = GetBitmap(Ref(u".\\alpha.png"));
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, bitmap);
    EXPECT_EQ(loads, 2);
}

TEST_F(SkinImagesTest, TheNameAndTypeChooseTheLoader) {
    TBitmap* bmp = GetBitmap(Ref(u"opaque.bmp"));
    ASSERT_NE(bmp, nullptr);
    EXPECT_EQ(bmp->PixelFormat(), pf24bit);
    // A PNG named as a bitmap cannot be read by the bitmap loader; its Type says what it is.
    EXPECT_EQ(GetBitmap(Ref(u"alpha.png", u"bmp")), nullptr);
    EXPECT_EQ(GetBitmap(Ref(u"corrupt.png")), nullptr);
    EXPECT_EQ(GetBitmap(Ref(u"huge.png")), nullptr);
    EXPECT_EQ(GetBitmap(Ref(u"")), nullptr);
    EXPECT_EQ(engine.Images().Count(), 1);
}

TEST_F(SkinImagesTest, AMissingImageIsTriedAgainAtTheNextDraw) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("lx-skin-images-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::filesystem::create_directories(folder);
    TSkinImageRef& late = Ref(u"late");
    late.SetImageType(u"png");
    late.SetBaseFolder(folder.u16string());
    EXPECT_EQ(GetBitmap(late), nullptr);
    EXPECT_EQ(GetBitmap(late), nullptr);
    EXPECT_EQ(loads, 2);
    EXPECT_FALSE(late.Shared());

    std::filesystem::copy_file(std::filesystem::path(inspect::FromHostPath(LX_IMAGE_FIXTURES "/alpha.png")),
                               folder / "late");
    TBitmap* bitmap = GetBitmap(late);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->Width(), 4);
    EXPECT_TRUE(late.Shared());
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

TEST_F(SkinImagesTest, ImagesThatAreNoBitmapsAreSharedAsBitmaps) {
    // An animated image stands in with its first frame, read once.
    TBitmap* animated = GetBitmap(Ref(u"animated.gif"));
    ASSERT_NE(animated, nullptr);
    EXPECT_EQ(animated->Width(), 4);
    EXPECT_EQ(GetBitmap(Ref(u"animated.gif")), animated);
    EXPECT_EQ(loads, 1);

    // A shared entry that holds no bitmap is replaced by the image read from the file.
    engine.AddSharedImage(u"opaque.bmp", std::make_unique<TGPGraphic>());
    TBitmap* replaced = GetBitmap(Ref(u"opaque.bmp"));
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(replaced->Width(), 5);
    EXPECT_EQ(loads, 2);
}

}  // namespace
}  // namespace lx
