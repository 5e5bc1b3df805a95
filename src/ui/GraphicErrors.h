#pragma once
// Errors of fonts, canvases and graphics, with their texts.

#include <string_view>

#include "foundation/Exception.h"

namespace lx {

inline constexpr char16_t SInvalidBitmap[] = u"Bitmap image is not valid";
inline constexpr char16_t SInvalidIcon[] = u"Icon image is not valid";
inline constexpr char16_t SUnsupportedBitmap[] = u"Bitmap format is not supported: %s";
inline constexpr char16_t SUnknownExtension[] = u"Unknown picture file extension (.%s)";
inline constexpr char16_t SUnknownGraphicClass[] = u"Unknown picture format %s";
inline constexpr char16_t SChangeIconSize[] = u"Cannot change the size of an icon";
inline constexpr char16_t SInvalidPixelFormat[] = u"Invalid pixel format";
inline constexpr char16_t SScanLine[] = u"Scan line index out of range";
inline constexpr char16_t SNoCanvasHandle[] = u"Canvas does not allow drawing";
inline constexpr char16_t SOutOfResources[] = u"Out of system resources";

// Image data that cannot be read: a damaged or unsupported file, or an unknown picture format.
class EInvalidGraphic : public Exception {
public:
    using Exception::Exception;
};

// An operation that the graphic does not allow (resizing an icon, a scan line outside the bitmap).
class EInvalidGraphicOperation : public Exception {
public:
    using Exception::Exception;
};

// The platform refused to make a font, pen, brush, bitmap or device context.
class EOutOfResources : public Exception {
public:
    using Exception::Exception;
};

[[noreturn]] void RaiseOutOfResources();

}  // namespace lx
