// Slices drawn as graphics and assigned to bitmaps, through the Win32 slice painter.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SkinPaintTestSupport.h"
#include "SkinTestSupport.h"
#include "foundation/Exception.h"
#include "skin/SkinItemSlice.h"
#include "skin/win/SkinSliceDrawing.h"

namespace lx {
namespace {

using skintest::BitmapFromRows;
using skintest::Letters;
using skintest::Runs;
using skintest::TSurface;
using skintest::TTestImages;

// Canvas drawing and Assign reach slices through the painter, so it is installed before each test
// body and removed after it. The engine and the item are members of the fixture and are destroyed
// later than TearDown.
class SkinSliceDrawing : public ::testing::Test {
protected:
    void SetUp() override { InitSkinPainting(); }
    void TearDown() override { FinalizeSkinPainting(); }

    // A slice of the item's image "img".
    TSkinItemSlice& AddSlice(const TRect& rect, TColor transparentColor = clDefault, int margin = 0) {
        // Each call points the item at "img" again, which undoes a name that a test set before.
        item.Graphic().SetName(u"img");
        auto slice = std::make_unique<TSkinItemSlice>(&item);
        slice->SetRect(rect);
        slice->SetTransparentColor(transparentColor);
        // One value goes to all four sides. With the default 0 the slice has no borders and is
        // stretched as a whole.
        for (auto set :
             {&TBorderMargins::SetLeft, &TBorderMargins::SetRight, &TBorderMargins::SetTop, &TBorderMargins::SetBottom})
            (slice->Margins().*set)(margin);
        return item.Slices().Add(std::move(slice));
    }

