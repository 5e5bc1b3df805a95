#pragma once
// The images of a skin on Windows: a reference resolved to the engine's shared bitmap of its name, and the image
// source that reads skin image files.

#include "skin/SkinImageRef.h"
#include "ui/win/Bitmap.h"

namespace lx {

class TLxSkinEngine;

// The shared bitmap of the reference (owned by the engine's image list; callers never free it), or null when the
// reference names no image or its file is missing or cannot be decoded. The image is looked up by its name exactly
// as written and loaded once per skin; a name that gave no image is tried again at the next call. The reference is
// marked Shared once it resolved.
TBitmap* GetBitmap(TSkinImageRef& ref);

// Makes the engine's reader read image files through the bitmap utilities (TSkinImageFiles).
void UseSkinImageFiles(TLxSkinEngine& engine);

}  // namespace lx
