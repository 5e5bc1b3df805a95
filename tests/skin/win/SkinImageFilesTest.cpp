// The Win32 image source of skins: each loader gives its kind of image, and any file it cannot read gives none.

#include <gtest/gtest.h>

#include <string>

#include "imaging/win/GPGraphics.h"
#include "imaging/win/GdiPlusStartup.h"
#include "skin/win/SkinImageFiles.h"
#include "tests/inspector/Inspect.h"
#include "ui/win/Bitmap.h"

namespace lx {
namespace {

// The macro must be a string literal, since it is joined to "/" at compile time; the host path
// then becomes the UTF-16 path that LoadImage takes.
std::u16string Fixture(const char* name) {
    return inspect::FromHostPath(std::string(LX_IMAGE_FIXTURES "/") + name);
}

class SkinImageFilesTest : public ::testing::Test {
protected:
    // GDI+ runs from before the first test until after the last. The images are locals of the
    // tests, so they are gone before it is shut down.
    static void SetUpTestSuite() { InitGdiPlus(); }
    static void TearDownTestSuite() { FinalizeGdiPlus(); }
    TSkinImageFiles files;
};

TEST_F(SkinImageFilesTest, EachLoaderGivesItsKindOfImage) {
    auto bmp = files.LoadImage(Fixture("opaque.bmp"), TSkinImageLoader::ilBmp);
    // LoadImage returns an owning pointer to the base graphic, so the cast checks the real class.
    // The plain pointer is valid while bmp lives.
    auto* bitmap = dynamic_cast<TBitmap*>(bmp.get());
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->PixelFormat(), pf24bit);
    EXPECT_EQ(bitmap->Width(), 5);

    auto png = files.LoadImage(Fixture("alpha.png"), TSkinImageLoader::ilCodec);
    bitmap = dynamic_cast<TBitmap*>(png.get());
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->PixelFormat(), pf32bit);
    EXPECT_EQ(bitmap->Height(), 3);

    auto graphic = files.LoadImage(Fixture("alpha.png"), TSkinImageLoader::ilGraphic);
    ASSERT_NE(dynamic_cast<TGPGraphic*>(graphic.get()), nullptr);
    EXPECT_EQ(graphic->Width(), 4);
}

TEST_F(SkinImageFilesTest, AFileALoaderCannotReadGivesNoImage) {
    struct Case {
        const char* file;
        TSkinImageLoader loader;
    };
    // "alpha.png" with ilBmp is a file the other two loaders read, so that refusal comes from the
    // choice of loader. The missing names and damaged files are tried per loader, and each case
    // must end in a null pointer, not an exception.
    const Case cases[] = {
        {"missing.bmp", TSkinImageLoader::ilBmp},     {"missing.png", TSkinImageLoader::ilCodec},
        {"missing.png", TSkinImageLoader::ilGraphic}, {"alpha.png", TSkinImageLoader::ilBmp},
        {"corrupt.bmp", TSkinImageLoader::ilBmp},     {"truncated.bmp", TSkinImageLoader::ilBmp},
        {"huge.bmp", TSkinImageLoader::ilBmp},        {"corrupt.png", TSkinImageLoader::ilCodec},
        {"huge.png", TSkinImageLoader::ilCodec},      {"corrupt.png", TSkinImageLoader::ilGraphic},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(files.LoadImage(Fixture(c.file), c.loader), nullptr) << c.file << " loader " << int(c.loader);
    }
}

}  // namespace
}  // namespace lx
