#pragma once
// Helpers of the image-file tests: GDI+ and the file formats set up once for the test program, fixtures from the
// program's resources, temporary files, and pixels read from GDI+ images and bitmaps.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "imaging/win/GPImage.h"
#include "ui/win/Bitmap.h"

namespace lx {

// The bytes of a fixture (tests/imaging/fixtures), by its resource name such as u"ALPHA_PNG".
std::vector<std::uint8_t> Fixture(const std::u16string& name);

// A file in the temporary folder holding the bytes, removed at the end.
class TTempImageFile {
public:
    TTempImageFile(const std::vector<std::uint8_t>& bytes, const std::string& extension);
    ~TTempImageFile();
    TTempImageFile(const TTempImageFile&) = delete;
    TTempImageFile& operator=(const TTempImageFile&) = delete;
    std::u16string Name() const { return path_.u16string(); }

private:
    std::filesystem::path path_;
};

// The pixel at (x, y) of a GDI+ image as 0xAARRGGBB.
std::uint32_t ImagePixel(const TGPImage& image, int x, int y);
// The pixel at (x, y) of a pf32bit or pf24bit bitmap as 0xAARRGGBB (alpha 255 for pf24bit).
std::uint32_t BitmapPixel(TBitmap& bitmap, int x, int y);

}  // namespace lx
