/*
 * Decodes the file with the program's image source and reports whether an image came back.
 */
#include "skin/win/SkinImageFiles.h"
#include "tools/skincheck/ImageInspection.h"

namespace lx::skincheck {

bool ImageDecodes(const std::u16string& path, TSkinImageLoader loader) {
    return TSkinImageFiles().LoadImage(path, loader) != nullptr;
}

}  // namespace lx::skincheck
