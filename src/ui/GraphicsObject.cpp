/*
 * The reset comes before OnChange, so handlers never find a stale platform object.
 */
#include "ui/GraphicsObject.h"

#include "rtl/Published.h"

namespace lx {

LX_PUBLISHED(TGraphicsObject) {
}

void TGraphicsObject::Changed() {
    resource_.reset();
    OnChange(this);
}

}  // namespace lx
