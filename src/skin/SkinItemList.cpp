#include "skin/SkinItemList.h"

#include <algorithm>

#include "rtl/Errors.h"
#include "rtl/Published.h"
#include "skin/SkinItem.h"

namespace lx {

LX_PUBLISHED(TSkinItemList) {
}

bool TSkinItemListEnumerator::MoveNext() {
    if (position_ >= list_.Count() - 1) return false;
    ++position_;
    return true;
}

TSkinItem* TSkinItemListEnumerator::Current() const {
    return list_.Items(position_);
}

TSkinItemList::TSkinItemList(TLxSkinEngine* engine, bool ownsItems) : engine_(engine), ownsItems_(ownsItems) {
    // The engine's index finds names quickly and keeps the first item of a name.
    names_.SetSorted(!ownsItems);
    names_.SetDuplicates(dupIgnore);
}

TSkinItemList::~TSkinItemList() {
    Clear();
}

void TSkinItemList::Add(std::unique_ptr<TSkinItem> item) {
    if (!ownsItems_) throw EInvalidOperation(u"An index of skin items cannot own an item");
    if (!item) return;
    TSkinItem* added = item.get();
    owned_.push_back(std::move(item));
    names_.AddObject(added->Name(), added);
    Notify(added, TListNotification::lnAdded);
}

void TSkinItemList::Add(TSkinItem& item) {
    if (ownsItems_) throw EInvalidOperation(u"A skin file's list of items must own the items it holds");
    if (names_.IndexOf(item.Name()) >= 0) return;
    names_.AddObject(item.Name(), &item);
    Notify(&item, TListNotification::lnAdded);
}

TSkinItem* TSkinItemList::Remove(TSkinItem* item) {
    if (ownsItems_) throw EInvalidOperation(u"A skin file's list of items gives up its items only when it is cleared");
    if (!item || names_.IndexOfObject(item) < 0) return nullptr;
    Notify(item, TListNotification::lnExtracted);
    // The handler may have changed the list; the entry is looked up again.
    const int index = names_.IndexOfObject(item);
    if (index >= 0) names_.Delete(index);
    return item;
}

void TSkinItemList::Clear() {
    // The entries leave first, so that a handler that looks at the list meanwhile sees a consistent one.
    std::vector<TSkinItem*> items;
    items.reserve(static_cast<std::size_t>(Count()));
    for (int i = 0; i < Count(); ++i) items.push_back(Items(i));
    std::vector<std::unique_ptr<TSkinItem>> owned = std::move(owned_);
    owned_.clear();
    names_.Clear();
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
        try {
            Notify(*item, TListNotification::lnDeleted);
        } catch (...) {
            // One listener's failure must not keep the other items in the list, nor alive.
        }
        const auto mine = std::find_if(owned.rbegin(), owned.rend(),
                                       [item](const std::unique_ptr<TSkinItem>& o) { return o.get() == *item; });
        if (mine != owned.rend()) mine->reset();
    }
}

TSkinItem* TSkinItemList::Items(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return static_cast<TSkinItem*>(names_.GetObject(index));
}

int TSkinItemList::IndexOf(std::u16string_view name) const {
    return names_.IndexOf(name);
}

void TSkinItemList::Notify(TSkinItem* item, TListNotification action) {
    if (onNotify_) onNotify_(item, action);
}

}  // namespace lx
