/*
 * Turns a list message and one integer into a thrown EListError.
 */
#include "rtl/Errors.h"

#include "foundation/Format.h"

namespace lx {

void RaiseListError(std::u16string_view message, std::int64_t value) {
    throw EListError(Format(message, {value}));
}

}  // namespace lx
