/*
 * Keeps untyped pointers in a vector, with a separate capacity beside it that decides when the
 * list grows. Add goes through Insert, Remove and a shrinking SetCount go through Delete, and
 * Clear goes through SetCount, while Extract and Put notify by themselves. The vector is changed
 * before Notify is called, so an override finds the list in its new state.
 */
#include "rtl/List.h"

#include <algorithm>

#include "rtl/Errors.h"
#include "rtl/ListCapacity.h"
#include "rtl/Published.h"

namespace lx {

LX_PUBLISHED(TList) {
}

TList::~TList() = default;

void TList::CheckIndex(int index) const {
    if (index < 0 || index >= Count()) RaiseListError(SListIndexError, index);
}

int TList::Add(void* item) {
    const int index = Count();
    Insert(index, item);
    return index;
}

void TList::Insert(int index, void* item) {
    if (index < 0 || index > Count()) RaiseListError(SListIndexError, index);
    // GrownCapacity takes an empty list to 4, then 8, 12 and 28. At MaxListSize it answers a
    // larger number, which SetCapacity refuses with an error before the vector is touched.
    if (Count() == capacity_) SetCapacity(GrownCapacity(capacity_, MaxListSize));
    items_.insert(items_.begin() + index, item);
    if (item) Notify(item, TListNotification::lnAdded);
}

void TList::Delete(int index) {
    CheckIndex(index);
    void* item = items_[static_cast<std::size_t>(index)];
    items_.erase(items_.begin() + index);
    if (item) Notify(item, TListNotification::lnDeleted);
}

int TList::Remove(void* item) {
    const int index = IndexOf(item);
    if (index >= 0) Delete(index);
    return index;
}

void* TList::Extract(void* item) {
    const int index = IndexOf(item);
    if (index < 0) return nullptr;
    items_.erase(items_.begin() + index);
    if (item) Notify(item, TListNotification::lnExtracted);
    return item;
}

void TList::Clear() {
    // The count goes first, because SetCapacity refuses a capacity below it.
    SetCount(0);
    SetCapacity(0);
}

void TList::Move(int currentIndex, int newIndex) {
    if (currentIndex == newIndex) return;
    CheckIndex(newIndex);
    CheckIndex(currentIndex);
    void* item = items_[static_cast<std::size_t>(currentIndex)];
    items_.erase(items_.begin() + currentIndex);
    // The new index counts after the removal: moving index 0 to 2 in A B C D leaves B C D, then
    // gives B C A D.
    items_.insert(items_.begin() + newIndex, item);
}

void TList::Exchange(int index1, int index2) {
    CheckIndex(index1);
    CheckIndex(index2);
    std::swap(items_[static_cast<std::size_t>(index1)], items_[static_cast<std::size_t>(index2)]);
}

void TList::Pack() {
    std::erase(items_, nullptr);
}

void TList::Sort(const std::function<int(void* a, void* b)>& compare) {
    // A merge sort stays within the list even when the comparison contradicts itself, which std::sort does not.
    std::stable_sort(items_.begin(), items_.end(), [&](void* a, void* b) { return compare(a, b) < 0; });
}

int TList::IndexOf(const void* item) const {
    const auto found = std::find(items_.begin(), items_.end(), item);
    return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
}

void* TList::Get(int index) const {
    CheckIndex(index);
    return items_[static_cast<std::size_t>(index)];
}

void TList::Put(int index, void* item) {
    CheckIndex(index);
    void* old = items_[static_cast<std::size_t>(index)];
    // Putting the same pointer back must not notify, or an owning list would delete an item it
    // still holds.
    if (old == item) return;
    items_[static_cast<std::size_t>(index)] = item;
    if (old) Notify(old, TListNotification::lnDeleted);
    if (item) Notify(item, TListNotification::lnAdded);
}

void TList::SetCount(int count) {
    if (count < 0 || count > MaxListSize) RaiseListError(SListCountError, count);
    if (count > capacity_) SetCapacity(count);
    if (count > Count()) {
        items_.resize(static_cast<std::size_t>(count), nullptr);
    } else {
        // Going down from 5 items to 3 deletes index 4, then 3, so no remaining item has to shift.
        for (int i = Count() - 1; i >= count; --i) Delete(i);
    }
}

void TList::SetCapacity(int capacity) {
    SetListCapacity(items_, capacity_, capacity, MaxListSize);
}

void TList::Notify(void*, TListNotification) {
}

}  // namespace lx
