#include "imaging/win/ImagingStrings.h"

#include "foundation/win/Win32.h"

namespace lx {

namespace {

const char16_t* BuiltInText(unsigned id) {
    switch (id) {
        case LX_IDS_JPEG_IMAGE_FILE:
            return u"JPEG Image File";
        case LX_IDS_PORTABLE_NETWORK_GRAPHICS:
            return u"Portable Network Graphics";
        case LX_IDS_GIF_IMAGE_FILE:
            return u"GIF CompuServe GIF";
        case LX_IDS_TIFF_IMAGE_FILE:
            return u"Tag Image File Format";
        case LX_IDS_CHANGE_IMAGE_SIZE:
            return u"Cannot change the size of This image type";
        default:
            return u"";
    }
}

}  // namespace

std::u16string ImagingString(unsigned id) {
    // With a zero buffer length the call answers a read-only pointer to the text inside the resource.
    const wchar_t* text = nullptr;
    const int length = LoadStringW(GetModuleHandleW(nullptr), id, reinterpret_cast<wchar_t*>(&text), 0);
    if (length > 0 && text) return std::u16string(reinterpret_cast<const char16_t*>(text), length);
    return BuiltInText(id);
}

}  // namespace lx
