// Platform answers for native builds, which have no keyboard locale or system error texts.
#include "foundation/Format.h"
#include "xml/XmlCodec.h"

namespace lx {

unsigned PlatformDefaultAnsiCodePage() noexcept {
    return 1252;
}

std::u16string PlatformErrorText(unsigned errorCode) {
    return Format(u"error %d", {errorCode});
}

}  // namespace lx
