#pragma once
// TSkinImageFiles: the image source of skins on Windows. Reads image files through the bitmap utilities, which
// check every file against the image limits before a decoder sees it.

#include "skin/SkinImageSource.h"

namespace lx {

class TSkinImageFiles final : public ISkinImageSource {
public:
    // ilBmp: a pf24bit TBitmap. ilCodec: a TBitmap, pf32bit when the image has an alpha channel, else pf24bit (an
    // animated image stays a TGPGraphic). ilGraphic: a bitmap-backed TGPGraphic. Null on any failure.
    std::unique_ptr<TGraphic> LoadImage(const std::u16string& path, TSkinImageLoader loader) override;
};

}  // namespace lx
