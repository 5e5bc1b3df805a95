#pragma once
// How skin painting turns a skin's image reference into the bitmap it names.

#include "skin/SkinImageRef.h"
#include "ui/win/Bitmap.h"

namespace lx {

// The bitmap the reference names, owned by the skin (never by the caller); null when it names none or the image
// cannot be had.
TBitmap* ResolveSkinImage(TSkinImageRef& ref);

// Where references are resolved. Painting code asks ResolveSkinImage; this replaces what answers it and returns the
// previous resolver (null: references name no bitmap).
using TSkinImageResolver = TBitmap* (*)(TSkinImageRef& ref);
TSkinImageResolver SetSkinImageResolver(TSkinImageResolver resolver);

}  // namespace lx
