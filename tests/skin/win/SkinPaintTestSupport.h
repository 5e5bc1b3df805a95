#pragma once
// Helpers of the skin painting tests: bitmaps made from colour maps, skin images the tests register by name, a
// surface to draw on, and its pixels read back as letters.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "imaging/win/DibSection32.h"
#include "skin/LxSkinEngine.h"
#include "skin/SkinItem.h"
#include "skin/SkinItemPart.h"
#include "skin/SkinItemState.h"
#include "ui/win/Bitmap.h"

namespace lx::skintest {

// A letter per colour for readable expectations: '.' is the background of a surface.
struct TPalette {
    std::map<char, std::uint32_t> Colors;  // 0xAARRGGBB

    std::uint32_t operator[](char letter) const { return Colors.at(letter); }
    // The letter of an RGB colour (alpha ignored), '?' when it has none.
    char LetterOf(std::uint32_t pixel) const;
};

// A palette with the background '.' (grey 0x808080) and the letters a..i, r, g, b, k (black), w (white), X, K
// (the key colour, fuchsia).
const TPalette& Letters();

// Letters written as runs: each letter preceded by how often it repeats (once when no number is given), so
// ".4a92b4c." is a dot, four a, 92 b, four c and a dot.
std::string Runs(const char* runs);

// A 32-bit bitmap from rows of letters of the palette (every row the same length).
std::unique_ptr<TBitmap> BitmapFromRows(const std::vector<std::string>& rows, const TPalette& palette = Letters());
// A 32-bit bitmap of width x height whose pixel is the letter of the cell it lies in: columns split at x1 and x2,
// rows at y1 and y2 (a nine-grid of margins), letters a..i row by row.
std::unique_ptr<TBitmap> NineGridBitmap(int width, int height, int x1, int x2, int y1, int y2);

// What a surface draws into: a 32-bit bitmap (stored bottom-up), a 32-bit DIB section stored top-down, or a 24-bit
// bitmap.
enum class TSurfaceKind { Bitmap32, TopDown32, Bitmap24 };

// A surface filled with the background; its pixels are read through the platform, whatever their storage.
class TSurface {
public:
    TSurface(int width, int height, TSurfaceKind kind = TSurfaceKind::Bitmap32);
    ~TSurface();
    TSurface(const TSurface&) = delete;
    TSurface& operator=(const TSurface&) = delete;
    HDC DC();
    // The bitmap of a Bitmap32 or Bitmap24 surface.
    TBitmap& Bitmap() { return bitmap_; }
    std::uint32_t Pixel(int x, int y);
    // Letters of row y from x0 up to x1 (and of column x from y0 to y1).
    std::string Row(int y, int x0 = 0, int x1 = -1);
    std::string Column(int x, int y0 = 0, int y1 = -1);

private:
    int width_, height_;
    TBitmap bitmap_;
    TDibSection32 topDown_;
    TMemoryDC topDownDC_;
    HGDIOBJ oldBitmap_ = nullptr;
};

// An engine whose shared images the tests set by name; it reads no files.
struct TTestImages {
    TLxSkinEngine Engine;

    // Shares the bitmap under the name (in place of one shared before) and returns it.
    TBitmap* Add(const std::u16string& name, std::unique_ptr<TBitmap> bitmap);
};

// An item of the engine with one part that draws from the shared image of that name.
struct TTestItem {
    TSkinItem Item;
    TSkinItemPart& Part;

    TTestItem(TTestImages& images, const std::u16string& image);
};

}  // namespace lx::skintest
