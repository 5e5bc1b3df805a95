/*
 * Copies one image reference into another; the shared flag, the engine and the owner keep the
 * target's own values.
 */
#include "skin/SkinImageRef.h"

#include "rtl/Published.h"

namespace lx {

LX_PUBLISHED(TSkinImageRef) {
}

void TSkinImageRef::Assign(const TPersistent* source) {
    const auto* ref = dynamic_cast<const TSkinImageRef*>(source);
    if (!ref) {
        inherited::Assign(source);
        return;
    }
    name_ = ref->name_;
    imageType_ = ref->imageType_;
    baseFolder_ = ref->baseFolder_;
}

}  // namespace lx
