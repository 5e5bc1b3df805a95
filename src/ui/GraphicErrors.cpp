/*
 * Gives resource failures one shared throw that never returns to its caller.
 */
#include "ui/GraphicErrors.h"

namespace lx {

void RaiseOutOfResources() {
    throw EOutOfResources(SOutOfResources);
}

}  // namespace lx
