#pragma once
// The list of picture file formats: which graphic class loads files of an extension, with the description shown
// for it. Pictures choose the class by a file's extension and, when reading stored picture data, by class name.

#include <string>
#include <string_view>
#include <vector>

#include "rtl/TypeInfo.h"

namespace lx {

struct TGraphicFileFormat {
    std::u16string Extension;  // lower case, without the dot
    std::u16string Description;
    TClass GraphicClass = nullptr;
};

class TGraphicFileFormats {
public:
    // Adds a format; the extension may start with a dot and is compared without case. A later registration of
    // the same extension takes precedence over an earlier one.
    void Add(std::u16string_view extension, std::u16string_view description, TClass graphicClass);
    // Removes every format whose class is the given class or derives from it.
    void Remove(TClass graphicClass);
    // The class for an extension (with or without its dot, any case), or null.
    TClass FindExt(std::u16string_view extension) const;
    // A registered class of that name (compared without case), or null.
    TClass FindClassName(std::u16string_view className) const;
    const std::vector<TGraphicFileFormat>& Formats() const { return formats_; }

private:
    std::vector<TGraphicFileFormat> formats_;
};

// The extension of a file name without its dot ("" when there is none); only the last path segment counts.
std::u16string_view FileExtensionOf(std::u16string_view fileName);

}  // namespace lx
