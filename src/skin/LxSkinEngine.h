#pragma once
// The global skin engine: the loaded skin files with their items, the index of every item by name with a one-entry
// lookup cache, the images of the current skin and the reader of the current skin folder. Skinned forms and
// controls ask it for items and parts by name (GetItem, GetPart); a name that is not loaded yet loads the skin
// file of that name. When the skin folder changes it reloads everything and tells its listeners while the old
// objects still exist, so that every control can fetch its new parts before the old ones are freed.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/Component.h"
#include "rtl/LxEventList.h"
#include "skin/LxSkinReader.h"
#include "skin/SkinFile.h"
#include "skin/SkinImageList.h"
#include "skin/SkinItemList.h"

namespace lx {

class TSkinItemPart;

// What a listener is told after a reload: first that the new skin is loaded, then that the skin changed. Skinned
// forms act on the second (they tell every control); both come while the old skin's objects still exist.
inline constexpr int kSkinLoaded = 0;
inline constexpr int kSkinChanged = 1;

// A listener of the engine: called with the engine and kSkinLoaded or kSkinChanged.
using TSkinChangeEvent = TEvent<void(TObject* Sender, int Kind)>;

class TLxSkinEngine : public TComponent {
    LX_CLASS(TLxSkinEngine, TComponent)
public:
    // Nothing is loaded until SetSkinFolder or AddSkinFile.
    explicit TLxSkinEngine(TComponent* owner = nullptr);
    ~TLxSkinEngine() override;

    // Makes `path` the skin folder (through the reader); a folder that differs from the current one (as text)
    // reloads, the same folder again does nothing.
    void SetSkinFolder(const std::u16string& path) { reader_->SetSkinFolder(path); }
    const std::u16string& SkinFolder() const { return reader_->SkinFolder(); }
    // Loads the skin file of that name from the skin folder and keeps it; false, keeping nothing of it, when it
    // is missing, not well-formed, holds no Item, or fails while it is read. Never raises. A file loaded twice is
    // kept twice; the second copy adds no item, since every name it holds is known already.
    bool AddSkinFile(const std::u16string& name);
    // Drops every file, item and image, loads the files of SkinFileNames again in order, then calls OnAfterLoad,
    // OnSkinChange, every listener with kSkinLoaded and every listener with kSkinChanged. The old files and
    // images are freed only at the end, also when loading or a listener fails (whose error then propagates).
    // Always true.
    bool Reload();

    // The item of that name among the loaded ones (names compared without case; an empty name finds "Default"),
    // or null. The last name found is remembered, so that asking again is served without a search.
    TSkinItem* FindItem(std::u16string_view name) const;
    // FindItem; when that finds nothing, the skin file of that name is loaded (AddSkinFile) and asked again.
    // Null for an empty name, and for a name whose file is missing, which is tried again at every call.
    TSkinItem* GetItem(const std::u16string& name);
    // The part of that number of GetItem(name), remapped by LangID; null when either is missing.
    TSkinItemPart* GetPart(const std::u16string& name, int partId);

    // Adds a listener (held once, however often it is added); true when it is listed afterwards.
    bool AddListener(const TSkinChangeEvent& listener);
    // Removes the listener; true when it was listed.
    bool RemoveListener(const TSkinChangeEvent& listener);
    int ListenerCount() const { return listeners_.Count(); }
    // Called at the end of every reload, in this order, before the listeners.
    TNotifyEvent OnAfterLoad;
    TNotifyEvent OnSkinChange;

    // The loaded files, in loading order.
    int FileCount() const { return static_cast<int>(files_.size()); }
    TSkinFile* Files(int index) const;
    // Every item of every loaded file, by name; the first item of a name wins.
    TSkinItemList& Items() { return items_; }
    const TSkinItemList& Items() const { return items_; }
    // The last successful lookup: the name as asked and its item; empty and null after a reload.
    const std::u16string& CacheName() const { return cacheName_; }
    TSkinItem* CacheItem() const { return cacheItem_; }
    // The images of the current skin, shared by every reference that writes the same name.
    TSkinShareImageList& Images() { return images_; }
    // Adds a loaded image under that name (kept when the name is there already).
    void AddSharedImage(const std::u16string& name, std::unique_ptr<TGraphic> bitmap);
    TLxFileSkinReader& Reader() { return *reader_; }
    const TLxFileSkinReader& Reader() const { return *reader_; }
    // The names of the skin files that every reload loads: "Controls".
    const std::vector<std::u16string>& SkinFileNames() const { return skinFileNames_; }

    // The numeric id of the current language, set by the language manager; skin items remap their parts by it.
    int LangID() const { return langID_; }
    void SetLangID(int value) { langID_ = value; }

private:
    // A file's list of items tells the index about every item that enters or leaves it.
    void FileItemChanged(TSkinItem* item, TListNotification action);
    // The index tells the engine about every item that leaves it, so that the cache never holds a freed item.
    void IndexItemChanged(TSkinItem* item, TListNotification action);
    void DropCache() const;
    // Whether a file was loaded by that name (compared without case).
    bool IsFileLoaded(std::u16string_view name) const;
    void NotifyListeners(int kind);

    int langID_ = 0;
    bool destroying_ = false;
    std::vector<std::u16string> skinFileNames_{u"Controls"};
    TSkinItemList items_;
    TSkinShareImageList images_;
    std::vector<std::unique_ptr<TSkinFile>> files_;
    std::unique_ptr<TLxFileSkinReader> reader_;
    TLxEventList listeners_;
    mutable std::u16string cacheName_;
    mutable TSkinItem* cacheItem_ = nullptr;
};

// The engine made by the skin unit's initialisation, named "SkinEngine"; null before and after.
TLxSkinEngine* SkinEngine();
// Counted: the first call makes the global engine, the matching last FinalizeSkinEngine frees it.
void InitSkinEngine();
void FinalizeSkinEngine();

}  // namespace lx
