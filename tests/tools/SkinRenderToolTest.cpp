// skinrender's portable parts: its command line, straight alpha from two drawings, and the contact sheet's layout.

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "foundation/Text.h"
#include "tools/skinrender/SheetLayout.h"
#include "tools/skinrender/SkinRenderOptions.h"
#include "tools/skinrender/Unmatting.h"

namespace lx::skinrender {
namespace {

std::vector<std::u16string> Args(const std::vector<const char*>& args) {
    std::vector<std::u16string> result;
    for (const char* arg : args) result.push_back(Utf8ToUtf16(arg));
    return result;
}

TEST(SkinRenderOptions, ReadsOneStateOrASheet) {
    const auto one = ParseRenderOptions(Args({"Skin\\English", "SkinForm(6)", "--state", "hot", "--frame", "2",
                                              "--size", "120x40", "--dpi", "144", "-o", "out.png"}));
    ASSERT_TRUE(std::holds_alternative<TRenderOptions>(one)) << std::get<std::string>(one);
    const TRenderOptions& o = std::get<TRenderOptions>(one);
    EXPECT_EQ(o.SkinFolder, u"Skin\\English");
    EXPECT_EQ(o.Item, u"SkinForm");
    EXPECT_EQ(o.Part, 6);
    EXPECT_EQ(o.State, TStateName::Hot);
    EXPECT_EQ(o.Frame, 2);
    EXPECT_EQ(o.Size, (TSize{120, 40}));
    EXPECT_EQ(o.Dpi, 144);
    EXPECT_EQ(o.Output, u"out.png");
    EXPECT_FALSE(o.Sheet);

    const auto plain = ParseRenderOptions(Args({"skin", "Button", "--size", "8X9", "-o", "b.png"}));
    ASSERT_TRUE(std::holds_alternative<TRenderOptions>(plain));
    EXPECT_FALSE(std::get<TRenderOptions>(plain).Part.has_value());
    EXPECT_EQ(std::get<TRenderOptions>(plain).State, TStateName::Normal);
    EXPECT_EQ(std::get<TRenderOptions>(plain).Dpi, 96);

    const auto sheet = ParseRenderOptions(Args({"skin", "--sheet", "-o", "sheet.png"}));
    ASSERT_TRUE(std::holds_alternative<TRenderOptions>(sheet));
    EXPECT_TRUE(std::get<TRenderOptions>(sheet).Sheet);
}

TEST(SkinRenderOptions, RefusesWhatItCannotDoWithAReason) {
    const std::pair<std::vector<const char*>, const char*> cases[] = {
        {{}, "skin folder"},
        {{"skin", "Button", "--size", "8x9"}, "-o"},
        {{"skin", "--size", "8x9", "-o", "b.png"}, "item is missing"},
        {{"skin", "Button", "-o", "b.png"}, "--size"},
        {{"skin", "Button", "--size", "0x9", "-o", "b.png"}, "--size"},
        {{"skin", "Button", "--size", "9000x9", "-o", "b.png"}, "--size"},
        {{"skin", "Button", "--size", "8", "-o", "b.png"}, "--size"},
        {{"skin", "Button", "--size"}, "--size"},
        {{"skin", "Button(x)", "--size", "8x9", "-o", "b.png"}, "NAME(PART"},
        {{"skin", "(3)", "--size", "8x9", "-o", "b.png"}, "NAME(PART"},
        {{"skin", "Button(3", "--size", "8x9", "-o", "b.png"}, "NAME(PART"},
        {{"skin", "Button", "--state", "focused", "--size", "8x9", "-o", "b.png"}, "--state"},
        {{"skin", "Button", "--frame", "-1", "--size", "8x9", "-o", "b.png"}, "--frame"},
        {{"skin", "Button", "--dpi", "120", "--size", "8x9", "-o", "b.png"}, "--dpi"},
        {{"skin", "Button", "--size", "8x9", "--colour", "-o", "b.png"}, "unknown option --colour"},
        {{"skin", "Button", "Other", "--size", "8x9", "-o", "b.png"}, "too many"},
        {{"skin", "Button", "--sheet", "-o", "s.png"}, "--sheet"},
        {{"skin", "--sheet", "--size", "8x9", "-o", "s.png"}, "--sheet"},
    };
    for (const auto& [args, reason] : cases) {
        const auto result = ParseRenderOptions(Args(args));
        ASSERT_TRUE(std::holds_alternative<std::string>(result)) << reason;
        EXPECT_NE(std::get<std::string>(result).find(reason), std::string::npos) << std::get<std::string>(result);
    }
}

TEST(Unmatting, RecoversColourAndAlphaFromTwoBackgrounds) {
    // Over black a pixel of alpha a shows a x colour; over white a x colour + (255 - a).
    const std::vector<std::uint32_t> black = {0xFF102030, 0x00000000, 0x00406080, 0x007F0000};
    const std::vector<std::uint32_t> white = {0xFF102030, 0x00FFFFFF, 0x00BFDFFF, 0x00FF8080};
    std::vector<std::uint32_t> out(4);
    Unmatte(black, white, out);
    EXPECT_EQ(out[0], 0xFF102030u);  // opaque
    EXPECT_EQ(out[1], 0x00000000u);  // clear
    EXPECT_EQ(out[2], 0x8080BFFFu);  // 0x80C0FF at alpha 0x80, within the rounding of the drawing over black
    EXPECT_EQ(out[3], 0x7FFF0000u);  // red at alpha 0x7F
}

TEST(SheetLayout, ItemsHeadPartsOnRowsThatWrap) {
    TSheetMetrics metrics;
    metrics.MaxWidth = 300;
    const std::vector<TSheetItem> items = {
        {u"Button",
         {{u"part 0", {{u"normal", {40, 20}}, {u"hot", {100, 20}}, {u"pressed", {100, 30}}}}, {u"part 1", {}}}},
        {u"Caption", {{u"part 0", {{u"normal", {16, 16}}}}}},
    };
    const TSheetLayout layout = LayoutSheet(items, metrics);
    ASSERT_EQ(layout.Images.size(), 4u);
    // Margin 12, heading 24, label 16: the first row's images start at y = 52, after the part label's column.
    EXPECT_EQ(layout.Images[0], Bounds(76, 52, 40, 20));
    EXPECT_EQ(layout.Images[1], Bounds(76 + 64 + 12, 52, 100, 20));
    // The third would end at 364, beyond 300 - 12: it wraps below the taller of the row.
    EXPECT_EQ(layout.Images[2], Bounds(76, 52 + 20 + 12 + 16, 100, 30));
    // An empty part takes a row of its label only; the next item follows a gap further down.
    EXPECT_EQ(layout.Texts[0].Text, u"Button");
    EXPECT_TRUE(layout.Texts[0].Heading);
    EXPECT_EQ(layout.Images[3].Top, 100 + 30 + 12 + 16 + 12 + 12 + 24 + 16);
    EXPECT_EQ(layout.Size.cx, 76 + 64 + 12 + 100 + 12);
    EXPECT_EQ(layout.Size.cy, layout.Images[3].Bottom + 12 + 12);

    // Cells and the part's label column widen for their labels.
    const TSheetLayout wide =
        LayoutSheet({{u"Item", {{u"part 7 btnClose", {{u"hot (10 frames)", {16, 16}, 90}}, 100}}}}, metrics);
    EXPECT_EQ(wide.Images[0].Left, 12 + 100 + 12);
    EXPECT_EQ(wide.Size.cx, 12 + 100 + 12 + 90 + 12);

    EXPECT_EQ(SheetImageSize({0, 0}), (TSize{48, 24}));
    EXPECT_EQ(SheetImageSize({4, 900}), (TSize{16, 240}));
    EXPECT_EQ(metrics.Scaled(144).Margin, 18);
}

}  // namespace
}  // namespace lx::skinrender
