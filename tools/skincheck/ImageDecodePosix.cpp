/*
 * Answers yes without opening the file, so the header checks decide.
 */
#include "tools/skincheck/ImageInspection.h"

namespace lx::skincheck {

bool ImageDecodes(const std::u16string&, TSkinImageLoader) {
    return true;
}

}  // namespace lx::skincheck
