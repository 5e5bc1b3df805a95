/*
 * Keeps an exception's UTF-16 message and its UTF-8 copy in step, so that what() needs no
 * conversion.
 */
#include "foundation/Exception.h"

#include "foundation/Text.h"

namespace lx {

Exception::Exception(std::u16string message) : message_(std::move(message)), utf8_(Utf16ToUtf8(message_)) {
}

Exception::~Exception() = default;

void Exception::SetMessage(std::u16string message) {
    message_ = std::move(message);
    utf8_ = Utf16ToUtf8(message_);
}

}  // namespace lx
