/*
 * Registers a global test environment during static initialisation, so that GoogleTest runs its
 * SetUp before the first test and its TearDown after the last. The other functions supply test
 * data and bring GDI+ images and bitmaps to one pixel form, so that their results can be compared
 * directly.
 */
#include "ImagingTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>

#include "imaging/win/GPGraphics.h"
#include "imaging/win/GdiPlusOwners.h"
#include "imaging/win/GdiPlusStartup.h"
#include "rtl/win/ResourceStream.h"

namespace lx {

namespace {

// GDI+ and the image file formats, as the program's unit initialisation sets them up.
class TImagingEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        InitGdiPlus();
        RegisterImageFileFormats();
    }
    // Undoes SetUp in reverse order, so GDI+ is still running while the formats are unregistered.
    void TearDown() override {
        UnregisterImageFileFormats();
        FinalizeGdiPlus();
    }
};

// GoogleTest takes ownership of the environment; the variable exists only to make the call before
// main.
const auto* environment = ::testing::AddGlobalTestEnvironment(new TImagingEnvironment);

}  // namespace

std::vector<std::uint8_t> Fixture(const std::u16string& name) {
    TResourceStream stream(nullptr, name, MAKEINTRESOURCEW(10));  // RT_RCDATA
    return std::vector<std::uint8_t>(stream.Memory(), stream.Memory() + stream.MemorySize());
}

TTempImageFile::TTempImageFile(const std::vector<std::uint8_t>& bytes, const std::string& extension) {
    // The process id separates parallel runs and the counter separates files within one run.
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("lx-image-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(counter++) + "." + extension);
    std::ofstream file(path_, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TTempImageFile::~TTempImageFile() {
    // With an error code, remove does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
}

std::uint32_t ImagePixel(const TGPImage& image, int x, int y) {
    Gdiplus::ARGB colour = 0;
    EXPECT_EQ(Gdiplus::DllExports::GdipBitmapGetPixel(static_cast<Gdiplus::GpBitmap*>(image.Handle()), x, y, &colour),
              Gdiplus::Ok);
    return colour;
}

// Rows hold blue, green, red: the pf24bit bytes 00 00 FF give 0xFFFF0000.
std::uint32_t BitmapPixel(TBitmap& bitmap, int x, int y) {
    const auto* row = static_cast<const std::uint8_t*>(bitmap.ScanLine(y));
    if (bitmap.PixelFormat() == pf32bit) {
        const std::uint8_t* p = row + x * 4;
        return std::uint32_t(p[3]) << 24 | p[2] << 16 | p[1] << 8 | p[0];
    }
    const std::uint8_t* p = row + x * 3;
    return 0xFF000000u | p[2] << 16 | p[1] << 8 | p[0];
}

}  // namespace lx
