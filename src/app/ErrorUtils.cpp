#include "app/ErrorUtils.h"

#include "app/SysConfigs.h"
#include "foundation/Format.h"
#include "foundation/Text.h"
#include "foundation/win/WideFileUtils.h"
#include "localization/MultiLang.h"
#include "skin/LxSkinEngine.h"

namespace lx {

int LoadLanguageFolder() {
    return LoadLanguages(ExeRelativePath(Format(u"%s\\*.dat", {u"Languages"})));
}

bool ApplyDefaultLanguage(const TConfig& config) {
    const std::u16string id = ConfigReadStringEx(config, u"System", u"DefLanguage", u"ENU");
    DebugOutput(u"ZrError: language \"" + id + u"\"");
    return SelectLanguage(id);
}

void ApplyDefaultSkin(const TConfig& config) {
    LoadSkinByName(config, ConfigReadString(config, u"System", u"DefSkin", u"English"));
}

bool LoadSkinByName(const TConfig& config, const std::u16string& name) {
    const std::u16string skinPath = ConfigReadString(config, u"System", u"SkinPath", u"Skin");
    // The skin path is always taken relative to the executable's folder, even when it looks absolute.
    const std::u16string root = ExeRelativePath(skinPath);
    const std::u16string folder = WideIncludeTrailingBackslash(root) + name;
    DebugOutput(u"ZrError: skin folder \"" + folder + u"\"");
    if (TLxSkinEngine* engine = SkinEngine()) {
        engine->SetSkinFolder(folder);
        engine->AddSkinFile(u"Controls");
        // A missing or broken skin shows nothing to the user (the controls keep their plain look); this line
        // tells a developer what was loaded.
        DebugOutput(u"ZrError: skin items " + IntToStr(engine->Items().Count()));
    }
    return !name.empty();
}

void OpenFolder(const std::u16string& path) {
    const std::u16string target = WideDirectoryExists(path) ? path : ExeRelativePath(u"");
    DebugOutput(u"ZrError: open folder \"" + target + u"\"");
    // The folder is named as the object to open, not only as the working folder: a shell asked to open no object
    // in a working folder opens nothing.
    WideShellExecute(nullptr, u"Open", target, u"", target, SW_SHOWNA);
}

}  // namespace lx
