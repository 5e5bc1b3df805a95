/*
 * Feeds damaged, oversized and cut-off image data to the loaders and checks how each reports
 * failure. The file loaders LoadImageBitmap and LoadImageGraphic must answer null, while
 * TGPGraphic::LoadFromStream and LoadBitmapFile must throw. Fixture bytes reach the former through
 * a temporary file and the stream loader straight from memory.
 */
#include <gtest/gtest.h>

#include "ImagingTestSupport.h"
#include "foundation/Text.h"
#include "imaging/win/GdiPlusError.h"
#include "imaging/win/ImageLoading.h"
#include "rtl/MemoryStream.h"
#include "ui/GraphicErrors.h"

namespace lx {
namespace {

struct TBadFile {
    const char16_t* resource;
    // Written without a dot; it names the format the temporary file claims to be.
    const char* extension;
};

// Damaged headers, broken data, cut files and sizes beyond the limits, of every format.
constexpr TBadFile kBadFiles[] = {
    {u"CORRUPT_PNG", "png"},   {u"CORRUPT_JPG", "jpg"},   {u"CORRUPT_GIF", "gif"},   {u"CORRUPT_TIF", "tif"},
    {u"CORRUPT_BMP", "bmp"},   {u"TRUNCATED_PNG", "png"}, {u"TRUNCATED_JPG", "jpg"}, {u"TRUNCATED_GIF", "gif"},
    {u"TRUNCATED_TIF", "tif"}, {u"TRUNCATED_BMP", "bmp"}, {u"HUGE_PNG", "png"},      {u"HUGE_JPG", "jpg"},
    {u"HUGE_GIF", "gif"},      {u"HUGE_TIF", "tif"},      {u"HUGE_BMP", "bmp"},
};

TEST(CorruptImagesTest, BadFilesOfEveryFormatGiveNoImage) {
    for (const TBadFile& bad : kBadFiles) {
        const std::string name = Utf16ToUtf8(bad.resource);
        const std::vector<std::uint8_t> bytes = Fixture(bad.resource);
        const TTempImageFile file(bytes, bad.extension);
        EXPECT_EQ(LoadImageBitmap(file.Name()), nullptr) << name;
        EXPECT_EQ(LoadImageGraphic(file.Name()), nullptr) << name;
        // The graphic classes raise their error and stay empty.
        TGPGraphic graphic;
        TCustomMemoryStream stream(bytes.data(), bytes.size());
        // Any exception type passes here, since the kinds of damage differ. The graphic is new in
        // each round, so the emptiness check below sees only what this failed load left behind.
        EXPECT_ANY_THROW(graphic.LoadFromStream(stream)) << name;
        EXPECT_TRUE(graphic.Empty()) << name;
    }
}

TEST(CorruptImagesTest, OversizedFilesAreRefusedBeforeDecoding) {
    TGPGraphic graphic;
    const std::vector<std::uint8_t> huge = Fixture(u"HUGE_PNG");
    TCustomMemoryStream stream(huge.data(), huge.size());
    try {
        graphic.LoadFromStream(stream);
        ADD_FAILURE() << "no exception";
    } catch (const EInvalidGraphic& e) {
        // The message must carry the declared size. 100000 x 100000 is 10^10 pixels, a product
        // that no longer fits in 32 bits.
        EXPECT_EQ(e.Message(), u"Image is too large: 100000 x 100000 pixels");
    }
    const TTempImageFile file(Fixture(u"HUGE_BMP"), "bmp");
    // The same fixture gives null from LoadImageBitmap in the test above; LoadBitmapFile lets the
    // error through.
    EXPECT_THROW(LoadBitmapFile(file.Name()), EInvalidGraphic);
}

TEST(CorruptImagesTest, EveryCutOfTheGoodFilesLoadsOrGivesNoImage) {
    const std::pair<const char16_t*, const char*> files[] = {{u"ALPHA_PNG", "png"},
                                                             {u"OPAQUE_JPG", "jpg"},
                                                             {u"ANIMATED_GIF", "gif"},
                                                             {u"PAGE_TIF", "tif"},
                                                             {u"OPAQUE_BMP", "bmp"}};
    for (const auto& [resource, extension] : files) {
        const std::vector<std::uint8_t> whole = Fixture(resource);
        // The temporary file object lives until the end of the full expression, so it outlasts the
        // load.
        const std::unique_ptr<TGraphic> reference = LoadImageBitmap(TTempImageFile(whole, extension).Name());
        // A fatal check, because the loop below dereferences the reference for its size.
        ASSERT_NE(reference, nullptr) << Utf16ToUtf8(resource);
        // Starts with an empty file and never reaches the whole one: 10 bytes would give cuts at
        // 0, 3, 6 and 9.
        for (std::size_t size = 0; size < whole.size(); size += 3) {
            const std::vector<std::uint8_t> part(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
            const std::unique_ptr<TGraphic> loaded = LoadImageBitmap(TTempImageFile(part, extension).Name());
            // Some codecs show what they could read of a cut file; it keeps the declared size.
            if (loaded) {
                EXPECT_EQ(loaded->Width(), reference->Width()) << Utf16ToUtf8(resource) << " cut at " << size;
                EXPECT_EQ(loaded->Height(), reference->Height()) << Utf16ToUtf8(resource) << " cut at " << size;
            }
        }
    }
}

}  // namespace
}  // namespace lx
