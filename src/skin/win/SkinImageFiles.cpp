#include "skin/win/SkinImageFiles.h"

#include <exception>

#include "imaging/win/ImageLoading.h"

namespace lx {

std::unique_ptr<TGraphic> TSkinImageFiles::LoadImage(const std::u16string& path, TSkinImageLoader loader) {
    switch (loader) {
        case TSkinImageLoader::ilBmp:
            try {
                return LoadBitmapFile(path);
            } catch (const std::exception&) {
                // A skin folder can be edited by anyone: a missing or damaged file is no image, never an error.
                return nullptr;
            }
        case TSkinImageLoader::ilCodec:
            return LoadImageBitmap(path);
        case TSkinImageLoader::ilGraphic:
            return LoadImageGraphic(path);
    }
    return nullptr;
}

}  // namespace lx
