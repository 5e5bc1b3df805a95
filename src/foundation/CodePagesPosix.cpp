// Natively only the code pages that CodePages.cpp converts itself are supported.

#include "foundation/CodePages.h"

namespace lx::detail {

bool PlatformCodePageToUtf16(std::string_view, unsigned, std::u16string&, std::uint32_t& error) {
    error = kUnsupportedCodePage;
    return false;
}

bool PlatformUtf16ToCodePage(std::u16string_view, unsigned, std::string&, std::uint32_t& error) {
    error = kUnsupportedCodePage;
    return false;
}

}  // namespace lx::detail
