#include "skin/LxSkinEngine.h"

#include "skin/SkinItem.h"

namespace lx {

namespace {
std::unique_ptr<TLxSkinEngine> globalEngine;
}

TLxSkinEngine::TLxSkinEngine() : items_(this, false), reader_(std::make_unique<TLxFileSkinReader>(this)) {
}

TLxSkinEngine::~TLxSkinEngine() {
    // The index lets go of the items before their files free them; the files' notifications are not heeded.
    destroying_ = true;
    items_.Clear();
    files_.clear();
}

TSkinFile* TLxSkinEngine::Files(int index) const {
    if (index < 0 || index >= FileCount()) return nullptr;
    return files_[static_cast<std::size_t>(index)].get();
}

void TLxSkinEngine::FileItemChanged(TSkinItem* item, TListNotification action) {
    if (destroying_ || !item) return;
    if (action == TListNotification::lnAdded)
        items_.Add(*item);
    else
        items_.Remove(item);
}

bool TLxSkinEngine::AddSkinFile(const std::u16string& name) {
    auto file = std::make_unique<TSkinFile>(this);
    file->Items().SetOnNotify([this](TSkinItem* item, TListNotification action) { FileItemChanged(item, action); });
    try {
        if (!file->Load(name)) return false;
    } catch (...) {
        // A faulty file (a colour that does not parse) is dropped whole, whatever went wrong, and the caller only
        // hears that it did not load; freeing it takes its items out of the index again.
        return false;
    }
    files_.push_back(std::move(file));
    return true;
}

bool TLxSkinEngine::Reload() {
    // The old files and images stay alive until the end, so that whoever still holds their objects while the new
    // skin loads holds valid ones; the images go first, as the files do not own them.
    std::vector<std::unique_ptr<TSkinFile>> oldFiles = std::move(files_);
    files_.clear();
    TSkinShareImageList oldImages;
    oldImages.TakeOver(images_);
    items_.Clear();
    for (const std::u16string& name : skinFileNames_) AddSkinFile(name);
    return true;
}

TSkinItem* TLxSkinEngine::FindItem(std::u16string_view name) const {
    return items_.Items(items_.IndexOf(name.empty() ? std::u16string_view(u"Default") : name));
}

void TLxSkinEngine::AddSharedImage(const std::u16string& name, std::unique_ptr<TGraphic> bitmap) {
    images_.Add(name, std::move(bitmap));
}

TLxSkinEngine* SkinEngine() {
    return globalEngine.get();
}

void InitSkinEngine() {
    globalEngine = std::make_unique<TLxSkinEngine>();
    globalEngine->name_ = u"SkinEngine";
}

void FinalizeSkinEngine() {
    globalEngine.reset();
}

}  // namespace lx
