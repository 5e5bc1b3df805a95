#include "skin/SkinFile.h"

#include "rtl/Published.h"

namespace lx {

LX_PUBLISHED(TSkinFile) {
}

}  // namespace lx
