/*
 * Turns strings of letters into pixels and pixels back into letters, so that a test can state a
 * drawing as text. One palette serves both directions: bitmaps are filled from it, and a surface
 * starts in its '.' colour and is read back through it. A surface hands out a single device
 * context, whichever storage lies behind it, for drawing as well as reading. Test images are
 * shared through an engine under a name, and items find them by that name.
 */
#include "SkinPaintTestSupport.h"

#include <iterator>

namespace lx::skintest {

namespace {

// The step of x is four bytes, so this holds for 32-bit bitmaps alone.
std::uint32_t* PixelAt(TBitmap& bitmap, int x, int y) {
    return static_cast<std::uint32_t*>(bitmap.ScanLine(y)) + x;
}

}  // namespace

char TPalette::LetterOf(std::uint32_t pixel) const {
    // The first match in character order wins, so two letters with the same RGB could not be told
    // apart.
    for (const auto& [letter, color] : Colors)
        if ((color & 0xFFFFFFu) == (pixel & 0xFFFFFFu)) return letter;
    return '?';
}

const TPalette& Letters() {
    static const TPalette palette = [] {
        constexpr char kLetters[] = ".abcdefghirGBkwXK";
        constexpr std::uint32_t kColors[] = {0xFF808080u, 0xFF800000u, 0xFF008000u, 0xFF000080u, 0xFF808000u,
                                             0xFF800080u, 0xFF008080u, 0xFFC08000u, 0xFF00C080u, 0xFF8000C0u,
                                             0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFF000000u, 0xFFFFFFFFu,
                                             0xFF123456u, 0xFFFF00FFu};
        TPalette letters;
        // The two arrays run in parallel. Counting by kColors leaves out the zero that ends
        // kLetters.
        for (std::size_t i = 0; i < std::size(kColors); ++i) letters.Colors[kLetters[i]] = kColors[i];
        return letters;
    }();
    return palette;
}

std::string Runs(const char* runs) {
    std::string letters;
    std::size_t count = 0;
    for (const char* p = runs; *p; ++p) {
        if (*p >= '0' && *p <= '9') {
            count = count * 10 + static_cast<std::size_t>(*p - '0');
            continue;
        }
        // For "92b" the count goes 9, then 92, and 92 letters are added. A count of 0 means once,
        // and digits at the very end add nothing.
        letters.append(count == 0 ? 1 : count, *p);
        count = 0;
    }
    return letters;
}

std::unique_ptr<TBitmap> BitmapFromRows(const std::vector<std::string>& rows, const TPalette& palette) {
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetPixelFormat(pf32bit);
    // The first row sets the width. An empty list throws here, and an unknown letter throws in the
    // palette lookup below.
    bitmap->SetSize(static_cast<int>(rows.at(0).size()), static_cast<int>(rows.size()));
    for (int y = 0; y < bitmap->Height(); ++y)
        for (int x = 0; x < bitmap->Width(); ++x) *PixelAt(*bitmap, x, y) = palette[rows[y][x]];
    return bitmap;
}

std::unique_ptr<TBitmap> NineGridBitmap(int width, int height, int x1, int x2, int y1, int y2) {
    std::vector<std::string> rows;
    for (int y = 0; y < height; ++y) {
        std::string row;
        const int band = y < y1 ? 0 : y < y2 ? 1 : 2;
        // At x >= x2 in the middle band this gives 'a' + 1 * 3 + 2 = 'f'.
        for (int x = 0; x < width; ++x) row += static_cast<char>('a' + band * 3 + (x < x1 ? 0 : x < x2 ? 1 : 2));
        rows.push_back(row);
    }
    return BitmapFromRows(rows);
}

TSurface::TSurface(int width, int height, TSurfaceKind kind) : width_(width), height_(height) {
    if (kind == TSurfaceKind::TopDown32) {
        topDown_ = CreateDibSection32(width, height);
        oldBitmap_ = SelectObject(topDownDC_.Get(), topDown_.Bitmap.Get());
    } else {
        bitmap_.SetPixelFormat(kind == TSurfaceKind::Bitmap24 ? pf24bit : pf32bit);
        bitmap_.SetSize(width, height);
    }
    const std::uint32_t background = Letters()['.'];
    const TGdiObject<HBRUSH> brush(
        CreateSolidBrush(RGB(background >> 16, (background >> 8) & 0xFF, background & 0xFF)));
    const RECT all{0, 0, width, height};
    FillRect(DC(), &all, brush.Get());
}

TSurface::~TSurface() {
    // GDI does not delete a bitmap that is still selected into a context, so the old one goes back
    // first.
    if (oldBitmap_) SelectObject(topDownDC_.Get(), oldBitmap_);
}

HDC TSurface::DC() {
    return topDown_.Bitmap ? topDownDC_.Get() : bitmap_.Canvas().Handle();
}

std::uint32_t TSurface::Pixel(int x, int y) {
    // A point outside the surface gives CLR_INVALID, whose low bytes are all 0xFF, and so reads as
    // 'w'.
    const COLORREF color = GetPixel(DC(), x, y);
    return 0xFF000000u | (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
}

std::string TSurface::Row(int y, int x0, int x1) {
    if (x1 < 0) x1 = width_;
    std::string letters;
    for (int x = x0; x < x1; ++x) letters += Letters().LetterOf(Pixel(x, y));
    return letters;
}

std::string TSurface::Column(int x, int y0, int y1) {
    if (y1 < 0) y1 = height_;
    std::string letters;
    for (int y = y0; y < y1; ++y) letters += Letters().LetterOf(Pixel(x, y));
    return letters;
}

TBitmap* TTestImages::Add(const std::u16string& name, std::unique_ptr<TBitmap> bitmap) {
    TBitmap* added = bitmap.get();
    // A pointer returned earlier for this name must not be used after the removal.
    Engine.Images().Remove(name);
    Engine.AddSharedImage(name, std::move(bitmap));
    return added;
}

TTestItem::TTestItem(TTestImages& images, const std::u16string& image)
    : Item(&images.Engine, u"Test", nullptr), Part(Item.AddPart()) {
    Part.Graphic().SetName(image);
}

}  // namespace lx::skintest
