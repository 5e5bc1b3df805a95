#include "controls/SkinPlainLook.h"

#include <gtest/gtest.h>

namespace lx {
namespace {

TControlLook LookOf(const TFont& font, bool parentFont = false, TColor color = clBtnFace) {
    return TControlLook::Of(font, parentFont, color, false);
}

// The headline as designed: Tahoma, bold, in the window text colour.
void DesignHeadline(TFont& font) {
    font.SetName(u"Tahoma");
    font.SetHeight(-13);
    font.SetColor(clWindowText);
    font.SetStyle({fsBold});
}

TEST(SkinPlainLook, GivesBackWhatTheFirstSkinChangedAndKeepsWhatTheProgramSetMeanwhile) {
    TFont font;
    DesignHeadline(font);
    TSkinPlainLook plain;

    // A dark skin colours the headline and repeats its bold.
    const TControlLook before = LookOf(font, true);
    font.SetColor(0xF1F3F5);
    font.SetStyle({fsBold});
    plain.Note(before, LookOf(font, false, 0x24211F));
    // A second skin on top changes the colour again and adds italics: the design's values are what is kept.
    const TControlLook second = LookOf(font);
    font.SetColor(0x123456);
    font.SetStyle({fsBold, fsItalic});
    plain.Note(second, LookOf(font));
    // A language sets the face later; it is none of the skin's business.
    font.SetName(u"Microsoft YaHei");

    ASSERT_FALSE(plain.Empty());
    plain.RestoreFont(font);
    EXPECT_EQ(font.Color(), clWindowText);
    EXPECT_EQ(font.Style(), TFontStyles{fsBold});
    EXPECT_EQ(font.Name(), u"Microsoft YaHei");
    EXPECT_EQ(font.Height(), -13);
    EXPECT_EQ(plain.ParentFont(), std::optional<bool>(true));
    EXPECT_EQ(plain.Color(), std::optional<TColor>(clBtnFace));
    EXPECT_FALSE(plain.ParentColor().has_value());
}

TEST(SkinPlainLook, ASkinThatChangesNothingKeepsNothing) {
    TFont font;
    DesignHeadline(font);
    TSkinPlainLook plain;
    plain.Note(LookOf(font), LookOf(font));
    EXPECT_TRUE(plain.Empty());
    font.SetColor(clRed);
    plain.RestoreFont(font);
    EXPECT_EQ(font.Color(), clRed);
}

}  // namespace
}  // namespace lx
