#pragma once
// TLanguageMgr, the program's one language manager, and TLanguageList, the language files it found. Loading a
// folder keeps only the header values of each file; selecting a language loads its file again and keeps its
// document for text lookups and form translation.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "localization/LanguageItem.h"
#include "rtl/Singleton.h"

namespace lx {

class TLanguageMgr;
class TLanguageSystem;

class TLanguageList : public TObject {
    LX_CLASS(TLanguageList, TObject)
public:
    explicit TLanguageList(TLanguageMgr& manager);
    ~TLanguageList() override;

    // Appends an item for the file when its header loads and names the language; null (nothing added) otherwise.
    // Errors while reading the file are raised.
    TLanguageItem* AddFile(const std::u16string& fileName);
    void Clear();
    // Index of the first item whose Id equals id (compared without case), or -1.
    int IndexOfId(std::u16string_view id) const;
    // Raises EListError "List index out of bounds (%d)" for a bad index.
    TLanguageItem& Get(int index) const;
    int Count() const { return static_cast<int>(items_.size()); }
    TLanguageMgr& Manager() const { return manager_; }

private:
    std::vector<std::unique_ptr<TLanguageItem>> items_;
    TLanguageMgr& manager_;
};

class TLanguageMgr : public TSingleton {
    LX_CLASS(TLanguageMgr, TSingleton)
public:
    // Replaces the list by the files matching the mask whose headers load; an error while reading one file goes to
    // the application's exception handler and the next file is read. No language is current afterwards. An empty
    // mask leaves the list as it is. Returns the number of files accepted.
    int LoadFromMask(const std::u16string& mask);
    // Makes the language with that Id (compared without case) current, loading its file again, and tells the
    // LangID handler its LangID. False when no language has the Id (the current one stays) or its file no longer
    // loads.
    bool SelectById(std::u16string_view id);
    // The current language's text for the key, or defaultText.
    std::u16string GetText(std::u16string_view key, const std::u16string& defaultText);
    // Translates the form into the current language; false, doing nothing, when there is none.
    bool Translate(TComponent& form);

    TLanguageList& List() const { return *list_; }
    int ItemIndex() const { return itemIndex_; }
    TLanguageItem* Current() const { return current_; }

    TLanguageSystem& System() const { return *system_; }
    // Called with the LangID of every language made current. The program gives it to the skin engine, which
    // remaps skin parts by language; the manager itself knows nothing of skins.
    void SetLangIDHandler(std::function<void(int langId)> handler) { langIdHandler_ = std::move(handler); }

    // Replaces the platform services (tests); returns the previous ones.
    std::unique_ptr<TLanguageSystem> SetSystem(std::unique_ptr<TLanguageSystem> system);

private:
    friend class TSingleton;
    TLanguageMgr();
    ~TLanguageMgr() override;

    std::unique_ptr<TLanguageSystem> system_;
    std::unique_ptr<TLanguageList> list_;
    int itemIndex_ = -1;
    TLanguageItem* current_ = nullptr;  // an item of list_
    std::function<void(int)> langIdHandler_;
};

}  // namespace lx
