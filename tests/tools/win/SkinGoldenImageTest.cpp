// Golden images: states of the shipped skins drawn by skinrender's command line, against stored pictures. A
// picture that differs is saved with a difference picture beside it in the temporary folder. To store new
// pictures after a deliberate change to a skin or to painting, run the test with LX_UPDATE_GOLDEN=1 and look at
// every picture it writes to tests/tools/golden before committing them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/Text.h"
#include "imaging/ColorBlend.h"
#include "imaging/win/GdiPlusStartup.h"
#include "tests/inspector/Inspect.h"
#include "tools/skinrender/SkinRenderOptions.h"
#include "tools/skinrender/win/PngFiles.h"
#include "tools/skinrender/win/SkinFolderRendering.h"

namespace lx::skinrender {
namespace {

// Largest difference of one channel allowed, on premultiplied values: GDI's stretching may round differently.
constexpr int kTolerance = 2;

std::vector<std::u16string> Arguments(const std::string& commandLine) {
    std::vector<std::u16string> args;
    std::istringstream words(commandLine);
    for (std::string word; words >> word;) args.push_back(Utf8ToUtf16(word));
    return args;
}

int Premultiplied(std::uint32_t pixel, int shift) {
    return int(pixel >> shift & 0xFF) * int(pixel >> 24) / 255;
}

// The count of pixels that differ beyond the tolerance, and a picture of them: red where they differ, a faint
// copy of the stored picture elsewhere.
int Compare(const TArgbImage& stored, const TArgbImage& drawn, TArgbImage& difference) {
    difference = TArgbImage(stored.Width, stored.Height);
    int differing = 0;
    for (std::size_t i = 0; i < stored.Pixels.size(); ++i) {
        int worst = 0;
        for (int shift = 0; shift < 24; shift += 8)
            worst = std::max(worst, std::abs(Premultiplied(stored.Pixels[i], shift) - Premultiplied(drawn.Pixels[i], shift)));
        worst = std::max(worst, std::abs(int(stored.Pixels[i] >> 24) - int(drawn.Pixels[i] >> 24)));
        if (worst > kTolerance) ++differing;
        difference.Pixels[i] = worst > kTolerance ? 0xFFFF0000u : (stored.Pixels[i] & 0xFFFFFFu) | 0x40000000u;
    }
    return differing;
}

TEST(SkinGoldenImages, ShippedSkinsDrawAsStored) {
    InitGdiPlus();
    InitColorBlend();
    const std::u16string skins = inspect::FromHostPath(LX_SAMPLE_SKINS) + u"\\";
    const std::filesystem::path goldenFolder = std::filesystem::path(inspect::FromHostPath(LX_GOLDEN_IMAGES));
    const bool update = std::getenv("LX_UPDATE_GOLDEN") != nullptr;
    const struct {
        const char* Name;
        const char* CommandLine;  // after the skin folder
    } cases[] = {
        {"english-frame-active", "English SkinForm(0) --state hot --size 320x140"},
        {"english-frame-active-144", "English SkinForm(0) --state hot --size 480x210 --dpi 144"},
        {"english-close-hot", "English SkinForm(6) --state hot --size 46x30"},
        {"english-close-disabled", "English SkinForm(6) --state disabled --size 46x30"},
        {"english-scroll-thumb-pressed", "English ScrollBar(1) --state pressed --size 90x17"},
        {"english-size-grip", "English SizeGrid(1) --size 16x16"},
        {"english-details-glyph-frame", "English DetailsButton(1) --state hot --frame 5 --size 16x16"},
        {"dark-frame-inactive-144", "Dark SkinForm(0) --size 480x210 --dpi 144"},
        {"dark-scroll-thumb-disabled", "Dark ScrollBar(1) --state disabled --size 90x17"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<std::u16string> args = Arguments(c.CommandLine);
        args[0] = skins + args[0];
        args.push_back(u"-o");
        args.push_back(u"unused.png");
        const auto parsed = ParseRenderOptions(args);
        ASSERT_TRUE(std::holds_alternative<TRenderOptions>(parsed));
        const auto rendered = RenderSkinFolder(std::get<TRenderOptions>(parsed));
        ASSERT_TRUE(std::holds_alternative<TArgbImage>(rendered))
            << Utf16ToUtf8(std::get<std::u16string>(rendered));
        const TArgbImage& drawn = std::get<TArgbImage>(rendered);
        const std::filesystem::path golden = goldenFolder / (std::string(c.Name) + ".png");
        if (update) {
            EXPECT_TRUE(SavePng(drawn, golden.u16string()));
            continue;
        }
        const auto stored = LoadPng(golden.u16string());
        ASSERT_TRUE(stored) << "no stored picture " << golden.string();
        ASSERT_EQ(drawn.Width, stored->Width);
        ASSERT_EQ(drawn.Height, stored->Height);
        TArgbImage difference;
        const int differing = Compare(*stored, drawn, difference);
        if (differing == 0) continue;
        const std::filesystem::path temp = std::filesystem::temp_directory_path();
        const std::filesystem::path drawnFile = temp / (std::string(c.Name) + "-drawn.png");
        const std::filesystem::path differenceFile = temp / (std::string(c.Name) + "-difference.png");
        SavePng(drawn, drawnFile.u16string());
        SavePng(difference, differenceFile.u16string());
        ADD_FAILURE() << differing << " pixels differ from " << golden.string() << "; drawn: " << drawnFile.string()
                      << ", difference: " << differenceFile.string();
    }
}

}  // namespace
}  // namespace lx::skinrender
