#include "imaging/win/BitmapRows.h"

namespace lx {

TPixelRowsView BitmapRows(TBitmap& bitmap) {
    const TPixelFormat format = bitmap.PixelFormat();
    if (bitmap.Empty() || (format != pf24bit && format != pf32bit)) return {};
    const auto* first = static_cast<const std::uint8_t*>(bitmap.ScanLine(0));
    // DIB sections store rows bottom-up or top-down: the distance between two rows says which.
    const std::ptrdiff_t stride =
        bitmap.Height() > 1 ? static_cast<const std::uint8_t*>(bitmap.ScanLine(1)) - first : bitmap.RowBytes();
    return {first, bitmap.Width(), bitmap.Height(), stride, format == pf32bit ? 4 : 3};
}

}  // namespace lx
