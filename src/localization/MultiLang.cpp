#include "localization/MultiLang.h"

#include "localization/LanguageResourceExport.h"

namespace lx {

TLanguageMgr& LanguageMgr() {
    // Released by the exit handler that a function-local static registers.
    static const TSingletonRef<TLanguageMgr> manager = TSingleton::Acquire<TLanguageMgr>();
    return *manager;
}

int LoadLanguages(const std::u16string& mask) {
    const int count = LanguageMgr().LoadFromMask(mask);
    CheckLanguageResourceExport();
    return count;
}

bool SelectLanguage(std::u16string_view id) {
    return LanguageMgr().SelectById(id);
}

std::u16string LangText(std::u16string_view key, const std::u16string& defaultText) {
    return LanguageMgr().GetText(key, defaultText);
}

void TranslateForm(TComponent& form) {
    LanguageMgr().Translate(form);
}

}  // namespace lx
