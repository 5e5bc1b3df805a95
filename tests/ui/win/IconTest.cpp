/*
 * Builds a half-transparent 16 x 16 icon from GDI bitmaps and uses it to check how TIcon saves,
 * loads, draws, copies and refuses files. The first test sends the icon through a memory stream,
 * draws the loaded one on blue and compares a second save with the first byte by byte. The second
 * takes a saved file as its pattern and spoils one byte or cuts the end for each case, expecting
 * an exception and an empty icon.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "PixelTestSupport.h"
#include "rtl/MemoryStream.h"
#include "ui/GraphicErrors.h"
#include "ui/win/Icon.h"

namespace lx {
namespace {

// A 16 x 16 icon, red with a transparent left half (mask bits set over black colour bits).
TIconHandle MakeRedIcon() {
    auto color = MakeTestBitmap(16, 16, clRed);
    color->Canvas().Brush().SetColor(clBlack);
    color->Canvas().FillRect(Rect(0, 0, 8, 16));
    TGdiObject<HBITMAP> colorBits(color->ReleaseHandle());
    // A monochrome row of 16 pixels takes 2 bytes, so 16 rows need 32; the bytes left at 0 keep
    // the right half opaque.
    std::vector<std::uint8_t> maskRows(2 * 16, 0);
    for (int y = 0; y < 16; ++y) maskRows[y * 2] = 0xFF;  // mask bit set: the left 8 pixels show what is below
    TGdiObject<HBITMAP> mask(::CreateBitmap(16, 16, 1, 1, maskRows.data()));
    // CreateIconIndirect copies both bitmaps, so the icon does not depend on the two local handles
    // after the return.
    ICONINFO info{TRUE, 0, 0, mask.Get(), colorBits.Get()};
    return TIconHandle(::CreateIconIndirect(&info));
}

TEST(Icon, SavesLoadsAndDrawsThroughItsMask) {
    TIcon icon;
    icon.SetHandle(MakeRedIcon().Release());
    EXPECT_EQ(icon.Width(), 16);
    EXPECT_EQ(icon.Height(), 16);
    EXPECT_TRUE(icon.Transparent());
    EXPECT_THROW(icon.SetWidth(32), EInvalidGraphicOperation);

    TMemoryStream file;
    icon.SaveToStream(file);
    file.SetPosition(0);
    TIcon loaded;
    loaded.SetSize(16, 16);
    loaded.LoadFromStream(file);
    EXPECT_EQ(loaded.Width(), 16);

    auto target = MakeTestBitmap(20, 20, clBlue);
    target->Canvas().Draw(2, 2, loaded);
    EXPECT_EQ(PixelAt(*target, 3, 3), clBlue);    // masked half
    EXPECT_EQ(PixelAt(*target, 14, 14), clRed);   // opaque half
    EXPECT_EQ(PixelAt(*target, 18, 18), clBlue);  // outside

    // A loaded icon writes back the file it came from.
    TMemoryStream again;
    loaded.SaveToStream(again);
    ASSERT_EQ(again.Size(), file.Size());
    EXPECT_EQ(std::memcmp(again.Memory(), file.Memory(), static_cast<std::size_t>(file.Size())), 0);

    TIcon copy;
    copy.Assign(&loaded);
    EXPECT_NE(copy.Handle(), loaded.Handle());
    EXPECT_EQ(copy.Width(), 16);
}

TEST(Icon, DamagedFilesAreRefused) {
    TIcon icon;
    icon.SetHandle(MakeRedIcon().Release());
    TMemoryStream file;
    icon.SaveToStream(file);
    std::vector<std::uint8_t> good(file.Memory(), file.Memory() + file.Size());
    struct Case {
        const char* what;
        std::size_t at;
        std::uint8_t value;
        std::size_t keep;
    };
    // Offsets follow the icon file layout: a 6-byte header, a 16-byte directory entry with the
    // byte count at 14 and the image offset at 18, then the bitmap header at 22, whose bit count
    // lies at 22 + 14 = 36.
    const Case cases[] = {
        {"type", 2, 2, good.size()},           {"no images", 4, 0, good.size()},     {"offset", 18, 0xF0, good.size()},
        {"byte count", 14, 0xFF, good.size()}, {"header size", 22, 41, good.size()}, {"bit count", 36, 3, good.size()},
        {"truncated", 0, 0, good.size() - 1},  {"directory only", 0, 0, 22},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(c.keep));
        // Offset 0 stands for "change nothing": the last two cases only shorten the file.
        if (c.at) bytes[c.at] = c.value;
        TCustomMemoryStream stream(bytes.data(), bytes.size());
        TIcon loaded;
        EXPECT_THROW(loaded.LoadFromStream(stream), EInvalidGraphic) << c.what;
        EXPECT_TRUE(loaded.Empty()) << c.what;
    }
}

}  // namespace
}  // namespace lx
