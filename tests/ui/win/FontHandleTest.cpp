/*
 * Checks how a TFont becomes a GDI font: its size in points turns into a pixel height, its
 * properties into a LOGFONTW, and that into a handle which is made on demand and kept until a
 * property changes. Results are checked in three ways: on the logical font, on the metrics of the
 * font once selected, and on the shades of drawn pixels.
 */
#include <gtest/gtest.h>

#include "PixelTestSupport.h"
#include "ui/win/GdiResources.h"

namespace lx {
namespace {

// Selects the font into a temporary memory context, because GDI reports metrics only for a
// selected font.
TEXTMETRICW MetricsOf(const TFont& font) {
    TMemoryDC dc;
    TSelectObject select(dc.Get(), FontHandle(font));
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc.Get(), &metrics);
    return metrics;
}

TEST(FontHandle, EightPointsAt96And144DotsPerInch) {
    TFont at96;
    at96.SetPixelsPerInch(96);
    at96.SetSize(8);
    TFont at144;
    at144.SetPixelsPerInch(144);
    at144.SetSize(8);
    // A point is 1/72 inch: 8 * 96 / 72 = 10.67 rounds to 11, and 8 * 144 / 72 = 16. The minus
    // sign tells GDI to measure the character height without internal leading.
    EXPECT_EQ(at96.Height(), -11);
    EXPECT_EQ(at144.Height(), -16);

    // The character height without internal leading is the font's pixel height.
    TEXTMETRICW small = MetricsOf(at96), large = MetricsOf(at144);
    EXPECT_EQ(small.tmHeight - small.tmInternalLeading, 11);
    EXPECT_EQ(large.tmHeight - large.tmInternalLeading, 16);

    EXPECT_EQ(U(LogFontOf(at96).lfFaceName), u"Tahoma");
    EXPECT_GT(ScreenPixelsPerInch(), 0);
}

TEST(FontHandle, LogicalFontCarriesEveryValue) {
    TFont font;
    font.SetName(u"A face name longer than thirty-one characters");
    font.SetStyle({fsBold, fsItalic, fsUnderline, fsStrikeOut});
    font.SetCharset(RUSSIAN_CHARSET);
    font.SetPitch(fpFixed);
    font.SetQuality(fqClearType);
    LOGFONTW lf = LogFontOf(font);
    EXPECT_EQ(lf.lfHeight, -11);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_TRUE(lf.lfItalic && lf.lfUnderline && lf.lfStrikeOut);
    EXPECT_EQ(lf.lfCharSet, RUSSIAN_CHARSET);
    EXPECT_EQ(lf.lfPitchAndFamily, FIXED_PITCH);
    EXPECT_EQ(lf.lfQuality, CLEARTYPE_QUALITY);
    // lfFaceName holds 32 characters with the terminator, so the name is cut after 31.
    EXPECT_EQ(U(lf.lfFaceName), u"A face name longer than thirty-");

    // The handle is kept until a value changes.
    HFONT first = FontHandle(font);
    EXPECT_EQ(FontHandle(font), first);
    font.SetHeight(-20);
    EXPECT_EQ(LogFontOf(font).lfHeight, -20);
    EXPECT_EQ(font.Resource(), nullptr);  // dropped by the change, made again on next use
    EXPECT_NE(FontHandle(font), nullptr);
    EXPECT_NE(font.Resource(), nullptr);
}

TEST(FontHandle, SmoothedTextHasIntermediateShades) {
    // Anti-aliased text shows shades between ink and paper; plain text only the two.
    auto shades = [](TFontQuality quality) {
        auto bitmap = MakeTestBitmap(80, 30);
        TCanvas& canvas = bitmap->Canvas();
        canvas.Font().SetHeight(-16);
        canvas.Font().SetColor(clBlack);
        canvas.Font().SetQuality(quality);
        canvas.Brush().SetStyle(bsClear);
        canvas.TextOut(2, 2, u"Sample");
        int between = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 80; ++x) {
                TColor c = PixelAt(*bitmap, x, y);
                between += c != clBlack && c != clWhite;
            }
        return between;
    };
    // Plain text must have no blended pixel at all, while smoothing needs clearly more than a few.
    EXPECT_EQ(shades(fqNonAntialiased), 0);
    EXPECT_GT(shades(fqAntialiased), 10);
}

}  // namespace
}  // namespace lx
