#include "localization/MultiLang.h"

#include "localization/LanguageResourceExport.h"
#include "rtl/ExitProcs.h"

namespace lx {

namespace {
// The program's reference to the manager. Its exit procedure releases it when the main sequence ends; where none
// runs (tests), the static's destructor does.
TSingletonRef<TLanguageMgr>& ManagerRef() {
    static TSingletonRef<TLanguageMgr> manager;
    return manager;
}
}  // namespace

TLanguageMgr& LanguageMgr() {
    TSingletonRef<TLanguageMgr>& manager = ManagerRef();
    if (!manager) {
        manager = TSingleton::Acquire<TLanguageMgr>();
        AddExitProc([] { ManagerRef().reset(); });
    }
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
