#pragma once
// Small owners for the GDI objects the imaging routines make for themselves: bitmaps, memory device contexts and
// the selection of a bitmap into a context.

#include <memory>
#include <type_traits>

#include "foundation/win/Win32.h"
#include "imaging/ColorBlend.h"

namespace lx {

struct TGdiObjectDeleter {
    void operator()(HGDIOBJ object) const noexcept { DeleteObject(object); }
};
struct TMemoryDCDeleter {
    void operator()(HDC dc) const noexcept { DeleteDC(dc); }
};

using TBitmapHandle = std::unique_ptr<std::remove_pointer_t<HBITMAP>, TGdiObjectDeleter>;
using TMemoryDC = std::unique_ptr<std::remove_pointer_t<HDC>, TMemoryDCDeleter>;

// Selects an object into a context for the owner's lifetime, then selects the previous one back.
class TSelection {
public:
    TSelection(HDC dc, HGDIOBJ object) noexcept : dc_(dc), previous_(SelectObject(dc, object)) {}
    ~TSelection() {
        if (previous_) SelectObject(dc_, previous_);
    }
    TSelection(const TSelection&) = delete;
    TSelection& operator=(const TSelection&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
};

// A 32-bit top-down DIB section and its pixels (row 0 first, rows Width * 4 bytes apart).
struct TDibSection32 {
    TBitmapHandle Bitmap;
    TPixel* Bits = nullptr;
    int Width = 0;
    int Height = 0;
};

// None (no Bitmap) when the size is empty or the system refuses.
TDibSection32 CreateDibSection32(int width, int height);

}  // namespace lx
