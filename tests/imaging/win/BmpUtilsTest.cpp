#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "ImagingTestSupport.h"
#include "foundation/Text.h"
#include "imaging/win/BmpUtils.h"
#include "imaging/win/GPGraphics.h"
#include "rtl/Errors.h"
#include "rtl/MemoryStream.h"
#include "ui/win/GdiResources.h"

namespace lx {

void PrintTo(const TRect& r, std::ostream* os) {
    *os << "(" << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom << ")";
}

namespace {

// A bitmap from text rows: '#' opaque grey, '.' alpha 0 (colour red), 'f' opaque fuchsia.
std::unique_ptr<TBitmap> PictureBitmap(const std::vector<std::string>& rows, TPixelFormat format) {
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetPixelFormat(format);
    bitmap->SetSize(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    const int size = format == pf32bit ? 4 : 3;
    for (int y = 0; y < bitmap->Height(); ++y) {
        auto* row = static_cast<std::uint8_t*>(bitmap->ScanLine(y));
        for (int x = 0; x < bitmap->Width(); ++x) {
            std::uint8_t bgra[4] = {128, 128, 128, 255};
            if (rows[y][x] == '.') bgra[0] = 0, bgra[1] = 0, bgra[2] = 255, bgra[3] = 0;
            if (rows[y][x] == 'f') bgra[0] = 255, bgra[1] = 0, bgra[2] = 255;
            std::memcpy(row + x * size, bgra, size);
        }
    }
    return bitmap;
}

std::vector<TRect> RectsOf(const RGNDATA* data) {
    const auto* rects = reinterpret_cast<const TRect*>(data->Buffer);
    return std::vector<TRect>(rects, rects + data->rdh.nCount);
}

std::vector<TRect> RectsOf(HRGN region) {
    std::vector<std::uint8_t> block(GetRegionData(region, 0, nullptr));
    GetRegionData(region, static_cast<DWORD>(block.size()), reinterpret_cast<RGNDATA*>(block.data()));
    return RectsOf(reinterpret_cast<const RGNDATA*>(block.data()));
}

TEST(BmpUtilsTest, RegionsFromAlphaAndFromKeyColours) {
    const auto bitmap = PictureBitmap({"#ff#", "#..#", "##.."}, pf32bit);
    const std::vector<TRect> byAlpha = {Rect(0, 0, 5, 1), Rect(0, 1, 1, 2), Rect(3, 1, 5, 2),
                                        Rect(0, 2, 2, 3), Rect(4, 2, 5, 3), Rect(0, 3, 5, 4)};
    TGdiObject<HRGN> region = RegionFromBitmap(bitmap.get(), Rect(0, 0, 4, 3), clNone);
    ASSERT_TRUE(region);
    EXPECT_EQ(RectsOf(region.Get()), byAlpha);
    // A key colour ignores alpha.
    region = RegionFromBitmap(bitmap.get(), Rect(0, 0, 4, 3), clFuchsia);
    EXPECT_EQ(RectsOf(region.Get()), (std::vector<TRect>{Rect(0, 0, 1, 1), Rect(3, 0, 5, 1), Rect(0, 1, 5, 4)}));
    // 24-bit bitmaps have no alpha: clNone keys nothing out.
    const auto opaque = PictureBitmap({"#..#"}, pf24bit);
    EXPECT_EQ(RectsOf(RegionFromBitmap(opaque.get(), Rect(0, 0, 4, 1), clNone).Get()),
              (std::vector<TRect>{Rect(0, 0, 5, 2)}));
    EXPECT_EQ(RectsOf(RegionFromBitmap(opaque.get(), Rect(0, 0, 4, 1), clRed).Get()),
              (std::vector<TRect>{Rect(0, 0, 1, 1), Rect(3, 0, 5, 1), Rect(0, 1, 5, 2)}));

    TRegionData data = RegionDataFromBitmap(bitmap.get(), Rect(0, 0, 4, 3), clNone);
    ASSERT_TRUE(data);
    EXPECT_EQ(RectsOf(data.get()), byAlpha);
    EXPECT_EQ(RegionDataSize(data.get()), sizeof(RGNDATAHEADER) + 6 * 16);

    // None for a missing bitmap, other formats and empty bitmaps.
    TBitmap indexed;
    indexed.SetPixelFormat(pf8bit);
    indexed.SetSize(2, 2);
    TBitmap empty;
    EXPECT_FALSE(RegionFromBitmap(nullptr, Rect(0, 0, 1, 1), clNone));
    EXPECT_FALSE(RegionFromBitmap(&indexed, Rect(0, 0, 2, 2), clNone));
    EXPECT_FALSE(RegionFromBitmap(&empty, Rect(0, 0, 2, 2), clNone));
    EXPECT_FALSE(RegionDataFromBitmap(&indexed, Rect(0, 0, 2, 2), clNone));
}

TEST(BmpUtilsTest, RegionDataScaledByANineGrid) {
    // A 6 x 3 frame image whose corners are cut: margins 2 on the left and right, 1 on the top and bottom.
    const auto bitmap = PictureBitmap({".####.", "######", ".####."}, pf32bit);
    TRegionData data = RegionDataFromBitmap(bitmap.get(), Rect(0, 0, 6, 3), clNone);
    ASSERT_TRUE(data);
    // Scaled to its own size and margins, nothing moves.
    const std::vector<TRect> original = RectsOf(data.get());
    EXPECT_TRUE(ScaleRegionData(data.get(), Rect(0, 0, 6, 3), {2, 2, 1, 1}, 3, 6, {2, 2, 1, 1}));
    EXPECT_EQ(RectsOf(data.get()), original);
    // To 20 x 9: the corner pixels stay one pixel, the middle stretches.
    EXPECT_TRUE(ScaleRegionData(data.get(), Rect(0, 0, 6, 3), {2, 2, 1, 1}, 9, 20, {2, 2, 1, 1}));
    TGdiObject<HRGN> region = RegionFromData(data.get());
    ASSERT_TRUE(region);
    EXPECT_EQ(RectsOf(region.Get()), (std::vector<TRect>{Rect(1, 0, 19, 1), Rect(20, 0, 21, 1), Rect(0, 1, 21, 8),
                                                         Rect(1, 8, 19, 9), Rect(20, 8, 21, 9), Rect(0, 9, 21, 10)}));
    EXPECT_EQ(data->rdh.rcBound.right, 21);
    EXPECT_EQ(data->rdh.rcBound.bottom, 10);
}

TEST(BmpUtilsTest, NineGridRegionAndAlphaImageMadeIntoAPng) {
    // A 12 x 12 skin frame whose corners are cut on a staircase of three pixels, stretched to 96 x 48 with margins
    // of 4, filled blue on white, with the alpha image drawn in its middle; the result is written as a PNG
    // (into LX_SNAPSHOT_DIR when set, for a look at it) and read back.
    const auto frame =
        PictureBitmap({"...######...", "..########..", ".##########.", "############", "############", "############",
                       "############", "############", "############", ".##########.", "..########..", "...######..."},
                      pf32bit);
    TRegionData data = RegionDataFromBitmap(frame.get(), Rect(0, 0, 12, 12), clNone);
    ASSERT_TRUE(data);
    ASSERT_TRUE(ScaleRegionData(data.get(), Rect(0, 0, 12, 12), {4, 4, 4, 4}, 48, 96, {4, 4, 4, 4}));
    TGdiObject<HRGN> region = RegionFromData(data.get());
    ASSERT_TRUE(region);
    OffsetRgn(region.Get(), 8, 8);

    TBitmap canvasBitmap;
    canvasBitmap.SetPixelFormat(pf24bit);
    canvasBitmap.SetSize(112, 64);
    TCanvas& canvas = canvasBitmap.Canvas();
    canvas.Brush().SetColor(clWhite);
    canvas.FillRect(Rect(0, 0, 112, 64));
    canvas.Brush().SetColor(clBlue);
    FillRgn(canvas.Handle(), region.Get(), BrushHandle(canvas.Brush()));
    const TTempImageFile alpha(Fixture(u"ALPHA_PNG"), "png");
    const std::unique_ptr<TGPGraphic> image = LoadImageGraphic(alpha.Name());
    ASSERT_NE(image, nullptr);
    canvas.Draw(40, 20, *image);

    TPNGImage png;
    png.Assign(&canvasBitmap);
    TMemoryStream stream;
    png.SaveToStream(stream);
    if (const char* folder = std::getenv("LX_SNAPSHOT_DIR"))
        png.SaveToFile(Utf8ToUtf16(folder) + u"\\nine-grid-alpha.png");
    stream.SetPosition(0);
    TGPGraphic reread;
    reread.LoadFromStream(stream);
    const TGPImage& pixels = *reread.Image();
    // The cut corners keep the background; each is three pixels deep at the corner's row, as in the source.
    EXPECT_EQ(ImagePixel(pixels, 8, 8), 0xFFFFFFFFu);
    EXPECT_EQ(ImagePixel(pixels, 10, 8), 0xFFFFFFFFu);
    EXPECT_EQ(ImagePixel(pixels, 11, 8), 0xFF0000FFu);
    EXPECT_EQ(ImagePixel(pixels, 8 + 95, 8 + 47), 0xFFFFFFFFu);
    // The middle is filled; the alpha image's opaque red pixel covers it, its clear pixel shows it, its half-clear
    // red pixel mixes with it.
    EXPECT_EQ(ImagePixel(pixels, 8 + 2, 8 + 24), 0xFF0000FFu);
    EXPECT_EQ(ImagePixel(pixels, 40, 20), 0xFFFF0000u);
    EXPECT_EQ(ImagePixel(pixels, 40, 21), 0xFF0000FFu);
    const std::uint32_t mixed = ImagePixel(pixels, 41, 21);
    EXPECT_NEAR(int(mixed >> 16 & 0xFF), 0x80, 2);
    EXPECT_NEAR(int(mixed & 0xFF), 0x7F, 2);
}

TEST(BmpUtilsTest, AlphaAndPixelCopies) {
    auto bitmap = PictureBitmap({"####", "####"}, pf32bit);
    SetRectAlpha(bitmap.get(), Rect(1, 0, 3, 1), 7);
    EXPECT_EQ(BitmapPixel(*bitmap, 0, 0) >> 24, 255u);
    EXPECT_EQ(BitmapPixel(*bitmap, 1, 0) >> 24, 7u);
    EXPECT_EQ(BitmapPixel(*bitmap, 2, 0) >> 24, 7u);
    EXPECT_EQ(BitmapPixel(*bitmap, 3, 0) >> 24, 255u);
    EXPECT_EQ(BitmapPixel(*bitmap, 1, 1) >> 24, 255u);
    SetRectAlpha(bitmap.get(), Rect(-5, -5, 50, 50), 9);  // clipped to the bitmap
    SetBitmapAlpha(bitmap.get(), 3);
    EXPECT_EQ(BitmapPixel(*bitmap, 3, 1) >> 24, 3u);

    // A rectangle copied to a position, clipped to the destination.
    const auto source = PictureBitmap({"f#", "#f"}, pf32bit);
    auto destination = PictureBitmap({"...", "..."}, pf32bit);
    CopyPixelRect(source.get(), destination.get(), Rect(0, 0, 2, 2), 1, 2);
    EXPECT_EQ(BitmapPixel(*destination, 2, 1), 0xFFFF00FFu);
    EXPECT_EQ(BitmapPixel(*destination, 1, 1), 0x00FF0000u);
    // Different sizes: nothing copied.
    EXPECT_EQ(CopyBitmapPixels(destination.get(), source.get()), 0);
    EXPECT_EQ(BitmapPixel(*destination, 0, 0), 0x00FF0000u);
    auto same = PictureBitmap({"..", ".."}, pf32bit);
    CopyBitmapPixels(same.get(), source.get());
    EXPECT_EQ(BitmapPixel(*same, 0, 0), 0xFFFF00FFu);

    // A rectangle into a bitmap of its own, also at bit positions inside a byte.
    TBitmap mono;
    mono.SetPixelFormat(pf1bit);
    mono.SetSize(10, 2);
    auto* row = static_cast<std::uint8_t*>(mono.ScanLine(1));
    row[0] = 0b00110000;  // pixels 2 and 3 of row 1
    TBitmap part;
    ASSERT_TRUE(CopyRectToBitmap(&mono, Rect(2, 1, 6, 2), &part));
    EXPECT_EQ(part.PixelFormat(), pf1bit);
    EXPECT_EQ(part.Width(), 4);
    EXPECT_EQ(part.Height(), 1);
    EXPECT_EQ(static_cast<const std::uint8_t*>(part.ScanLine(0))[0] & 0xF0, 0b11000000);
    TBitmap device;
    device.SetSize(2, 2);
    EXPECT_FALSE(CopyRectToBitmap(&device, Rect(0, 0, 1, 1), &part));
}

TEST(BmpUtilsTest, GreyCopies) {
    auto bitmap = PictureBitmap({"f.#"}, pf32bit);
    static_cast<std::uint8_t*>(bitmap->ScanLine(0))[3 * 4 - 2] = 255;  // the grey pixel becomes (255, 128, 128)
    TBitmap copy;
    copy.Assign(bitmap.get());
    GrayscaleBitmap(bitmap.get(), clNone);
    // Pure red (the alpha-0 pixel) gives 77; alpha stays.
    EXPECT_EQ(BitmapPixel(*bitmap, 1, 0), 0x004D4D4Du);
    const std::uint32_t g = (255 * 77 + 128 * 150 + 128 * 29 + 128) >> 8;
    EXPECT_EQ(BitmapPixel(*bitmap, 2, 0), 0xFF000000u | g << 16 | g << 8 | g);
    // A key colour stays.
    GrayscaleBitmap(&copy, clFuchsia);
    EXPECT_EQ(BitmapPixel(copy, 0, 0), 0xFFFF00FFu);

    // Mode 2: 32-bit, every pixel grayed; other modes: 24-bit, the bottom-left pixel's colour kept.
    const auto source = PictureBitmap({"#ff", "#f."}, pf32bit);
    const std::unique_ptr<TBitmap> all = GrayCopyOfRect(source.get(), Rect(1, 0, 3, 2), 2);
    ASSERT_EQ(all->PixelFormat(), pf32bit);
    EXPECT_EQ(BitmapPixel(*all, 0, 0), 0xFF6A6A6Au);  // fuchsia: (255 * 77 + 255 * 29 + 128) >> 8 = 106
    EXPECT_EQ(BitmapPixel(*all, 1, 1), 0x004D4D4Du);
    const std::unique_ptr<TBitmap> keyed = GrayCopyOfRect(source.get(), Rect(1, 0, 3, 2), 0);
    ASSERT_EQ(keyed->PixelFormat(), pf24bit);
    EXPECT_EQ(BitmapPixel(*keyed, 0, 0), 0xFFFF00FFu);
    EXPECT_EQ(BitmapPixel(*keyed, 0, 1), 0xFFFF00FFu);
    EXPECT_EQ(BitmapPixel(*keyed, 1, 1), 0xFF4D4D4Du);
    EXPECT_EQ(GrayCopyOfRect(nullptr, Rect(0, 0, 1, 1), 2), nullptr);

    // An indexed bitmap is first converted to 24 bits.
    TBitmap indexed;
    indexed.SetPixelFormat(pf8bit);
    indexed.SetSize(1, 1);
    GrayscaleBitmap(&indexed, clNone);
    EXPECT_EQ(indexed.PixelFormat(), pf24bit);
}

TEST(BmpUtilsTest, LoadingRulesByFileType) {
    const TTempImageFile png(Fixture(u"ALPHA_PNG"), "png");
    std::unique_ptr<TGraphic> loaded = LoadImageBitmap(png.Name());
    auto* bitmap = dynamic_cast<TBitmap*>(loaded.get());
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->PixelFormat(), pf32bit);
    EXPECT_EQ(BitmapPixel(*bitmap, 1, 1), 0x80FF0000u);
    EXPECT_EQ(BitmapPixel(*bitmap, 2, 2) >> 24, 0u);

    const TTempImageFile jpeg(Fixture(u"OPAQUE_JPG"), "jpg");
    loaded = LoadImageBitmap(jpeg.Name());
    ASSERT_NE(dynamic_cast<TBitmap*>(loaded.get()), nullptr);
    EXPECT_EQ(static_cast<TBitmap&>(*loaded).PixelFormat(), pf24bit);

    const TTempImageFile gif(Fixture(u"ANIMATED_GIF"), "gif");
    loaded = LoadImageBitmap(gif.Name());
    auto* animated = dynamic_cast<TGPGraphic*>(loaded.get());
    ASSERT_NE(animated, nullptr);
    EXPECT_FALSE(animated->Animate());
    EXPECT_TRUE(IsAnimatedImage(*animated->Image()));

    const TTempImageFile bmp(Fixture(u"OPAQUE_BMP"), "bmp");
    const std::unique_ptr<TBitmap> file = LoadBitmapFile(bmp.Name());
    EXPECT_EQ(file->PixelFormat(), pf24bit);
    EXPECT_EQ(BitmapPixel(*file, 1, 1), 0xFFFFFF00u);
    EXPECT_EQ(BitmapPixel(*file, 0, 0), 0xFF800080u);
    EXPECT_THROW(LoadBitmapFile(u"Z:\\no\\such\\file.bmp"), EFOpenError);

    const std::unique_ptr<TGPGraphic> graphic = LoadImageGraphic(png.Name());
    ASSERT_NE(graphic, nullptr);
    EXPECT_TRUE(graphic->BitmapBacked());
    EXPECT_EQ(graphic->Width(), 4);
    EXPECT_EQ(LoadImageGraphic(u"Z:\\no\\such\\file.png"), nullptr);
    EXPECT_EQ(LoadImageBitmap(u"Z:\\no\\such\\file.png"), nullptr);
}

TEST(BmpUtilsTest, GrayedDrawing) {
    const auto white = [] {
        auto target = std::make_unique<TBitmap>();
        target->SetPixelFormat(pf32bit);
        target->SetSize(4, 3);
        target->Canvas().Brush().SetColor(clWhite);
        target->Canvas().FillRect(Rect(0, 0, 4, 3));
        return target;
    };
    const TTempImageFile png(Fixture(u"ALPHA_PNG"), "png");
    const std::unique_ptr<TGPGraphic> graphic = LoadImageGraphic(png.Name());
    auto target = white();
    DrawGraphicGrayed(target->Canvas(), graphic.get(), Rect(0, 0, 4, 3));
    // Red through the luminance matrix: 0.299 * 255; the alpha-0 pixel leaves the white background.
    const std::uint32_t red = BitmapPixel(*target, 0, 0) & 0xFFFFFF;
    EXPECT_NEAR(static_cast<int>(red & 0xFF), 76, 1);
    EXPECT_EQ(red >> 16 & 0xFF, red & 0xFF);
    EXPECT_EQ(BitmapPixel(*target, 0, 1) & 0xFFFFFF, 0xFFFFFFu);

    // Other graphics are copied and grayed by the integer weights.
    const auto red24 = PictureBitmap({"...."}, pf24bit);
    target = white();
    DrawGraphicGrayed(target->Canvas(), red24.get(), Rect(0, 0, 4, 1));
    EXPECT_EQ(BitmapPixel(*target, 0, 0) & 0xFFFFFF, 0x4D4D4Du);
    DrawGraphicGrayed(target->Canvas(), nullptr, Rect(0, 0, 4, 1));
}

}  // namespace
}  // namespace lx
