#include "skin/win/SkinPixelSurfaces.h"

namespace lx {

namespace {

// Which memory row of a DIB section is the top one. Its header would say, but Wine reports every section as
// bottom-up, so a pixel is set through the context at the device's top-left corner and looked for in the first
// and the last memory row; both are put back afterwards. None when the pixel could not be set.
std::optional<bool> IsTopDown(HDC dc, const TPixelRows& rows) {
    if (rows.Height == 1) return true;
    std::uint32_t* first = rows.Bits;
    std::uint32_t* last = rows.Bits + std::ptrdiff_t(rows.Height - 1) * rows.Width;
    const std::uint32_t firstValue = *first, lastValue = *last;
    // A colour that neither pixel has.
    std::uint32_t probe = 0x123456;
    while (probe == (firstValue & 0xFFFFFFu) || probe == (lastValue & 0xFFFFFFu)) probe += 0x010101;
    {
        const TSavedDC saved(dc);
        SelectClipRgn(dc, nullptr);
        POINT corner{0, 0};
        DPtoLP(dc, &corner, 1);
        SetPixelV(dc, corner.x, corner.y, RGB(probe >> 16, (probe >> 8) & 0xFF, probe & 0xFF));
        GdiFlush();
    }
    const bool atFirst = (*first & 0xFFFFFFu) == probe, atLast = (*last & 0xFFFFFFu) == probe;
    *first = firstValue;
    *last = lastValue;
    if (atFirst == atLast) return std::nullopt;
    return atFirst;
}

}  // namespace

TDibView::TDibView(const void* bits, int width, int height, int bitsPerPixel) : Bits(bits) {
    Info.Header.biSize = sizeof Info.Header;
    Info.Header.biWidth = width;
    Info.Header.biHeight = height;  // bottom-up
    Info.Header.biPlanes = 1;
    Info.Header.biBitCount = static_cast<WORD>(bitsPerPixel);
    Info.Header.biCompression = BI_RGB;
    if (bitsPerPixel == 1) {
        Info.Header.biClrUsed = 2;
        Info.Colors[1] = {255, 255, 255, 0};
    }
}

bool TDibView::StretchTo(HDC dc, const TRect& dest, const TRect& part, DWORD rop) const {
    // Source rows of a bottom-up image are counted from its bottom edge.
    const int result = StretchDIBits(dc, dest.Left, dest.Top, dest.Width(), dest.Height(), part.Left,
                                     Info.Header.biHeight - part.Bottom, part.Width(), part.Height(), Bits,
                                     reinterpret_cast<const BITMAPINFO*>(&Info), DIB_RGB_COLORS, rop);
    return result != 0;
}

TSurface32::TSurface32(int width, int height) {
    if (width <= 0 || height <= 0) return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;  // bottom-up
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap_.Reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap_ || !bits || !dc_) return;
    pixels_ = {static_cast<std::uint32_t*>(bits), width, height, false};
    selection_.emplace(dc_.Get(), bitmap_.Get());
}

std::optional<TDirectTarget> DirectTarget(HDC dc) {
    if (!dc || GetMapMode(dc) != MM_TEXT || GetGraphicsMode(dc) != GM_COMPATIBLE) return std::nullopt;
    DIBSECTION section{};
    const auto bitmap = static_cast<HBITMAP>(GetCurrentObject(dc, OBJ_BITMAP));
    if (!bitmap || GetObjectW(bitmap, sizeof section, &section) != static_cast<int>(sizeof section))
        return std::nullopt;
    if (!section.dsBm.bmBits || section.dsBm.bmBitsPixel != 32 || section.dsBmih.biCompression != BI_RGB ||
        section.dsBm.bmWidthBytes != section.dsBm.bmWidth * 4)
        return std::nullopt;

    TDirectTarget target;
    target.Pixels = {static_cast<std::uint32_t*>(section.dsBm.bmBits), section.dsBm.bmWidth, section.dsBm.bmHeight,
                     false};
    target.Visible = Rect(0, 0, target.Pixels.Width, target.Pixels.Height);
    // Clipping that is more than a rectangle is left to the platform.
    TGdiObject<HRGN> region(CreateRectRgn(0, 0, 0, 0));
    const int clipped = region ? GetClipRgn(dc, region.Get()) : -1;
    if (clipped < 0) return std::nullopt;
    if (clipped == 1) {
        RECT box{};
        if (GetRgnBox(region.Get(), &box) != SIMPLEREGION) return std::nullopt;
        IntersectRect(target.Visible, target.Visible, Rect(box.left, box.top, box.right, box.bottom));
    }
    POINT origin{0, 0};
    LPtoDP(dc, &origin, 1);
    target.Offset = {origin.x, origin.y};

    GdiFlush();
    const std::optional<bool> topDown = IsTopDown(dc, target.Pixels);
    if (!topDown) return std::nullopt;
    target.Pixels.TopDown = *topDown;
    return target;
}

}  // namespace lx
