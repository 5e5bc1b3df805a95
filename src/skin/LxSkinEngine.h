#pragma once
// The global skin engine: the loaded skin files with their items, the index of every item by name, the images of
// the current skin and the reader of the current skin folder.
//
// What it does so far is what reading skins needs: loading skin files by name, finding items, reloading when the
// skin folder changes, and the language id that part lookups remap by. The engine's lookup cache, on-demand loading
// by item name, listeners and their reload notifications are not built yet; until they are, a reload tells nobody.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "skin/LxSkinReader.h"
#include "skin/SkinFile.h"
#include "skin/SkinImageList.h"
#include "skin/SkinItemList.h"

namespace lx {

class TLxSkinEngine {
public:
    TLxSkinEngine();
    ~TLxSkinEngine();
    TLxSkinEngine(const TLxSkinEngine&) = delete;
    TLxSkinEngine& operator=(const TLxSkinEngine&) = delete;

    // The component name: "SkinEngine" for the global engine.
    const std::u16string& Name() const { return name_; }

    // Makes `path` the skin folder (through the reader); a folder that differs from the current one reloads.
    void SetSkinFolder(const std::u16string& path) { reader_->SetSkinFolder(path); }
    const std::u16string& SkinFolder() const { return reader_->SkinFolder(); }
    // Loads the skin file of that name from the skin folder and keeps it; false, keeping nothing of it, when it
    // is missing, not well-formed, holds no Item, or fails while it is read. Never raises.
    bool AddSkinFile(const std::u16string& name);
    // Drops every file, item and image, then loads the files of SkinFileNames again, in order. The old objects
    // are freed only at the end, also when loading fails. Always true.
    bool Reload();
    // The item of that name among the loaded ones (names compared without case; an empty name finds "Default"),
    // or null.
    TSkinItem* FindItem(std::u16string_view name) const;

    // The loaded files, in loading order.
    int FileCount() const { return static_cast<int>(files_.size()); }
    TSkinFile* Files(int index) const;
    // Every item of every loaded file, by name; the first item of a name wins.
    TSkinItemList& Items() { return items_; }
    const TSkinItemList& Items() const { return items_; }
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
    friend void InitSkinEngine();
    // A file's list of items tells the index about every item that enters or leaves it.
    void FileItemChanged(TSkinItem* item, TListNotification action);

    std::u16string name_;
    int langID_ = 0;
    bool destroying_ = false;
    std::vector<std::u16string> skinFileNames_{u"Controls"};
    TSkinItemList items_;
    TSkinShareImageList images_;
    std::vector<std::unique_ptr<TSkinFile>> files_;
    std::unique_ptr<TLxFileSkinReader> reader_;
};

// The engine made by the skin unit's initialisation, named "SkinEngine"; null before and after.
TLxSkinEngine* SkinEngine();
void InitSkinEngine();
void FinalizeSkinEngine();

}  // namespace lx
