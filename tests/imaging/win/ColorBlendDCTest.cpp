// Blending between DIB sections and device contexts, checked against the row routines on the same pixels.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "imaging/ColorBlend.h"
#include "imaging/win/ColorBlendDC.h"
#include "imaging/win/DibSection32.h"
#include "ui/win/Bitmap.h"

namespace lx {
namespace {

// A DIB section with its rows top-down or bottom-up, selected into its own memory context.
struct Surface {
    TGdiObject<HBITMAP> Bitmap;
    TPixel* Bits = nullptr;
    int Width, Height;
    bool BottomUp;
    TMemoryDC DC;
    HGDIOBJ Previous = nullptr;

    Surface(int width, int height, bool bottomUp, int bitCount = 32)
        : Width(width), Height(height), BottomUp(bottomUp) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = bottomUp ? height : -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = static_cast<WORD>(bitCount);
        void* bits = nullptr;
        Bitmap.Reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        Bits = static_cast<TPixel*>(bits);
        Previous = SelectObject(DC.Get(), Bitmap.Get());
    }
    ~Surface() { SelectObject(DC.Get(), Previous); }

    // Pixel (x, y) counted from the top (32-bit surfaces only).
    TPixel& At(int x, int y) { return Bits[(BottomUp ? Height - 1 - y : y) * Width + x]; }
    void Fill(std::uint32_t seed) {
        for (int y = 0; y < Height; ++y) {
            for (int x = 0; x < Width; ++x) At(x, y) = seed = seed * 1664525u + 1013904223u;
        }
    }
    std::vector<TPixel> Pixels() {
        GdiFlush();
        std::vector<TPixel> result;
        for (int y = 0; y < Height; ++y) {
            for (int x = 0; x < Width; ++x) result.push_back(At(x, y));
        }
        return result;
    }
};

BLENDFUNCTION PerPixel(BYTE constantAlpha = 255) {
    return {AC_SRC_OVER, 0, constantAlpha, AC_SRC_ALPHA};
}

// What blending the rectangle of the source at (sx, sy) onto the destination at (dx, dy) must give.
std::vector<TPixel> ExpectedBlend(Surface& destination, Surface& source, int dx, int dy, int sx, int sy, int width,
                                  int height, int operation, std::uint8_t opacity) {
    std::vector<TPixel> expected = destination.Pixels();
    std::vector<TPixel> from = source.Pixels();
    for (int r = 0; r < height; ++r) {
        const TPixel* s = &from[(sy + r) * source.Width + sx];
        TPixel* d = &expected[(dy + r) * destination.Width + dx];
        if (operation == 0) BlendRow(s, d, width);
        if (operation == 1) BlendRowOpacity(s, d, width, opacity);
        if (operation == 2) BlendRowConstant(s, d, width, opacity);
    }
    return expected;
}

class ColorBlendDC : public testing::Test {
protected:
    void SetUp() override { InitColorBlend(); }
};

TEST_F(ColorBlendDC, DCBitmapBitsAnswersTheSelectedDibSectionOnly) {
    // The height's sign tells the row order as the section was made, also where the first pixels of the first and
    // the last row look alike.
    for (bool bottomUp : {true, false}) {
        for (bool alike : {false, true}) {
            Surface dib(7, 5, bottomUp);
            dib.Fill(1);
            if (alike) dib.At(0, 4) = dib.At(0, 0) ^ 0xFF000000u;
            const std::vector<TPixel> before = dib.Pixels();
            const TDCBitmapBits bits = DCBitmapBits(dib.DC.Get());
            EXPECT_EQ(bits.Bits, dib.Bits);
            EXPECT_EQ(bits.Width, 7);
            EXPECT_EQ(bits.Height, bottomUp ? 5 : -5) << alike;
            EXPECT_EQ(dib.Pixels(), before);  // the probe leaves no mark
        }
    }

    HDC screen = GetDC(nullptr);
    TGdiObject<HBITMAP> deviceBitmap(CreateCompatibleBitmap(screen, 4, 4));
    ReleaseDC(nullptr, screen);
    TMemoryDC dc;
    TSelectObject selection(dc.Get(), deviceBitmap.Get());
    const TDCBitmapBits none = DCBitmapBits(dc.Get());
    EXPECT_EQ(none.Bits, nullptr);
    EXPECT_EQ(none.Width, 0);
    EXPECT_EQ(none.Height, 0);
}

// A pf32bit bitmap with the surface's pixels (rows from the top).
std::unique_ptr<TBitmap> BitmapOf(Surface& surface) {
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetPixelFormat(pf32bit);
    bitmap->SetSize(surface.Width, surface.Height);
    const std::vector<TPixel> pixels = surface.Pixels();
    for (int y = 0; y < surface.Height; ++y)
        std::copy_n(&pixels[y * surface.Width], surface.Width, static_cast<TPixel*>(bitmap->ScanLine(y)));
    return bitmap;
}

std::vector<TPixel> PixelsOf(TBitmap& bitmap) {
    std::vector<TPixel> pixels;
    for (int y = 0; y < bitmap.Height(); ++y) {
        const auto* row = static_cast<const TPixel*>(bitmap.ScanLine(y));
        pixels.insert(pixels.end(), row, row + bitmap.Width());
    }
    return pixels;
}

TEST_F(ColorBlendDC, BlendBitmapsBlendsARectangleWithTheOpacity) {
    Surface destination(9, 7, true), source(6, 5, true);
    destination.Fill(1);
    source.Fill(2);
    const auto expected = ExpectedBlend(destination, source, 3, 2, 1, 1, 4, 3, 1, 200);
    const auto to = BitmapOf(destination), from = BitmapOf(source);
    EXPECT_TRUE(BlendBitmaps(*to, *from, 3, 1, 4, 3, 1, 2, 200));
    EXPECT_EQ(PixelsOf(*to), expected);
}

TEST_F(ColorBlendDC, BlendBitmapsRefusesOtherFormatsAndRectanglesOutside) {
    Surface destination(8, 8, true), source(8, 8, true);
    destination.Fill(3);
    source.Fill(4);
    const auto to = BitmapOf(destination), from = BitmapOf(source);
    TBitmap from24;
    from24.SetPixelFormat(pf24bit);
    from24.SetSize(8, 8);
    const auto before = PixelsOf(*to);
    EXPECT_FALSE(BlendBitmaps(*to, from24, 0, 0, 8, 8, 0, 0, 255));
    EXPECT_FALSE(BlendBitmaps(from24, *from, 0, 0, 8, 8, 0, 0, 255));
    EXPECT_FALSE(BlendBitmaps(*to, *from, 4, 0, 5, 8, 0, 0, 255));
    EXPECT_FALSE(BlendBitmaps(*to, *from, 0, -1, 8, 8, 0, 0, 255));
    EXPECT_TRUE(BlendBitmaps(*to, *from, 0, 0, 8, 0, 0, 0, 255));
    EXPECT_EQ(PixelsOf(*to), before);
}

TEST_F(ColorBlendDC, SoftAlphaBlendAnswersLikeThePlatformCall) {
    Surface destination(4, 4, false), source(4, 4, false);
    destination.Fill(5);
    source.Fill(6);
    const auto before = destination.Pixels();
    EXPECT_FALSE(SoftAlphaBlend(destination.DC.Get(), 0, 0, 4, 4, source.DC.Get(), 0, 0, 0, 4, PerPixel()));
    EXPECT_FALSE(SoftAlphaBlend(destination.DC.Get(), 0, 0, 4, 4, source.DC.Get(), 0, 0, 4, -1, PerPixel()));
    EXPECT_TRUE(SoftAlphaBlend(destination.DC.Get(), 0, 0, 4, 4, source.DC.Get(), 0, 0, 4, 4, {0, 0, 255, 2}));
    EXPECT_EQ(destination.Pixels(), before);
}

// The direct path: each blend value's operation, with window origins moved or not, and every pairing of top-down
// and bottom-up sections (whose headers all report a positive height) gives the same picture.
TEST_F(ColorBlendDC, SoftAlphaBlendDirectPathInEveryLayout) {
    struct Case {
        BLENDFUNCTION Blend;
        int Operation;
    };
    const Case cases[] = {{PerPixel(), 0}, {PerPixel(130), 1}, {{AC_SRC_OVER, 0, 77, 0}, 2}};
    for (const Case& c : cases) {
        for (int layout = 0; layout < 8; ++layout) {
            Surface destination(10, 8, (layout & 2) != 0), source(7, 6, (layout & 4) != 0);
            destination.Fill(7);
            source.Fill(8);
            const auto expected =
                ExpectedBlend(destination, source, 4, 3, 1, 2, 5, 4, c.Operation, c.Blend.SourceConstantAlpha);
            const bool moved = (layout & 1) != 0;
            if (moved) SetWindowOrgEx(destination.DC.Get(), -2, 5, nullptr);
            if (moved) SetWindowOrgEx(source.DC.Get(), 3, -1, nullptr);
            EXPECT_TRUE(SoftAlphaBlend(destination.DC.Get(), moved ? 2 : 4, moved ? 8 : 3, 5, 4, source.DC.Get(),
                                       moved ? 4 : 1, moved ? 1 : 2, 5, 4, c.Blend));
            EXPECT_EQ(destination.Pixels(), expected) << "operation " << c.Operation << " layout " << layout;
        }
    }
}

// A device-dependent destination takes the scaled path at equal sizes: copied out, blended, copied back.
TEST_F(ColorBlendDC, SoftAlphaBlendOntoADeviceBitmapTakesTheScaledPath) {
    Surface reference(6, 5, false), source(6, 5, true);
    reference.Fill(9);
    source.Fill(10);
    for (int i = 0; i < 6; ++i) source.At(i, 0) |= 0xFF000000u;  // an opaque row as well
    HDC screen = GetDC(nullptr);
    TGdiObject<HBITMAP> deviceBitmap(CreateCompatibleBitmap(screen, 6, 5));
    ReleaseDC(nullptr, screen);
    TMemoryDC dc;
    TSelectObject selection(dc.Get(), deviceBitmap.Get());
    ASSERT_TRUE(BitBlt(dc.Get(), 0, 0, 6, 5, reference.DC.Get(), 0, 0, SRCCOPY));
    // What the device bitmap holds now (its colour bytes; the screen's format may drop alpha).
    ASSERT_TRUE(BitBlt(reference.DC.Get(), 0, 0, 6, 5, dc.Get(), 0, 0, SRCCOPY));
    const auto expected = ExpectedBlend(reference, source, 0, 0, 0, 0, 6, 5, 0, 255);

    EXPECT_TRUE(SoftAlphaBlend(dc.Get(), 0, 0, 6, 5, source.DC.Get(), 0, 0, 6, 5, PerPixel()));
    Surface result(6, 5, false);
    ASSERT_TRUE(BitBlt(result.DC.Get(), 0, 0, 6, 5, dc.Get(), 0, 0, SRCCOPY));
    const auto got = result.Pixels();
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i] & 0xFFFFFFu, expected[i] & 0xFFFFFFu) << "pixel " << i;
    }
}

// Differing sizes stretch the source first; a rectangle outside the destination's DIB is clipped by GDI instead
// of being written past the DIB's memory.
TEST_F(ColorBlendDC, SoftAlphaBlendStretchesAndClips) {
    Surface destination(8, 8, false), source(1, 1, false);
    destination.Fill(11);
    source.At(0, 0) = 0xFF204060u;
    EXPECT_TRUE(SoftAlphaBlend(destination.DC.Get(), 2, 2, 4, 4, source.DC.Get(), 0, 0, 1, 1, PerPixel()));
    for (int y = 2; y < 6; ++y) {
        for (int x = 2; x < 6; ++x) EXPECT_EQ(destination.At(x, y), 0xFF204060u) << x << "," << y;
    }
    Surface wide(4, 4, false);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) wide.At(x, y) = 0xFF0000FFu;
    }
    EXPECT_TRUE(SoftAlphaBlend(destination.DC.Get(), 6, 6, 4, 4, wide.DC.Get(), 0, 0, 4, 4, PerPixel()));
    EXPECT_EQ(destination.At(7, 7), 0xFF0000FFu);
    EXPECT_EQ(destination.At(5, 5), 0xFF204060u);
}

}  // namespace
}  // namespace lx
