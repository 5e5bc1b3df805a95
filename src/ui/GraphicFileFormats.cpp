/*
 * Keeps formats in order of registration and searches from the back, so the newest match wins for
 * extensions and class names alike. Add and FindExt both strip a leading dot, which lets ".BMP"
 * find "bmp".
 */
#include "ui/GraphicFileFormats.h"

#include <algorithm>

#include "foundation/Text.h"
#include "rtl/ClassInfo.h"

namespace lx {

namespace {
// Strips one dot at most and returns a view into the caller's text.
std::u16string_view WithoutDot(std::u16string_view extension) {
    if (!extension.empty() && extension.front() == u'.') extension.remove_prefix(1);
    return extension;
}
}  // namespace

void TGraphicFileFormats::Add(std::u16string_view extension, std::u16string_view description, TClass graphicClass) {
    formats_.push_back({LowerCase(WithoutDot(extension)), std::u16string(description), graphicClass});
}

void TGraphicFileFormats::Remove(TClass graphicClass) {
    std::erase_if(formats_, [graphicClass](const TGraphicFileFormat& f) {
        // Entries without a class are kept, and the null test must precede the call.
        return f.GraphicClass && f.GraphicClass->InheritsFrom(graphicClass);
    });
}

TClass TGraphicFileFormats::FindExt(std::u16string_view extension) const {
    extension = WithoutDot(extension);
    // An entry registered with an empty extension is therefore never found here.
    if (extension.empty()) return nullptr;
    for (auto it = formats_.rbegin(); it != formats_.rend(); ++it)
        if (SameText(it->Extension, extension)) return it->GraphicClass;
    return nullptr;
}

TClass TGraphicFileFormats::FindClassName(std::u16string_view className) const {
    for (auto it = formats_.rbegin(); it != formats_.rend(); ++it)
        if (it->GraphicClass && SameText(it->GraphicClass->ClassName(), className)) return it->GraphicClass;
    return nullptr;
}

std::u16string_view FileExtensionOf(std::u16string_view fileName) {
    std::size_t segment = fileName.find_last_of(u"\\/:");
    std::size_t dot = fileName.rfind(u'.');
    // A dot before the last separator belongs to a folder: "pics.old/photo" has no extension,
    // while "a.tar.gz" gives "gz". The result points into fileName and must not outlive its text.
    if (dot == std::u16string_view::npos || (segment != std::u16string_view::npos && dot < segment)) return {};
    return fileName.substr(dot + 1);
}

}  // namespace lx
