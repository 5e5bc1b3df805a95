/*
 * Checks how fonts, pens and brushes keep their values, report changes and copy one another. Tests
 * that count changes hook a ChangeCounter to an object's OnChange, call setters and compare a
 * running total, so an expected count depends on the calls before it. A font keeps its pixel
 * height and derives the point size from it and the dots per inch. The default dots per inch is
 * shared state that new fonts read, so a test that alters it must put it back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "rtl/ObjectErrors.h"
#include "rtl/Published.h"
#include "ui/Brush.h"
#include "ui/Font.h"
#include "ui/Pen.h"

namespace lx {
namespace {

// Counts change notifications and remembers who sent them.
class ChangeCounter : public TObject {
public:
    void Changed(TObject* sender) {
        ++count;
        lastSender = sender;
    }
    int count = 0;
    TObject* lastSender = nullptr;
};

// Adds nothing to its base: the test only needs a non-null resource to see whether the font still
// holds it.
class DummyResource : public TGraphicsResource {};

TEST(Font, DefaultsAreTheDialogFont) {
    TFont font;
    EXPECT_EQ(font.Name(), u"Tahoma");
    EXPECT_EQ(font.Height(), -11);
    EXPECT_EQ(font.Size(), 8);
    EXPECT_EQ(font.Charset(), DEFAULT_CHARSET);
    EXPECT_EQ(font.Color(), clWindowText);
    EXPECT_TRUE(font.Style().Empty());
    EXPECT_EQ(font.Pitch(), fpDefault);
    EXPECT_EQ(font.Quality(), fqDefault);
    EXPECT_EQ(font.PixelsPerInch(), 96);
}

TEST(Font, SizeAndHeightFollowTheDotsPerInch) {
    struct Case {
        int ppi;
        int size;
        int height;
    };
    // Height = -MulDiv(Size, ppi, 72); Size read back from Height = -MulDiv(Height, 72, ppi).
    const Case cases[] = {{96, 8, -11},  {144, 8, -16},  {96, 9, -12},  {144, 9, -18},
                          {96, 10, -13}, {144, 10, -20}, {120, 8, -13}, {96, 12, -16}};
    for (const Case& c : cases) {
        TFont font;
        // The dots per inch go first, because SetSize converts points to pixels with the value in
        // force. For 8 points at 120 dpi, 8 * 120 / 72 = 13.33 is stored as -13, and 13 * 72 / 120
        // = 7.8 reads back as 8.
        font.SetPixelsPerInch(c.ppi);
        font.SetSize(c.size);
        EXPECT_EQ(font.Height(), c.height) << c.ppi << " dpi, " << c.size << " pt";
        EXPECT_EQ(font.Size(), c.size) << c.ppi << " dpi, " << c.size << " pt";
    }

    // The stored height of a design made at 96 dpi reads as a smaller point size at 144 dpi: the pixel size is
    // what a font keeps when its dots per inch change.
    TFont font;
    font.SetHeight(-11);
    font.SetPixelsPerInch(144);
    EXPECT_EQ(font.Height(), -11);
    EXPECT_EQ(font.Size(), 6);  // 5.5 rounds away from zero
    // Zero is ignored and 144 stays.
    font.SetPixelsPerInch(0);
    EXPECT_EQ(font.PixelsPerInch(), 144);
}

TEST(Font, NewFontsTakeTheScreensDotsPerInch) {
    SetDefaultFontPixelsPerInch(144);
    TFont font;
    // Put back before any check runs, so later tests start from 96 again. The font took 144 at
    // construction and does not follow the default afterwards.
    SetDefaultFontPixelsPerInch(96);
    EXPECT_EQ(font.PixelsPerInch(), 144);
    font.SetSize(8);
    EXPECT_EQ(font.Height(), -16);
    SetDefaultFontPixelsPerInch(-5);
    EXPECT_EQ(DefaultFontPixelsPerInch(), 96);
}

TEST(Font, ChangesNotifyOnceAndDropThePlatformObject) {
    TFont font;
    ChangeCounter counter;
    font.OnChange = TNotifyEvent::Of<&ChangeCounter::Changed>(&counter);

    // Attached first, so the calls below can show that setting a value the font already has keeps
    // the resource.
    font.SetResource(std::make_shared<DummyResource>());
    font.SetName(u"Tahoma");  // unchanged
    font.SetName(u"");        // ignored
    font.SetHeight(-11);
    font.SetStyle({});
    EXPECT_EQ(counter.count, 0);
    EXPECT_NE(font.Resource(), nullptr);

    font.SetName(u"Arial");
    EXPECT_EQ(counter.count, 1);
    EXPECT_EQ(counter.lastSender, &font);
    EXPECT_EQ(font.Resource(), nullptr);

    // Six real changes bring the total from 1 to 7. Size 10 counts because at 96 dpi it moves the
    // height from -11 to -13.
    font.SetStyle({fsBold, fsUnderline});
    font.SetCharset(GB2312_CHARSET);
    font.SetColor(clBlue);
    font.SetSize(10);
    font.SetPitch(fpFixed);
    font.SetQuality(fqClearType);
    EXPECT_EQ(counter.count, 7);
    EXPECT_TRUE(font.Style().Contains(fsBold));
    EXPECT_FALSE(font.Style().Contains(fsItalic));
}

TEST(Font, AssignCopiesEverythingWithOneNotification) {
    TFont source;
    source.SetPixelsPerInch(144);
    source.SetName(u"Arial");
    source.SetSize(9);
    source.SetStyle({fsItalic});
    source.SetCharset(RUSSIAN_CHARSET);
    source.SetColor(clRed);

    TFont font;
    ChangeCounter counter;
    font.OnChange = TNotifyEvent::Of<&ChangeCounter::Changed>(&counter);
    // Six values differ, yet they arrive as one change. The dots per inch must come along with the
    // height: -18 is 9 points at 144 dpi but would read as 14 at 96.
    font.Assign(&source);
    EXPECT_EQ(counter.count, 1);
    EXPECT_EQ(font.Name(), u"Arial");
    EXPECT_EQ(font.Height(), -18);
    EXPECT_EQ(font.Size(), 9);
    EXPECT_EQ(font.PixelsPerInch(), 144);
    EXPECT_EQ(font.Style(), TFontStyles{fsItalic});
    EXPECT_EQ(font.Charset(), RUSSIAN_CHARSET);
    EXPECT_EQ(font.Color(), clRed);

    font.Assign(&source);  // nothing differs
    EXPECT_EQ(counter.count, 1);

    TPen pen;
    EXPECT_THROW(font.Assign(&pen), EConvertError);
    EXPECT_THROW(font.Assign(nullptr), EConvertError);
}

TEST(Font, PublishesWhatStoredFormsHold) {
    TFont font;
    TClass cls = font.ClassType();
    struct Case {
        const char16_t* name;
        bool storedByDefault;
    };
    // A default font still stores its charset, colour, height, name and style; never its size.
    const Case cases[] = {{u"Charset", true}, {u"Color", true}, {u"Height", true}, {u"Name", true},
                          {u"Pitch", false},  {u"Size", false}, {u"Style", true},  {u"Quality", false}};
    for (const Case& c : cases) {
        const TPropInfo* prop = cls->FindProperty(c.name);
        ASSERT_NE(prop, nullptr) << std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name));
        // A value counts as stored only if the property wants storing and the value differs from
        // its declared default.
        bool stored = prop->IsStored(font) && !prop->IsDefaultValue(font);
        EXPECT_EQ(stored, c.storedByDefault)
            << std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name));
    }

    // Values go through the type information as readers do: charsets and colours by name.
    std::int32_t charset = 0;
    // Asserted, because a failed lookup would otherwise carry on with charset 0.
    ASSERT_TRUE(IdentToInt(cls->FindProperty(u"Charset")->PropType(), u"SHIFTJIS_CHARSET", charset));
    cls->FindProperty(u"Charset")->SetOrd(font, charset);
    cls->FindProperty(u"Style")->SetOrd(font, TFontStyles{fsBold, fsStrikeOut}.Bits());
    // Size is never stored by default but can still be set by name: 12 points at 96 dpi gives
    // height -16.
    cls->FindProperty(u"Size")->SetOrd(font, 12);
    EXPECT_EQ(font.Charset(), SHIFTJIS_CHARSET);
    EXPECT_EQ(font.Style(), (TFontStyles{fsBold, fsStrikeOut}));
    EXPECT_EQ(font.Height(), -16);
    std::u16string ident;
    EXPECT_TRUE(IntToIdent(cls->FindProperty(u"Color")->PropType(), font.Color(), ident));
    EXPECT_EQ(ident, u"clWindowText");
}

TEST(PenAndBrush, DefaultsChangesAndAssign) {
    TPen pen;
    EXPECT_EQ(pen.Color(), clBlack);
    EXPECT_EQ(pen.Width(), 1);
    EXPECT_EQ(pen.Style(), psSolid);
    EXPECT_EQ(pen.Mode(), pmCopy);
    ChangeCounter penChanges;
    pen.OnChange = TNotifyEvent::Of<&ChangeCounter::Changed>(&penChanges);
    // A negative width is raised to 0. That differs from the initial 1, so it is the first of the
    // two changes counted below.
    pen.SetWidth(-3);
    EXPECT_EQ(pen.Width(), 0);
    pen.SetStyle(psDashDot);
    pen.SetStyle(psDashDot);
    EXPECT_EQ(penChanges.count, 2);

    TPen other;
    other.SetColor(clRed);
    other.SetMode(pmXor);
    // Width and style go back to the other pen's 1 and psSolid, so four values change under one
    // notification.
    pen.Assign(&other);
    EXPECT_EQ(penChanges.count, 3);
    EXPECT_EQ(pen.Color(), clRed);
    EXPECT_EQ(pen.Width(), 1);
    EXPECT_EQ(pen.Style(), psSolid);
    EXPECT_EQ(pen.Mode(), pmXor);

    TBrush brush;
    EXPECT_EQ(brush.Color(), clWhite);
    EXPECT_EQ(brush.Style(), bsSolid);
    ChangeCounter brushChanges;
    brush.OnChange = TNotifyEvent::Of<&ChangeCounter::Changed>(&brushChanges);
    brush.SetStyle(bsClear);
    brush.SetColor(clWhite);  // choosing a colour makes a clear brush solid again
    EXPECT_EQ(brush.Style(), bsSolid);
    EXPECT_EQ(brushChanges.count, 2);
    // The same call counted before only because it changed the style; now neither value differs.
    brush.SetColor(clWhite);
    EXPECT_EQ(brushChanges.count, 2);

    TBrush hatched;
    hatched.SetColor(clNavy);
    hatched.SetStyle(bsDiagCross);
    brush.Assign(&hatched);
    EXPECT_EQ(brush.Color(), clNavy);
    EXPECT_EQ(brush.Style(), bsDiagCross);
    EXPECT_THROW(brush.Assign(&pen), EConvertError);
}

}  // namespace
}  // namespace lx
