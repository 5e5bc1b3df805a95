/*
 * Draws with a canvas on small in-memory bitmaps and reads single pixels back to check where
 * fills, lines, shapes, text and copied bitmaps land and in which colour. Pen, brush and font
 * settings stay on the canvas between calls, so within a test the order of setters and drawing
 * calls decides the result, and later steps often draw over earlier ones. Pixels nobody drew on
 * are expected to be white, or the colour passed when the bitmap was made. The last two tests need
 * no bitmap: one lends the canvas a device context, the other counts its locks.
 */
#include <gtest/gtest.h>

#include "PixelTestSupport.h"
#include "rtl/Errors.h"
#include "ui/win/Bitmap.h"
#include "ui/win/Canvas.h"
#include "ui/win/GdiResources.h"
#include "ui/win/SystemColors.h"

namespace lx {
namespace {

TEST(Canvas, FillsFramesAndLinesLandOnTheRightPixels) {
    auto bitmap = MakeTestBitmap(20, 20);
    TCanvas& canvas = bitmap->Canvas();
    canvas.Brush().SetColor(clRed);
    // The right and bottom edges are left out: columns 2 to 5 and rows 3 to 7 turn red, so (5, 7)
    // is the last red pixel.
    canvas.FillRect(Rect(2, 3, 6, 8));
    canvas.Brush().SetColor(clBlue);
    // The frame is drawn with the brush, not the pen, and is one pixel wide: its last corner is
    // (14, 13), and (12, 12) inside it stays white.
    canvas.FrameRect(Rect(10, 10, 15, 14));
    canvas.Pen().SetColor(clLime);
    canvas.MoveTo(0, 18);
    canvas.LineTo(5, 18);

    struct Case {
        int x, y;
        TColor color;
    };
    const Case cases[] = {
        {2, 3, clRed},    {5, 7, clRed},    {6, 7, clWhite},  {5, 8, clWhite},   {1, 3, clWhite},    // fill, half-open
        {10, 10, clBlue}, {14, 13, clBlue}, {12, 10, clBlue}, {12, 12, clWhite}, {15, 13, clWhite},  // frame
        {0, 18, clLime},  {4, 18, clLime},  {5, 18, clWhite},  // LineTo leaves out its end point
    };
    for (const Case& c : cases) EXPECT_EQ(PixelAt(*bitmap, c.x, c.y), c.color) << "(" << c.x << ", " << c.y << ")";
    // The pen position moves to the end point even though that pixel is not painted.
    EXPECT_EQ(canvas.PenPos(), Point(5, 18));
    EXPECT_EQ(canvas.ClipRect(), Rect(0, 0, 20, 20));
    EXPECT_EQ(canvas.Pixel(3, 4), clRed);
    // Column 500 lies outside the 20 pixel wide bitmap, which reads as clNone.
    EXPECT_EQ(canvas.Pixel(500, 4), clNone);
}

TEST(Canvas, ShapesUseThePenForOutlinesAndTheBrushForTheInside) {
    auto bitmap = MakeTestBitmap(30, 30);
    TCanvas& canvas = bitmap->Canvas();
    canvas.Pen().SetColor(clBlack);
    canvas.Brush().SetColor(clYellow);
    // The outline lies inside the half-open rectangle, on pixels 1 and 10, so (11, 11) is already
    // outside.
    canvas.Rectangle(Rect(1, 1, 11, 11));
    EXPECT_EQ(PixelAt(*bitmap, 1, 1), clBlack);
    EXPECT_EQ(PixelAt(*bitmap, 10, 10), clBlack);
    EXPECT_EQ(PixelAt(*bitmap, 5, 5), clYellow);
    EXPECT_EQ(PixelAt(*bitmap, 11, 11), clWhite);

    canvas.Pen().SetStyle(psClear);
    canvas.Brush().SetColor(clNavy);
    // The slanted side runs where x + y = 44: (17, 17) with 34 is inside, (28, 28) with 56 is
    // beyond it.
    const TPoint triangle[] = {{15, 15}, {29, 15}, {15, 29}};
    canvas.Polygon(triangle);
    EXPECT_EQ(PixelAt(*bitmap, 17, 17), clNavy);
    EXPECT_EQ(PixelAt(*bitmap, 28, 28), clWhite);

    // A clear brush leaves the inside alone.
    canvas.Pen().SetStyle(psSolid);
    canvas.Brush().SetStyle(bsClear);
    // This overlaps the first rectangle, so (5, 5) shows whether its yellow survived, while (2, 5)
    // was yellow and now lies on the new left edge. The pen kept its black while its style was
    // clear.
    canvas.Rectangle(Rect(2, 2, 9, 9));
    EXPECT_EQ(PixelAt(*bitmap, 5, 5), clYellow);
    EXPECT_EQ(PixelAt(*bitmap, 2, 5), clBlack);
}

TEST(Canvas, SystemColoursAreResolved) {
    EXPECT_EQ(ColorToRGB(clBtnFace), static_cast<TColor>(::GetSysColor(COLOR_BTNFACE)));
    EXPECT_EQ(ColorToRGB(clWindowText), static_cast<TColor>(::GetSysColor(COLOR_WINDOWTEXT)));
    // Plain colours and clNone pass through unchanged; only system colours are looked up.
    EXPECT_EQ(ColorToRGB(clRed), clRed);
    EXPECT_EQ(ColorToRGB(clNone), clNone);
    auto bitmap = MakeTestBitmap(4, 4, clBtnFace);
    EXPECT_EQ(PixelAt(*bitmap, 1, 1), ColorToRGB(clBtnFace));
}

TEST(Canvas, TextIsDrawnInTheFontColourOverASolidOrClearBackground) {
    auto bitmap = MakeTestBitmap(120, 30, clRed);
    TCanvas& canvas = bitmap->Canvas();
    canvas.Font().SetColor(clBlack);
    // Without smoothing a pixel is either ink or background. Blended edge pixels would fall into
    // neither count below.
    canvas.Font().SetQuality(fqNonAntialiased);
    canvas.Brush().SetStyle(bsClear);
    TSize extent = canvas.TextExtent(u"Hello");
    EXPECT_GT(extent.cx, 10);
    EXPECT_GT(extent.cy, 8);
    canvas.TextOut(2, 2, u"Hello");
    int black = 0, red = 0;
    for (int y = 2; y < 2 + extent.cy; ++y)
        for (int x = 2; x < 2 + extent.cx; ++x) {
            TColor c = PixelAt(*bitmap, x, y);
            black += c == clBlack;
            red += c == clRed;
        }
    EXPECT_GT(black, 10);
    EXPECT_GT(red, black);  // the clear brush left the background

    // A solid brush fills the text cell with its colour.
    canvas.Brush().SetColor(clWhite);
    canvas.TextOut(60, 2, u"Hi");
    EXPECT_EQ(PixelAt(*bitmap, 60, 2), clWhite);
}

TEST(Canvas, ChangedFontsAreSelectedAgain) {
    auto bitmap = MakeTestBitmap(10, 10);
    TCanvas& canvas = bitmap->Canvas();
    int normal = canvas.TextWidth(u"Wide text");
    // The font is changed after the canvas has already measured with it, so a canvas that kept its
    // earlier selection would return the old width.
    canvas.Font().SetHeight(-22);
    int large = canvas.TextWidth(u"Wide text");
    canvas.Font().SetStyle({fsBold});
    int bold = canvas.TextWidth(u"Wide text");
    EXPECT_GT(large, normal * 3 / 2);
    EXPECT_GT(bold, large);

    // A new TFont has the starting values, so SetFont must replace both the height and the bold
    // style to get the first width back.
    TFont font;
    canvas.SetFont(font);
    EXPECT_EQ(canvas.TextWidth(u"Wide text"), normal);
}

TEST(Canvas, DrawTextWrapsWordsAndMeasures) {
    auto bitmap = MakeTestBitmap(200, 200);
    TCanvas& canvas = bitmap->Canvas();
    const std::u16string text = u"Please restart the program and try again, or contact our technical support team.";
    // DT_CALCRECT draws nothing and writes the measured size back into the rectangle. A width of
    // 2000 leaves room for the whole text on one line.
    TRect oneLine = Rect(0, 0, 2000, 0);
    int lineHeight = canvas.DrawText(text, oneLine, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    TRect wrapped = Rect(0, 0, 150, 0);
    int height = canvas.DrawText(text, wrapped, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    EXPECT_EQ(oneLine.Height(), lineHeight);
    EXPECT_GE(height, 3 * lineHeight);
    EXPECT_EQ(wrapped.Height(), height);
    EXPECT_LE(wrapped.Width(), 150);

    // Drawn, the wrapped text stays inside its rectangle.
    canvas.Font().SetColor(clBlack);
    canvas.Brush().SetStyle(bsClear);
    // The box is 150 wide like the measured one, so the words break at the same places and the
    // measured height fits.
    TRect box = Rect(10, 10, 160, 10 + height);
    canvas.DrawText(text, box, DT_WORDBREAK | DT_NOPREFIX);
    int outside = 0, inside = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) {
            bool ink = PixelAt(*bitmap, x, y) != clWhite;
            (PtInRect(box, Point(x, y)) ? inside : outside) += ink;
        }
    EXPECT_GT(inside, 50);
    EXPECT_EQ(outside, 0);
}

TEST(Canvas, DrawsAndStretchesBitmapsAndCopiesRectangles) {
    auto source = MakeTestBitmap(2, 2);
    source->Canvas().SetPixel(0, 0, clRed);
    source->Canvas().SetPixel(1, 1, clBlue);

    auto target = MakeTestBitmap(10, 10);
    target->Canvas().Draw(1, 1, *source);
    EXPECT_EQ(PixelAt(*target, 1, 1), clRed);
    EXPECT_EQ(PixelAt(*target, 2, 2), clBlue);
    EXPECT_EQ(PixelAt(*target, 2, 1), clWhite);

    // Each source pixel becomes a 2 by 2 block: (0, 0) covers 4 to 5 both ways, (1, 1) covers 6 to
    // 7, and the white (1, 0) lands at (6, 4).
    target->Canvas().StretchDraw(Rect(4, 4, 8, 8), *source);
    EXPECT_EQ(PixelAt(*target, 4, 4), clRed);
    EXPECT_EQ(PixelAt(*target, 5, 5), clRed);
    EXPECT_EQ(PixelAt(*target, 7, 7), clBlue);
    EXPECT_EQ(PixelAt(*target, 6, 4), clWhite);

    // With Transparent set, the key colour (here the bottom-left pixel, white) leaves the target showing.
    auto green = MakeTestBitmap(4, 4, clGreen);
    source->SetTransparent(true);
    EXPECT_EQ(source->TransparentColor(), clWhite);
    green->Canvas().Draw(0, 0, *source);
    EXPECT_EQ(PixelAt(*green, 0, 0), clRed);
    EXPECT_EQ(PixelAt(*green, 1, 0), clGreen);

    auto copy = MakeTestBitmap(4, 4);
    // The source rectangle is where Draw put the small bitmap on the target, so its diagonal
    // arrives at (0, 0) and (1, 1).
    copy->Canvas().CopyRect(Rect(0, 0, 2, 2), target->Canvas(), Rect(1, 1, 3, 3));
    EXPECT_EQ(PixelAt(*copy, 0, 0), clRed);
    EXPECT_EQ(PixelAt(*copy, 1, 1), clBlue);
}

TEST(Canvas, BorrowedContextsGetTheirObjectsBack) {
    TMemoryDC dc;
    HGDIOBJ font = ::GetCurrentObject(dc.Get(), OBJ_FONT);
    HGDIOBJ pen = ::GetCurrentObject(dc.Get(), OBJ_PEN);
    {
        TCanvas canvas;
        EXPECT_THROW(canvas.Handle(), EInvalidOperation);
        canvas.SetHandle(dc.Get());
        // Measuring selects the canvas font into the context and the rectangle does the same with
        // the pen, so there is something to put back.
        canvas.TextWidth(u"x");
        canvas.Pen().SetColor(clRed);
        canvas.Rectangle(Rect(0, 0, 1, 1));
        EXPECT_EQ(::GetCurrentObject(dc.Get(), OBJ_FONT), FontHandle(canvas.Font()));
        canvas.SetHandle(nullptr);
        EXPECT_EQ(::GetCurrentObject(dc.Get(), OBJ_FONT), font);
        EXPECT_EQ(::GetCurrentObject(dc.Get(), OBJ_PEN), pen);
        canvas.SetHandle(dc.Get());
        // The handle is still set when the scope ends, so here it is the destructor that has to
        // put the pen back.
        canvas.Rectangle(Rect(0, 0, 1, 1));
    }
    EXPECT_EQ(::GetCurrentObject(dc.Get(), OBJ_PEN), pen);
}

TEST(Canvas, LockIsRecursive) {
    TCanvas canvas;
    canvas.Lock();
    // The same thread may lock again. Each successful TryLock counts like a Lock and needs its own
    // Unlock.
    EXPECT_TRUE(canvas.TryLock());
    EXPECT_EQ(canvas.LockCount(), 2);
    canvas.Unlock();
    canvas.Unlock();
    EXPECT_EQ(canvas.LockCount(), 0);
}

}  // namespace
}  // namespace lx
