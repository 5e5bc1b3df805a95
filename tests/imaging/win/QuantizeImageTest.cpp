// Quantizing a GDI+ image into an 8-bit indexed bitmap, and the GDI+ status exceptions.

#include <gtest/gtest.h>

#include <vector>

#include "imaging/win/GdiPlusError.h"
#include "imaging/win/QuantizeImage.h"

namespace lx {
namespace {

using namespace Gdiplus::DllExports;

class QuantizeImageTest : public testing::Test {
protected:
    void SetUp() override {
        Gdiplus::GdiplusStartupInput input;
        ASSERT_EQ(Gdiplus::GdiplusStartup(&token_, &input, nullptr), Gdiplus::Ok);
    }
    // Runs after the test body has returned, so the bitmap owners and the lock declared there have
    // already let go of their GDI+ objects.
    void TearDown() override { Gdiplus::GdiplusShutdown(token_); }

private:
    ULONG_PTR token_ = 0;
};

TEST_F(QuantizeImageTest, GivesAnIndexedBitmapWithTheImagesOwnColours) {
    const TPixel white = 0xFFFFFFFFu, red = 0xFFFF0000u, blue = 0xFF0000FFu, gray = 0xFF808080u;
    std::vector<TPixel> pixels = {white, red, blue, gray, gray, white, red, red, blue};
    Gdiplus::GpBitmap* source = nullptr;
    // The stride is 12 because a row has 3 pixels of 4 bytes. GDI+ uses this memory without
    // copying it, so pixels must outlive the bitmap; it is declared first and therefore destroyed
    // last.
    ASSERT_EQ(
        GdipCreateBitmapFromScan0(3, 3, 12, PixelFormat32bppARGB, reinterpret_cast<BYTE*>(pixels.data()), &source),
        Gdiplus::Ok);
    const TGpBitmapOwner sourceOwner(source);

    TOctreeQuantizer quantizer(255, 8);
    const TGpBitmapOwner result = QuantizeImage(quantizer, source);
    ASSERT_TRUE(result);
    Gdiplus::PixelFormat format = 0;
    GdipGetImagePixelFormat(result.get(), &format);
    EXPECT_EQ(format, PixelFormat8bppIndexed);
    UINT width = 0, height = 0;
    GdipGetImageWidth(result.get(), &width);
    GdipGetImageHeight(result.get(), &height);
    EXPECT_EQ(width, 3u);
    EXPECT_EQ(height, 3u);

    INT size = 0;
    GdipGetImagePaletteSize(result.get(), &size);
    // ColorPalette has a variable length, with one entry declared and the rest following it. GDI+
    // gives the size in bytes, so a byte buffer of that size is used.
    std::vector<std::byte> buffer(static_cast<std::size_t>(size));
    auto* palette = reinterpret_cast<Gdiplus::ColorPalette*>(buffer.data());
    ASSERT_EQ(GdipGetImagePalette(result.get(), palette, size), Gdiplus::Ok);
    // Guards the read of entry 255 below.
    ASSERT_GE(palette->Count, 256u);
    // The expected order is the quantizer's own: it is neither the order of first appearance
    // (white, red, blue, gray) nor ascending by value.
    EXPECT_EQ(palette->Entries[0], blue);
    EXPECT_EQ(palette->Entries[1], red);
    EXPECT_EQ(palette->Entries[2], gray);
    EXPECT_EQ(palette->Entries[3], white);
    EXPECT_EQ(palette->Entries[255], 0xFF000000u);

    // Declared after result, so the bits are unlocked before the bitmap is disposed of.
    const TGpBitmapLock lock(result.get(), 3, 3, Gdiplus::ImageLockModeRead, PixelFormat8bppIndexed);
    for (int y = 0; y < 3; ++y) {
        // Rows are stepped by Stride and not by width, because GDI+ pads them to a multiple of
        // four bytes: 3 pixels take 4 bytes. Each byte is a palette index, so the first pixel,
        // white, is stored as 3.
        const auto* row = static_cast<const std::uint8_t*>(lock.Data().Scan0) + y * lock.Data().Stride;
        for (int x = 0; x < 3; ++x) EXPECT_EQ(palette->Entries[row[x]], pixels[y * 3 + x]) << x << "," << y;
    }
}

TEST_F(QuantizeImageTest, AFailingCallRaisesItsException) {
    TOctreeQuantizer quantizer(255, 8);
    // The null source must surface as ArgumentException, the class that InvalidParameter raises in
    // the test below.
    EXPECT_THROW(QuantizeImage(quantizer, nullptr), ArgumentException);
}

// A plain TEST without the fixture, since it hands status values straight to CheckGdiPlus and
// needs no GDI+ objects.
TEST(GdiPlusError, StatusesRaiseTheirClassAndMessage) {
    EXPECT_NO_THROW(CheckGdiPlus(Gdiplus::Ok));
    // Takes an int so that any status number can be tried, and catches the common base class so
    // that the message of each subclass can be read.
    const auto messageOf = [](int status) {
        try {
            CheckGdiPlus(static_cast<Gdiplus::GpStatus>(status));
        } catch (const GDIPlusException& e) {
            return e.Message();
        }
        return std::u16string(u"no exception");
    };
    EXPECT_EQ(messageOf(1), u"GdiplusGenericError");
    // Statuses 1 and 7 share one text.
    EXPECT_EQ(messageOf(7), u"GdiplusGenericError");
    EXPECT_EQ(messageOf(16), u"GdiplusNotTrueTypeFont_NoName");
    EXPECT_EQ(messageOf(20), u"GdiplusPropertyNotSupportedError");
    // A status without a text of its own gets the general one.
    EXPECT_EQ(messageOf(21), u"GdiplusUnknown");
    EXPECT_THROW(CheckGdiPlus(Gdiplus::InvalidParameter), ArgumentException);
    EXPECT_THROW(CheckGdiPlus(Gdiplus::OutOfMemory), OutOfMemoryException);
    EXPECT_THROW(CheckGdiPlus(Gdiplus::WrongState), InvalidOperationException);
    EXPECT_THROW(CheckGdiPlus(Gdiplus::NotImplemented), NotImplementedException);
    EXPECT_THROW(CheckGdiPlus(Gdiplus::FileNotFound), FileNotFoundException);
    EXPECT_THROW(CheckGdiPlus(Gdiplus::ValueOverflow), OverflowException);
    EXPECT_THROW(CheckGdiPlus(Gdiplus::AccessDenied), ExternalException);
}

}  // namespace
}  // namespace lx
