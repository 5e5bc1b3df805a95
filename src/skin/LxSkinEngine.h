#pragma once
// The global skin engine, as far as start-up uses it.
//
// The skin engine is not built yet: until it is, the engine remembers the folder it is pointed at and loads no
// skin file, so every skinned control keeps its plain look.

#include <memory>
#include <string>

namespace lx {

class TLxSkinEngine {
public:
    // Remembers the folder that skin files are read from.
    void SetSkinFolder(const std::u16string& folder);
    const std::u16string& SkinFolder() const { return skinFolder_; }
    // Loads the named skin file from the folder; false when it cannot be loaded.
    bool AddSkinFile(const std::u16string& name);
    const std::u16string& Name() const { return name_; }
    // The numeric id of the current language, set by the language manager; skin items remap their parts by it.
    int LangID() const { return langID_; }
    void SetLangID(int value) { langID_ = value; }

private:
    friend void InitSkinEngine();
    std::u16string name_;
    std::u16string skinFolder_;
    int langID_ = 0;
};

// The engine made by the skin unit's initialisation, named "SkinEngine"; null before and after.
TLxSkinEngine* SkinEngine();
void InitSkinEngine();
void FinalizeSkinEngine();

}  // namespace lx
