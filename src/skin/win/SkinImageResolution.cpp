#include "skin/win/SkinImageResolution.h"

namespace lx {

namespace {

// Loading the images of a skin folder into the engine's shared images belongs to the skin reader, which is not
// part of the build yet: until it is, references resolve only through a resolver set by the program.
TSkinImageResolver resolver = nullptr;

}  // namespace

TBitmap* ResolveSkinImage(TSkinImageRef& ref) {
    if (!ref.IsSet() || !resolver) return nullptr;
    return resolver(ref);
}

TSkinImageResolver SetSkinImageResolver(TSkinImageResolver value) {
    const TSkinImageResolver previous = resolver;
    resolver = value;
    return previous;
}

}  // namespace lx
