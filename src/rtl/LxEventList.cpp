/*
 * Keeps method references in the order they were added and lets each in once. Add and Remove both
 * search with IndexOf first, so a method added twice needs one Remove. Growth follows the shared
 * capacity rules.
 */
#include "rtl/LxEventList.h"

#include <algorithm>

#include "rtl/Errors.h"
#include "rtl/ListCapacity.h"
#include "rtl/Published.h"

namespace lx {

LX_PUBLISHED(TLxEventList) {
}

int TLxEventList::IndexOf(const TMethod& method) const {
    const auto found = std::find(items_.begin(), items_.end(), method);
    return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
}

int TLxEventList::Add(const TMethod& method) {
    const int found = IndexOf(method);
    if (found >= 0) return found;
    if (Count() == capacity_) SetCapacity(GrownCapacity(capacity_, MaxCapacity));
    items_.push_back(method);
    return Count() - 1;
}

int TLxEventList::Remove(const TMethod& method) {
    const int index = IndexOf(method);
    if (index >= 0) Delete(index);
    return index;
}

void TLxEventList::Delete(int index) {
    if (index < 0 || index >= Count()) RaiseListError(SListIndexError, index);
    items_.erase(items_.begin() + index);
}

// The reference points into the vector, so adding or deleting entries can leave it dangling; copy
// the method before calling code that may change the list.
const TMethod& TLxEventList::Get(int index) const {
    if (index < 0 || index >= Count()) RaiseListError(SListIndexError, index);
    return items_[static_cast<std::size_t>(index)];
}

void TLxEventList::SetCapacity(int capacity) {
    SetListCapacity(items_, capacity_, capacity, MaxCapacity);
}

}  // namespace lx