    // Declared before the item, which holds a pointer to this engine: it is built first and
    // destroyed last.
    TTestImages images;
    TSkinItem item{&images.Engine, u"Test", nullptr};
};

// A 3 x 3 slice at (1, 0) of a 4 x 3 image, centre 'K' (the key colour) with alpha 0, stretched to 9 x 9.
TEST_F(SkinSliceDrawing, TheTransparencyFollowsTheColourAndTheImage) {
    struct Case {
        const char* name;
        TPixelFormat format;
        TColor transparentColor;
        char centre;  // what shows in the middle
    };
    // A key colour decides in both formats. Without one, a 32-bit image goes by its alpha and a
    // 24-bit image is opaque, so its 'K' shows.
    const Case cases[] = {
        {"key colour", pf32bit, 0xFF00FF, '.'},
        {"alpha of a 32-bit image", pf32bit, clDefault, '.'},
        {"clNone is no colour either", pf32bit, clNone, '.'},
        {"opaque 24-bit image", pf24bit, clDefault, 'K'},
        {"key colour in a 24-bit image", pf24bit, 0xFF00FF, '.'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TBitmap* image = images.Add(u"img", BitmapFromRows({"Xabc", "XdKf", "Xghi"}));
        // Byte 2 * 4 + 3 is the alpha of the 'K' in "XdKf". It is cleared before the format
        // changes, because a 24-bit row has no alpha bytes.
        static_cast<std::uint8_t*>(image->ScanLine(1))[2 * 4 + 3] = 0;
        image->SetPixelFormat(c.format);
        TSkinItemSlice& slice = AddSlice(Rect(1, 0, 4, 3), c.transparentColor, 1);
        TSurface surface(11, 9);
        surface.Bitmap().Canvas().StretchDraw(Rect(1, 0, 10, 9), slice);
        // Margins of 1 keep 'a' and 'c' one pixel wide and leave 9 - 2 = 7 for 'b'. An 'X' here
        // would mean that the column left of the slice was read.
        EXPECT_EQ(surface.Row(0), Runs(".a7bc."));
        EXPECT_EQ(surface.Row(4), Runs((std::string(".d7") + c.centre + "f.").c_str()));
    }
}

// Drawing with a key writes alpha 255 into the shared image itself, but just inside the slice:
// columns 1 and 2 change, while 0 and 3 keep their 0.
TEST_F(SkinSliceDrawing, AKeyedSliceMakesItsPixelsOpaqueOnce) {
    TBitmap* image = images.Add(u"img", BitmapFromRows({"abcd", "efgh"}));
    for (int x = 0; x < 4; ++x) static_cast<std::uint8_t*>(image->ScanLine(0))[x * 4 + 3] = 0;
    TSkinItemSlice& keyed = AddSlice(Rect(1, 0, 3, 2), 0xFF00FF);
    TSurface surface(2, 2);
    surface.Bitmap().Canvas().Draw(0, 0, keyed);
    EXPECT_TRUE(keyed.AlphaPrepared());
    const auto alpha = [&](int x) { return static_cast<const std::uint8_t*>(image->ScanLine(0))[x * 4 + 3]; };
    EXPECT_EQ(alpha(0), 0);
    EXPECT_EQ(alpha(1), 255);
    EXPECT_EQ(alpha(2), 255);
    EXPECT_EQ(alpha(3), 0);
    EXPECT_EQ(surface.Row(0), "bc");
}

TEST_F(SkinSliceDrawing, SlicesOutsideTheirImageOrWithoutOneDrawNothing) {
    images.Add(u"img", BitmapFromRows({"ab", "cd"}));
    // One rectangle ends a column past the width of 2, one starts at -1 and one has no width.
    for (const TRect& rect : {Rect(1, 0, 3, 2), Rect(-1, 0, 1, 2), Rect(0, 0, 0, 2)}) {
        TSurface surface(2, 2);
        surface.Bitmap().Canvas().StretchDraw(Rect(0, 0, 2, 2), AddSlice(rect));
        EXPECT_EQ(surface.Row(0), "..") << ::testing::PrintToString(rect);
    }
    item.Graphic().SetName(u"missing");
    TSurface surface(2, 2);
    // The slice added first is used again, since AddSlice would set the name back to "img".
    surface.Bitmap().Canvas().StretchDraw(Rect(0, 0, 2, 2), *item.Slices().Items(0));
    EXPECT_EQ(surface.Row(0), "..");
}

TEST_F(SkinSliceDrawing, AssigningToABitmapCopiesThePixelsAndTheKey) {
    images.Add(u"img", BitmapFromRows({"abcd", "efgh", "rGBk"}));
    TBitmap copy;
    // Columns 1 to 2 and rows 1 to 2 of the image are "fg" over "GB", hence 'f' at the top left
    // and 'B' at the bottom right.
    copy.Assign(&AddSlice(Rect(1, 1, 3, 3), 0x00FF00));
    EXPECT_EQ(copy.Width(), 2);
    EXPECT_EQ(copy.Height(), 2);
    EXPECT_EQ(copy.PixelFormat(), pf32bit);
    EXPECT_EQ(copy.TransparentColor(), 0x00FF00);
    const auto pixel = [&](int x, int y) { return static_cast<const std::uint32_t*>(copy.ScanLine(y))[x]; };
    // The whole 32-bit value is compared, so the alpha must be copied as well as the colour.
    EXPECT_EQ(pixel(0, 0), Letters()['f']);
    EXPECT_EQ(pixel(1, 1), Letters()['B']);

    // Without a key the bitmap keeps finding its own; a slice without pixels gives an empty bitmap.
    TBitmap plain;
    plain.Assign(&AddSlice(Rect(0, 0, 1, 1)));
    EXPECT_EQ(plain.TransparentMode(), tmAuto);
    // The slice ends at 9 in an image 4 wide. The pixel assigned before must go too, rather than
    // stay behind.
    plain.Assign(&AddSlice(Rect(3, 0, 9, 1)));
    EXPECT_TRUE(plain.Empty());

    // Only pictures the painter knows take a slice.
    TSkinFont font;
    EXPECT_THROW(font.Assign(&AddSlice(Rect(0, 0, 1, 1))), EConvertError);
}

}  // namespace
}  // namespace lx
