/*
 * Keeps the registered painter in one plain pointer, so a later registration replaces the earlier.
 */
#include "skin/SkinSlicePainting.h"

namespace lx {

namespace {

ISkinSlicePainter* painter = nullptr;

}  // namespace

ISkinSlicePainter* SkinSlicePainter() {
    return painter;
}

void SetSkinSlicePainter(ISkinSlicePainter* value) {
    painter = value;
}

}  // namespace lx
