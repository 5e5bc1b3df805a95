/*
 * Gives ChangeCounter its LX_PUBLISHED block, which lists no properties.
 */
#include "ChangeCounter.h"

#include "rtl/Published.h"

namespace lx::test {

LX_PUBLISHED(ChangeCounter) {
}

}  // namespace lx::test
