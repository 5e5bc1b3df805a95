#pragma once
// The pixels of a rectangle of a skin bitmap, read in memory and handed to the platform's DIB calls.

#include <cstdint>
#include <optional>

#include "skin/win/SkinPixelSurfaces.h"
#include "ui/win/Bitmap.h"

namespace lx {

// The bitmap's own memory when it is a 24- or 32-bit bitmap stored bottom-up that holds the rectangle, else a
// 32-bit copy of the rectangle made through the platform (whose pixels then have the alpha its conversion gives).
// With need32 a 24-bit bitmap is copied too.
class TSourcePixels {
public:
    TSourcePixels(TBitmap& bitmap, const TRect& rect, bool need32);
    TSourcePixels(const TSourcePixels&) = delete;
    TSourcePixels& operator=(const TSourcePixels&) = delete;

    bool Ready() const { return view_.Bits != nullptr; }
    int BitsPerPixel() const { return view_.Info.Header.biBitCount; }
    // Row y of the rectangle, from its left edge.
    const std::uint8_t* Row(int y) const {
        return static_cast<const std::uint8_t*>(view_.Bits) +
               std::ptrdiff_t(view_.Info.Header.biHeight - 1 - (rect_.Top + y)) * stride_ +
               std::ptrdiff_t(rect_.Left) * (BitsPerPixel() / 8);
    }
    const std::uint32_t* Row32(int y) const { return reinterpret_cast<const std::uint32_t*>(Row(y)); }
    // Stretches `part` of the rectangle (relative to it) onto dest.
    bool StretchTo(HDC dc, const TRect& dest, const TRect& part, DWORD rop) const;

private:
    TDibView view_;
    int stride_ = 0;
    TRect rect_;  // the rectangle in the image of view_
    std::optional<TSurface32> copy_;
};

}  // namespace lx
