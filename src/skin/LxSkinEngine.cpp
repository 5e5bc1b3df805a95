#include "skin/LxSkinEngine.h"

#include "foundation/Text.h"
#include "rtl/Published.h"
#include "skin/SkinItem.h"

namespace lx {

LX_PUBLISHED(TLxSkinEngine) {
}

namespace {
std::unique_ptr<TLxSkinEngine> globalEngine;
int initCount = 0;
}  // namespace

TLxSkinEngine::TLxSkinEngine(TComponent* owner)
    : TComponent(owner), items_(this, false), reader_(std::make_unique<TLxFileSkinReader>(this)) {
    items_.SetOnNotify([this](TSkinItem* item, TListNotification action) { IndexItemChanged(item, action); });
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

void TLxSkinEngine::IndexItemChanged(TSkinItem* item, TListNotification action) {
    if (action != TListNotification::lnAdded && item == cacheItem_) DropCache();
}

void TLxSkinEngine::DropCache() const {
    cacheName_.clear();
    cacheItem_ = nullptr;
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
    // The old files and images stay alive until the end, so that the listeners, and every control they tell,
    // still hold valid objects while they fetch the new ones; the images go first, as the files do not own them.
    std::vector<std::unique_ptr<TSkinFile>> oldFiles = std::move(files_);
    files_.clear();
    TSkinShareImageList oldImages;
    oldImages.TakeOver(images_);
    items_.Clear();
    DropCache();
    for (const std::u16string& name : skinFileNames_) AddSkinFile(name);
    OnAfterLoad(this);
    OnSkinChange(this);
    NotifyListeners(kSkinLoaded);
    NotifyListeners(kSkinChanged);
    return true;
}

void TLxSkinEngine::NotifyListeners(int kind) {
    // A listener may remove itself or another one while it runs: the list is walked as it was, and a listener
    // that has left it meanwhile is not called.
    std::vector<TMethod> listeners;
    listeners.reserve(static_cast<std::size_t>(listeners_.Count()));
    for (int i = 0; i < listeners_.Count(); ++i) listeners.push_back(listeners_.Get(i));
    for (const TMethod& listener : listeners) {
        if (listeners_.IndexOf(listener) >= 0) TSkinChangeEvent{listener}(this, kind);
    }
}

TSkinItem* TLxSkinEngine::FindItem(std::u16string_view name) const {
    if (cacheItem_ && name == cacheName_) return cacheItem_;
    TSkinItem* item = items_.Items(items_.IndexOf(name.empty() ? std::u16string_view(u"Default") : name));
    if (item) {
        cacheName_ = name;
        cacheItem_ = item;
    }
    return item;
}

bool TLxSkinEngine::IsFileLoaded(std::u16string_view name) const {
    for (const auto& file : files_) {
        if (SameText(file->FileName(), name)) return true;
    }
    return false;
}

TSkinItem* TLxSkinEngine::GetItem(const std::u16string& name) {
    if (name.empty()) return nullptr;
    if (TSkinItem* item = FindItem(name)) return item;
    // A file that is loaded already but holds no item of its own name would otherwise be read and kept once
    // more at every call, and a control asks at every skin change.
    if (IsFileLoaded(name) || !AddSkinFile(name)) return nullptr;
    return FindItem(name);
}

TSkinItemPart* TLxSkinEngine::GetPart(const std::u16string& name, int partId) {
    TSkinItem* item = GetItem(name);
    return item ? item->PartById(partId) : nullptr;
}

bool TLxSkinEngine::AddListener(const TSkinChangeEvent& listener) {
    if (!listener) return false;
    return listeners_.Add(listener.Method()) >= 0;
}

bool TLxSkinEngine::RemoveListener(const TSkinChangeEvent& listener) {
    return listeners_.Remove(listener.Method()) >= 0;
}

void TLxSkinEngine::AddSharedImage(const std::u16string& name, std::unique_ptr<TGraphic> bitmap) {
    images_.Add(name, std::move(bitmap));
}

TLxSkinEngine* SkinEngine() {
    return globalEngine.get();
}

void InitSkinEngine() {
    if (initCount++ > 0 || globalEngine) return;
    globalEngine = std::make_unique<TLxSkinEngine>();
    globalEngine->SetName(u"SkinEngine");
}

void FinalizeSkinEngine() {
    if (initCount == 0 || --initCount > 0) return;
    globalEngine.reset();
}

}  // namespace lx
