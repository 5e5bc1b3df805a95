#include "skin/win/SkinKeyedCells.h"

#include <cstdint>
#include <vector>

namespace lx {

namespace {

// The source prepared for keyed drawing, in memory: a monochrome mask, white where the source has the key colour,
// and a copy of the pixels with the key colour made black. ANDing the destination with the mask and ORing the copy
// into it then keeps the destination under key pixels and replaces it everywhere else. Key pixels are found by red,
// green and blue alone, whatever a 32-bit pixel's alpha byte holds.
class TKeyedSource {
public:
    TKeyedSource(const TSourcePixels& source, int width, int height, COLORREF key)
        : picture_(std::size_t(width) * std::size_t(height)),
          mask_(std::size_t(TDibView::Stride(width, 1)) * std::size_t(height)),
          pictureView_(picture_.data(), width, height, 32),
          maskView_(mask_.data(), width, height, 1) {
        const std::uint32_t keyPixel = (GetRValue(key) << 16) | (GetGValue(key) << 8) | GetBValue(key);
        const int bytesPerPixel = source.BitsPerPixel() / 8;
        const std::size_t maskStride = std::size_t(TDibView::Stride(width, 1));
        for (int y = 0; y < height; ++y) {
            // Both buffers are stored bottom-up.
            const std::size_t stored = std::size_t(height - 1 - y);
            const std::uint8_t* from = source.Row(y);
            std::uint32_t* to = picture_.data() + stored * std::size_t(width);
            std::uint8_t* maskRow = mask_.data() + stored * maskStride;
            for (int x = 0; x < width; ++x, from += bytesPerPixel) {
                const std::uint32_t pixel = from[0] | (from[1] << 8) | (from[2] << 16);
                if (pixel == keyPixel) {
                    maskRow[x / 8] |= static_cast<std::uint8_t>(0x80u >> (x % 8));
                } else {
                    to[x] = pixel;
                }
            }
        }
    }

    // Draws a cell of the source (relative to its rectangle) into the destination.
    bool Draw(HDC dest, const TRect& destCell, const TRect& sourceCell) const {
        return maskView_.StretchTo(dest, destCell, sourceCell, SRCAND) &&
               pictureView_.StretchTo(dest, destCell, sourceCell, SRCPAINT);
    }

private:
    std::vector<std::uint32_t> picture_;
    std::vector<std::uint8_t> mask_;
    TDibView pictureView_;
    TDibView maskView_;
};

}  // namespace

bool DrawKeyedCells(HDC dest, const TRect& destRect, const TSourcePixels& source, int width, int height, COLORREF key,
                    std::span<const TNineGridCell> cells) {
    const TKeyedSource keyed(source, width, height, key);
    bool drawn = true;
    for (const TNineGridCell& cell : cells) drawn = keyed.Draw(dest, cell.DestIn(destRect), cell.Source) && drawn;
    return drawn;
}

}  // namespace lx
