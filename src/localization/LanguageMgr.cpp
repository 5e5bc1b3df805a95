/*
 * Finds language files, keeps them in a list that owns them, and routes text lookups and form
 * translation to the one selected. LoadFromMask fills the list with header values, SelectById
 * loads one item's document and points current_ at it, and GetText and Translate then go through
 * that pointer. Because current_ is a plain pointer into the list, it must be reset before the
 * list is cleared.
 */
#include "localization/LanguageMgr.h"

#include "foundation/Text.h"
#include "localization/LanguageSystem.h"
#include "rtl/ApplicationExceptionHandler.h"
#include "rtl/Errors.h"
#include "rtl/Published.h"

namespace lx {

LX_PUBLISHED(TLanguageList) {
}

TLanguageList::TLanguageList(TLanguageMgr& manager) : manager_(manager) {
}

TLanguageList::~TLanguageList() = default;

TLanguageItem* TLanguageList::AddFile(const std::u16string& fileName) {
    // A local owner frees the item when the header is refused or reading throws, so the list never
    // holds a half-loaded one.
    auto item = std::make_unique<TLanguageItem>(*this, fileName);
    if (!item->LoadHeader()) return nullptr;
    items_.push_back(std::move(item));
    // The pointer stays valid when the vector grows, because the vector moves only the owning
    // pointers; Clear ends it.
    return items_.back().get();
}

void TLanguageList::Clear() {
    items_.clear();
}

int TLanguageList::IndexOfId(std::u16string_view id) const {
    for (int i = 0; i < Count(); ++i) {
        if (SameText(items_[static_cast<std::size_t>(i)]->Id(), id)) return i;
    }
    return -1;
}

TLanguageItem& TLanguageList::Get(int index) const {
    if (index < 0 || index >= Count()) RaiseListError(SListIndexError, index);
    return *items_[static_cast<std::size_t>(index)];
}

LX_PUBLISHED(TLanguageMgr) {
}

// The list gets a manager still under construction, which works because its constructor only
// stores the reference.
TLanguageMgr::TLanguageMgr() : system_(CreateLanguageSystem()), list_(std::make_unique<TLanguageList>(*this)) {
}

TLanguageMgr::~TLanguageMgr() = default;

std::unique_ptr<TLanguageSystem> TLanguageMgr::SetSystem(std::unique_ptr<TLanguageSystem> system) {
    // After the swap the parameter holds the previous services, which go back to the caller.
    system_.swap(system);
    return system;
}

int TLanguageMgr::LoadFromMask(const std::u16string& mask) {
    // Reset even for an empty mask: the old list then stays, but nothing is selected.
    current_ = nullptr;
    itemIndex_ = -1;
    if (mask.empty()) return 0;
    list_->Clear();
    int count = 0;
    for (const std::u16string& path : system_->FindFiles(mask)) {
        TLanguageItem* item = nullptr;
        try {
            item = list_->AddFile(path);
        } catch (...) {
            // One broken file must not keep the others from loading; the user is told why it was skipped.
            ApplicationHandleException(std::current_exception());
        }
        if (!item) continue;
        // Only the header values are kept until the language is selected.
        item->FreeDocument();
        ++count;
    }
    return count;
}

bool TLanguageMgr::SelectById(std::u16string_view id) {
    const int index = list_->IndexOfId(id);
    // An unknown Id sets the index to -1 while current_ keeps its earlier value.
    itemIndex_ = index;
    if (index < 0) return false;
    TLanguageItem& item = list_->Get(index);
    bool loaded = false;
    try {
        loaded = item.Load();
    } catch (...) {
        // The file changed since the folder was read and no longer loads: its texts fall back to the defaults.
        ApplicationHandleException(std::current_exception());
    }
    // The item becomes current even when loading failed, so the handler still receives its LangID;
    // only the result tells the caller about the failure.
    current_ = &item;
    if (langIdHandler_) langIdHandler_(item.LangID());
    return loaded;
}

std::u16string TLanguageMgr::GetText(std::u16string_view key, const std::u16string& defaultText) {
    return current_ ? current_->GetText(key, defaultText) : defaultText;
}

bool TLanguageMgr::Translate(TComponent& form) {
    if (!current_) return false;
    current_->Translate(form);
    return true;
}

}  // namespace lx
