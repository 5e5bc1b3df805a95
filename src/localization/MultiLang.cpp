#include "localization/MultiLang.h"

namespace lx {

int LoadLanguages(const std::u16string&) {
    return 0;
}

bool SelectLanguage(const std::u16string&) {
    return false;
}

std::u16string LangText(const std::u16string&, const std::u16string& defaultText) {
    return defaultText;
}

}  // namespace lx
