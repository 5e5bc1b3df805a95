#include "rtl/LxEventList.h"

#include <algorithm>

#include "rtl/Errors.h"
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
    if (Count() == capacity_) Grow();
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

const TMethod& TLxEventList::Get(int index) const {
    if (index < 0 || index >= Count()) RaiseListError(SListIndexError, index);
    return items_[static_cast<std::size_t>(index)];
}

void TLxEventList::Grow() {
    // A quarter more above 64 entries, 16 more above 8, else 4 more.
    const int delta = capacity_ > 64 ? capacity_ / 4 : (capacity_ > 8 ? 16 : 4);
    // Near the bound the list grows up to it; at the bound growing is a capacity error.
    SetCapacity(capacity_ == MaxCapacity ? capacity_ + delta : std::min(capacity_ + delta, MaxCapacity));
}

void TLxEventList::SetCapacity(int capacity) {
    if (capacity < Count() || capacity > MaxCapacity) RaiseListError(SListCapacityError, capacity);
    if (capacity == capacity_) return;
    if (capacity < capacity_) {
        items_.shrink_to_fit();
    } else {
        items_.reserve(static_cast<std::size_t>(capacity));
    }
    capacity_ = capacity;
}

}  // namespace lx
