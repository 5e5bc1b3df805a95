#pragma once
// The capacity rules that the class library's lists share (TList, TLxEventList): how a full list grows, and how a
// capacity asked for is checked and reserved.

#include <algorithm>
#include <vector>

#include "rtl/Errors.h"

namespace lx {

// The capacity after growing a full list: a quarter more above 64 entries, 16 more above 8, else 4 more. Near the
// bound the list grows up to it; at the bound it grows beyond, so that the new capacity is refused.
inline int GrownCapacity(int capacity, int maxCapacity) {
    const int delta = capacity > 64 ? capacity / 4 : (capacity > 8 ? 16 : 4);
    return capacity == maxCapacity ? capacity + delta : std::min(capacity + delta, maxCapacity);
}

// Reserves room for `capacity` items (or gives room back when it shrinks) and records it in `current`. Raises
// EListError "List capacity out of bounds (%d)" below the item count or above maxCapacity.
template <class T>
void SetListCapacity(std::vector<T>& items, int& current, int capacity, int maxCapacity) {
    if (capacity < static_cast<int>(items.size()) || capacity > maxCapacity)
        RaiseListError(SListCapacityError, capacity);
    if (capacity == current) return;
    if (capacity < current) {
        items.shrink_to_fit();
    } else {
        items.reserve(static_cast<std::size_t>(capacity));
    }
    current = capacity;
}

}  // namespace lx
