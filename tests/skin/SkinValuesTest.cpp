// The small skin values: what they copy, what they override on fonts, pens and brushes, and when they count as set.

#include <gtest/gtest.h>

#include "foundation/Exception.h"
#include "skin/SkinImageRef.h"
#include "skin/SkinValues.h"

namespace lx {
namespace {

// Each row leaves some values neutral (empty name, size 0, clNone, charset 0, style never set),
// and a neutral value must let the font keep its own.
TEST(SkinFont, AppliesOnlyTheValuesItSets) {
    struct Case {
        const char16_t* name;
        int size;
        TColor color;
        TFontCharset charset;
        bool setStyle;
    };
    const Case cases[] = {
        {u"", 0, clNone, 0, false},
        {u"Verdana", 0, clNone, 0, false},
        {u"", 12, clRed, 0, false},
        {u"", 0, clNone, RUSSIAN_CHARSET, true},
        {u"Arial", 10, clBlue, GREEK_CHARSET, true},
    };
    for (const Case& c : cases) {
        TSkinFont skin;
        skin.SetName(c.name);
        skin.SetSize(c.size);
        skin.SetColor(c.color);
        skin.SetCharset(c.charset);
        // Called only on request, because setting a style is itself what marks it as set; the
        // other setters run in every row, with a neutral value where nothing is to change.
        if (c.setStyle) skin.SetStyle({fsItalic});
        EXPECT_EQ(skin.StyleSet(), c.setStyle);

        TFont font;
        // Bold differs from the skin's italic, so a kept, a replaced and a merged style all give
        // different results.
        font.SetStyle({fsBold});
        skin.ApplyTo(font);
        // The fallbacks are what a new TFont holds. The third row, for example, must end as
        // Tahoma, size 12, clRed, the default charset and still bold.
        EXPECT_EQ(font.Name(), *c.name ? c.name : u"Tahoma");
        EXPECT_EQ(font.Size(), c.size ? c.size : 8);
        EXPECT_EQ(font.Color(), c.color != clNone ? c.color : clWindowText);
        EXPECT_EQ(font.Charset(), c.charset ? c.charset : DEFAULT_CHARSET);
        EXPECT_EQ(font.Style(), c.setStyle ? TFontStyles{fsItalic} : TFontStyles{fsBold});

        TFont assigned;  // assigning a skin font to a font is the same
        assigned.SetStyle({fsBold});
        assigned.Assign(&skin);
        EXPECT_EQ(assigned.Name(), font.Name());
        EXPECT_EQ(assigned.Size(), font.Size());
        EXPECT_EQ(assigned.Style(), font.Style());
    }
}

TEST(SkinFont, CopiesFromSkinFontsAndFonts) {
    TSkinFont source;
    source.SetName(u"Verdana");
    source.SetSize(9);
    source.SetColor(clMaroon);
    source.SetCharset(EASTEUROPE_CHARSET);
    source.SetLoaded(true);
    // With the flag off here, the copy's flag can only have been raised by the copying itself.
    source.SetStyleSet(false);

    TSkinFont copy;
    copy.Assign(&source);
    EXPECT_EQ(copy.Name(), u"Verdana");
    EXPECT_EQ(copy.Size(), 9);
    EXPECT_EQ(copy.Color(), clMaroon);
    EXPECT_EQ(copy.Charset(), EASTEUROPE_CHARSET);
    EXPECT_TRUE(copy.Loaded());
    EXPECT_TRUE(copy.StyleSet());  // the style is copied through its setter
    EXPECT_TRUE(copy.Style().Empty());

    TFont font;
    font.SetName(u"Courier New");
    font.SetSize(11);
    font.SetColor(clGreen);
    font.SetStyle({fsUnderline, fsStrikeOut});
    font.SetCharset(OEM_CHARSET);
    TSkinFont fromFont;
    fromFont.Assign(&font);
    EXPECT_EQ(fromFont.Name(), u"Courier New");
    EXPECT_EQ(fromFont.Size(), 11);
    EXPECT_EQ(fromFont.Color(), clGreen);
    EXPECT_EQ(fromFont.Style(), (TFontStyles{fsUnderline, fsStrikeOut}));
    EXPECT_TRUE(fromFont.StyleSet());
    EXPECT_EQ(fromFont.Charset(), OEM_CHARSET);
    EXPECT_FALSE(fromFont.Loaded());  // a font is not a Font element of a skin
    // The copy was marked as loaded by the first Assign, and taking values from a plain font must
    // leave that mark alone.
    copy.Assign(&font);
    EXPECT_TRUE(copy.Loaded());

    TPen pen;
    // A pen is neither kind of font, and a null source is refused with the same exception instead
    // of being ignored.
    EXPECT_THROW(copy.Assign(&pen), EConvertError);
    EXPECT_THROW(copy.Assign(nullptr), EConvertError);
}

TEST(SkinPenAndBrush, OverrideTheColourOnlyWhenSet) {
    TSkinPen pen;
    EXPECT_FALSE(pen.IsSet());
    EXPECT_EQ(pen.Width(), 1);
    // Style and width are enough to make a pen count as set, with no colour given; the brush below
    // differs in this.
    pen.SetStyle(psDot);
    pen.SetWidth(3);
    EXPECT_TRUE(pen.IsSet());
    TPen target;
    target.SetColor(clNavy);
    // The skin pen has no colour yet, so navy stays while the style and the width of 3 go over.
    target.Assign(&pen);
    EXPECT_EQ(target.Color(), clNavy);
    EXPECT_EQ(target.Style(), psDot);
    EXPECT_EQ(target.Width(), 3);
    pen.SetColor(clRed);
    target.Assign(&pen);
    EXPECT_EQ(target.Color(), clRed);
    TSkinPen fromPen;
    // The other way round, a skin pen takes all three values from a real pen.
    fromPen.Assign(&target);
    EXPECT_EQ(fromPen.Color(), clRed);
    EXPECT_EQ(fromPen.Style(), psDot);
    EXPECT_EQ(fromPen.Width(), 3);

    TSkinBrush brush;
    EXPECT_FALSE(brush.IsSet());
    brush.SetStyle(bsClear);
    EXPECT_FALSE(brush.IsSet());  // only a colour sets a brush
    TBrush fill;
    fill.SetColor(clSilver);
    // Assigning does not depend on IsSet: this brush counts as not set, yet its clear style still
    // reaches the target, and silver stays for want of a colour.
    fill.Assign(&brush);
    EXPECT_EQ(fill.Color(), clSilver);
    EXPECT_EQ(fill.Style(), bsClear);
    brush.SetColor(clAqua);
    fill.Assign(&brush);  // the skin's clear style wins over the solid a new colour brings
    EXPECT_EQ(fill.Color(), clAqua);
    EXPECT_EQ(fill.Style(), bsClear);
    TSkinBrush fromBrush;
    fromBrush.Assign(&fill);
    EXPECT_EQ(fromBrush.Color(), clAqua);
    EXPECT_EQ(fromBrush.Style(), bsClear);
    EXPECT_THROW(fromBrush.Assign(&pen), EConvertError);
}

TEST(SkinValues, CopyEveryValueAndRefuseOtherClasses) {
    // The argument gives the scale both its starting value and its default. Turning the scale off
    // below makes the two differ, so the copy must carry each by itself: scale false, default
    // true.
    TBorderMargins margins(true);
    EXPECT_TRUE(margins.Scale());
    EXPECT_TRUE(margins.IsEmpty());
    margins.SetBottom(7);
    margins.SetScale(false);
    EXPECT_FALSE(margins.IsEmpty());
    TBorderMargins copy(false);
    copy.Assign(&margins);
    EXPECT_EQ(copy.Bottom(), 7);
    EXPECT_FALSE(copy.Scale());
    EXPECT_TRUE(copy.DefaultScale());

    TSkinShadow shadow;
    EXPECT_FALSE(shadow.IsSet());
    shadow.SetStyle(sssDouble);
    // The far offset is (3, 3) while the near one has not been set, which is not enough for a
    // double shadow.
    shadow.SetX2(3);
    shadow.SetY2(3);
    EXPECT_FALSE(shadow.IsSet());  // a double shadow without a near offset draws nothing
    // One near coordinate is enough, and a negative one counts too.
    shadow.SetY(-1);
    shadow.SetColor2(clGray);
    EXPECT_TRUE(shadow.IsSet());
    TSkinShadow shadowCopy;
    shadowCopy.Assign(&shadow);
    EXPECT_TRUE(shadowCopy.IsSet());
    EXPECT_EQ(shadowCopy.X2(), 3);
    EXPECT_EQ(shadowCopy.Color2(), clGray);

    TSkinFrames frames;
    EXPECT_TRUE(frames.IsAll());
    // New frames have all sides on, so switching off a single side already makes IsAll false.
    frames.SetBottom(false);
    TSkinFrames framesCopy;
    framesCopy.Assign(&frames);
    EXPECT_FALSE(framesCopy.IsAll());
    EXPECT_FALSE(framesCopy.Bottom());

    TSkinControlShape shape;
    shape.SetShapeType(fstRoundRect);
    shape.SetWidth(6);
    TSkinControlShape shapeCopy;
    shapeCopy.Assign(&shape);
    EXPECT_EQ(shapeCopy.ShapeType(), fstRoundRect);
    EXPECT_EQ(shapeCopy.Width(), 6);

    TSkinImageRef image(nullptr, nullptr);
    EXPECT_FALSE(image.IsSet());
    image.SetName(u"frame.png");
    image.SetImageType(u"png");
    image.SetBaseFolder(u"skin\\");
    // Set on the source so that the false flag in the copy shows it was left out, not merely never
    // raised.
    image.SetShared(true);
    TSkinImageRef imageCopy(nullptr, nullptr);
    imageCopy.Assign(&image);
    EXPECT_TRUE(imageCopy.IsSet());
    EXPECT_EQ(imageCopy.ImageType(), u"png");
    EXPECT_EQ(imageCopy.BaseFolder(), u"skin\\");
    EXPECT_FALSE(imageCopy.Shared());  // sharing belongs to the resolved image, not the name

    // Each of the five classes is handed a different skin value, so sharing a family is not enough
    // for Assign: the source must be of a class the target knows.
    EXPECT_THROW(copy.Assign(&shape), EConvertError);
    EXPECT_THROW(shape.Assign(&frames), EConvertError);
    EXPECT_THROW(frames.Assign(&margins), EConvertError);
    EXPECT_THROW(shadow.Assign(&image), EConvertError);
    EXPECT_THROW(image.Assign(&shadow), EConvertError);
}

}  // namespace
}  // namespace lx
