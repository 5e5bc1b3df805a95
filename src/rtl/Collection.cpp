/*
 * Implements an owning list whose items add and remove themselves. An item's constructor and
 * destructor go through SetCollection and RemoveItem, which keep the item's back pointer and the
 * list in step. Changes end in the virtual Update, with an item or with null for the whole list,
 * and a nonzero update count holds them back until the outermost EndUpdate. Notify reports single
 * additions and deletions and is not held back by that count.
 */
#include "rtl/Collection.h"

#include <algorithm>

#include "foundation/ScopeGuard.h"
#include "foundation/Text.h"
#include "rtl/Errors.h"
#include "rtl/Published.h"

namespace lx {

LX_PUBLISHED(TCollectionItem) {
}

LX_PUBLISHED(TCollection) {
}

LX_PUBLISHED(TOwnedCollection) {
}

TCollectionItem::TCollectionItem(TCollection* collection) {
    SetCollection(collection);
}

TCollectionItem::~TCollectionItem() {
    if (collection_) collection_->RemoveItem(*this);
}

void TCollectionItem::SetCollection(TCollection* collection) {
    if (collection == collection_) return;
    // Leaving comes first, because InsertItem overwrites the back pointer. The item gets a new ID
    // in the new collection, which hears cnAdded but gets no Update from here.
    if (collection_) collection_->RemoveItem(*this);
    if (collection) collection->InsertItem(*this);
}

int TCollectionItem::Index() const {
    if (!collection_) return -1;
    const auto& items = collection_->items_;
    return static_cast<int>(std::find(items.begin(), items.end(), this) - items.begin());
}

void TCollectionItem::SetIndex(int index) {
    const int current = Index();
    if (current < 0 || index < 0 || index == current) return;
    auto& items = collection_->items_;
    // Past-the-end positions mean the last place. The limit is taken before the erase: moving A to
    // 2 in A, B, C leaves B, C, and inserting at 2 gives B, C, A.
    index = std::min(index, static_cast<int>(items.size()) - 1);
    items.erase(items.begin() + current);
    items.insert(items.begin() + index, this);
    Changed(true);
}

std::u16string TCollectionItem::GetNamePath() const {
    if (!collection_) return ClassName();
    return collection_->GetNamePath() + u"[" + IntToStr(Index()) + u"]";
}

TPersistent* TCollectionItem::GetOwner() const {
    return collection_;
}

void TCollectionItem::Changed(bool allItems) {
    if (collection_ && collection_->updateCount_ == 0) collection_->Update(allItems ? nullptr : this);
}

TCollection::TCollection(TClass itemClass) : itemClass_(itemClass) {
}

// Unlike Clear, this sends no cnDeleting: overrides in derived classes can no longer be reached
// here.
TCollection::~TCollection() {
    ++updateCount_;                                // no change notifications while the items go
    while (!items_.empty()) delete items_.back();  // owned items leave the list in their destructor
}

TCollectionItem* TCollection::Items(int index) const {
    if (index < 0 || index >= Count()) RaiseListError(SListIndexError, index);
    return items_[std::size_t(index)];
}

TCollectionItem& TCollection::Add() {
    // The item's base constructor has already put it in items_ when this returns, so only the
    // change is left to tell.
    TCollectionItem& item = itemClass_->CreateItem(*this);
    Changed();
    return item;
}

TCollectionItem& TCollection::Insert(int index) {
    TCollectionItem& item = Add();
    // A negative index is ignored by the base SetIndex, which leaves the item at the end.
    item.SetIndex(index);
    return item;
}

void TCollection::Delete(int index) {
    TCollectionItem* item = Items(index);
    // Told before the delete, while the item is still whole and in the list; its destructor then
    // removes it and triggers Update.
    Notify(item, cnDeleting);
    delete item;  // owned
}

void TCollection::Clear() {
    if (items_.empty()) return;
    // Each deleted item calls Changed through RemoveItem; the raised count folds these calls into
    // one.
    BeginUpdate();
    while (!items_.empty()) {
        Notify(items_.back(), cnDeleting);
        delete items_.back();  // owned
    }
    EndUpdate();
}

TCollectionItem* TCollection::FindItemID(int id) const {
    for (TCollectionItem* item : items_)
        if (item->id_ == id) return item;
    return nullptr;
}

void TCollection::Assign(const TPersistent* source) {
    if (const auto* other = dynamic_cast<const TCollection*>(source)) {
        BeginUpdate();
        // Ends the update even when creating or assigning an item raises. Clear nests inside it:
        // the count goes 1, 2, 1 and reaches 0 only here.
        const ScopeGuard endUpdate([this] { EndUpdate(); });
        Clear();
        for (TCollectionItem* item : other->items_) Add().Assign(item);
        return;
    }
    TPersistent::Assign(source);
}

void TCollection::BeginUpdate() {
    ++updateCount_;
}

void TCollection::EndUpdate() {
    // A surplus EndUpdate is ignored, so the count can't go negative.
    if (updateCount_ > 0 && --updateCount_ == 0) Changed();
}

void TCollection::Changed() {
    if (updateCount_ == 0) Update(nullptr);
}

std::u16string TCollection::GetNamePath() const {
    const TPersistent* owner = GetOwner();
    if (!owner) return ClassName();
    const std::u16string ownerPath = owner->GetNamePath();
    if (ownerPath.empty()) return ClassName();
    for (const TPropInfo* p : owner->ClassType()->Properties()) {
        // The kind is tested first because GetObject raises for a property of another kind. With
        // owner path "List1" and a property "Columns", the result is "List1.Columns", and its item
        // 2 becomes "List1.Columns[2]".
        if (p->Kind() == tkClass && p->GetObject(*owner) == this) return ownerPath + u"." + p->Name();
    }
    return ownerPath + u"." + ClassName();
}

void TCollection::InsertItem(TCollectionItem& item) {
    items_.push_back(&item);
    item.collection_ = this;
    // The counter only goes up, so the ID of a removed item is not given out again.
    item.id_ = nextId_++;
    Notify(&item, cnAdded);
}

void TCollection::RemoveItem(TCollectionItem& item) {
    auto it = std::find(items_.begin(), items_.end(), &item);
    if (it == items_.end()) return;
    items_.erase(it);
    // The item is unlinked before Changed, so Update sees the list without it.
    item.collection_ = nullptr;
    Changed();
}

}  // namespace lx
