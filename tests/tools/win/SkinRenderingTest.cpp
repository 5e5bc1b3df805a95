// skinrender's drawing: a state into a picture with its own transparency, written as a PNG and read back, and a
// contact sheet of code-built items.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "imaging/ColorBlend.h"
#include "imaging/win/GdiPlusStartup.h"
#include "skin/LxSkinEngine.h"
#include "tools/skinrender/SheetLayout.h"
#include "tools/skinrender/win/PngFiles.h"
#include "tools/skinrender/win/SkinRendering.h"
#include "ui/win/Bitmap.h"

namespace lx::skinrender {
namespace {

class SkinRendering : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        InitGdiPlus();
        InitColorBlend();
    }
    // The item's image "img", 4 x 1: opaque red, half-clear white, clear, and the key colour.
    void SetUp() override {
        auto image = std::make_unique<TBitmap>();
        image->SetPixelFormat(pf32bit);
        image->SetSize(4, 1);
        auto* row = static_cast<std::uint32_t*>(image->ScanLine(0));
        row[0] = 0xFFFF0000;
        row[1] = 0x80FFFFFF;
        row[2] = 0x00123456;
        row[3] = 0xFFFF00FF;
        engine.AddSharedImage(u"img", std::move(image));
        item.AddPart().Graphic().SetName(u"img");
    }

    TSkinItemState& AddState(TSkinItemPart& part, const TRect& rect) {
        auto state = std::make_unique<TSkinItemState>(&part);
        state->SetSourceRect(rect);
        return part.AddState(std::move(state));
    }

    TLxSkinEngine engine;
    TSkinItem item{&engine, u"Button", nullptr};
};

TEST_F(SkinRendering, AStateKeepsItsTransparencyThroughAPngFile) {
    TSkinItemPart& part = *item.Parts(0);
    struct Case {
        TSkinTransparentMode mode;
        std::uint32_t expected[4];
    };
    const Case cases[] = {
        {tmAlpha, {0xFFFF0000, 0x80FFFFFF, 0x00000000, 0xFFFF00FF}},
        {tmMask, {0xFFFF0000, 0xFFFFFFFF, 0xFF123456, 0x00000000}},
        {tmNone, {0xFFFF0000, 0xFFFFFFFF, 0xFF123456, 0xFFFF00FF}},
    };
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "skinrender-state.png";
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        part.SetTransparentMode(c.mode);
        TSkinItemState& state = AddState(part, Rect(0, 0, 4, 1));
        // Each pixel stretched over 2 x 2.
        const TArgbImage picture = RenderState(&state, {8, 2}, 0);
        ASSERT_TRUE(SavePng(picture, file.u16string()));
        const auto reread = LoadPng(file.u16string());
        ASSERT_TRUE(reread);
        ASSERT_EQ(reread->Width, 8);
        for (int x = 0; x < 4; ++x) {
            const std::uint32_t pixel = reread->At(2 * x + 1, 1), expected = c.expected[x];
            for (int shift = 0; shift < 32; shift += 8)
                EXPECT_LE(std::abs(int(pixel >> shift & 0xFF) - int(expected >> shift & 0xFF)), 2)
                    << std::hex << pixel << " for " << expected;
        }
    }
    std::filesystem::remove(file);
    EXPECT_FALSE(LoadPng(file.u16string()));
}

TEST_F(SkinRendering, TheSheetShowsEveryStateAndTheGreyCopy) {
    TSkinItemPart& part = *item.Parts(0);
    part.SetTransparentMode(tmAlpha);
    AddState(part, Rect(0, 0, 1, 1));  // opaque red
    AddState(part, Rect(2, 0, 3, 1));  // clear: shows the checkerboard
    TSheetLayout layout;
    const TArgbImage sheet = RenderSheet({&item}, 96, &layout);
    // One item, one part: its two states and the grey copy, each 16 x 16 (the smallest shown), side by side on one
    // row, each cell at least as wide as its label.
    ASSERT_EQ(layout.Images.size(), 3u);
    EXPECT_EQ(sheet.Width, layout.Size.cx);
    EXPECT_EQ(sheet.Height, layout.Size.cy);
    for (const TRect& image : layout.Images) {
        EXPECT_EQ(image.Top, layout.Images[0].Top);
        EXPECT_EQ(image.Width(), 16);
        EXPECT_EQ(image.Height(), 16);
    }
    EXPECT_LT(layout.Images[0].Right, layout.Images[1].Left);
    EXPECT_LT(layout.Images[1].Right, layout.Images[2].Left);
    const TRect red = layout.Images[0], clear = layout.Images[1], disabled = layout.Images[2];
    EXPECT_EQ(sheet.At(red.Left + 8, red.Top + 8), 0xFFFF0000u);
    EXPECT_EQ(sheet.At(clear.Left + 1, clear.Top + 1), 0xFFE0E0E0u);  // the checkerboard's first square
    EXPECT_EQ(sheet.At(clear.Left + 7, clear.Top + 1), 0xFFFFFFFFu);  // and its second
    const std::uint32_t grey = sheet.At(disabled.Left + 8, disabled.Top + 8);
    EXPECT_EQ(grey & 0xFF, grey >> 8 & 0xFF);
    EXPECT_EQ(grey & 0xFF, grey >> 16 & 0xFF);
    EXPECT_NE(grey, 0xFFFFFFFFu);
    EXPECT_EQ(sheet.At(0, 0), 0xFFFFFFFFu);
}

}  // namespace
}  // namespace lx::skinrender
