#pragma once
// TInterfaceList: a list of counted references (Ref<IXMLNode>, std::shared_ptr<T>, ...) that holds one
// reference per entry, so an object lives at least as long as it is listed. Every operation takes the list's
// lock; Lock and Unlock hold it across several operations. A released object may use the
// list again from its destructor: the list is consistent whenever a reference is released. Entries are compared by
// identity (the reference type's ==).

#include <algorithm>
#include <mutex>
#include <vector>

#include "rtl/Errors.h"

namespace lx {

template <class Ref>
class TInterfaceList {
public:
    TInterfaceList() = default;
    TInterfaceList(const TInterfaceList&) = delete;
    TInterfaceList& operator=(const TInterfaceList&) = delete;

    int Add(Ref item) {
        std::lock_guard guard(lock_);
        items_.push_back(std::move(item));
        return static_cast<int>(items_.size()) - 1;
    }
    // Raises EListError "List index out of bounds (%d)" unless 0 <= index <= Count.
    void Insert(int index, Ref item) {
        std::lock_guard guard(lock_);
        if (index < 0 || index > CountLocked()) RaiseListError(SListIndexError, index);
        items_.insert(items_.begin() + index, std::move(item));
    }
    void Delete(int index) {
        std::lock_guard guard(lock_);
        CheckIndex(index);
        Ref removed = std::move(items_[static_cast<std::size_t>(index)]);
        items_.erase(items_.begin() + index);
    }
    // Removes the first entry equal to item; returns its former index or -1.
    int Remove(const Ref& item) {
        std::lock_guard guard(lock_);
        const int index = IndexOfLocked(item);
        if (index < 0) return -1;
        Ref removed = std::move(items_[static_cast<std::size_t>(index)]);
        items_.erase(items_.begin() + index);
        return index;
    }
    // Removes the first entry equal to item and returns it (empty when absent).
    Ref Extract(const Ref& item) {
        std::lock_guard guard(lock_);
        const int index = IndexOfLocked(item);
        if (index < 0) return Ref();
        Ref found = std::move(items_[static_cast<std::size_t>(index)]);
        items_.erase(items_.begin() + index);
        return found;
    }
    void Clear() {
        std::vector<Ref> released;
        {
            std::lock_guard guard(lock_);
            released.swap(items_);
        }
    }
    void Exchange(int index1, int index2) {
        std::lock_guard guard(lock_);
        CheckIndex(index1);
        CheckIndex(index2);
        std::swap(items_[static_cast<std::size_t>(index1)], items_[static_cast<std::size_t>(index2)]);
    }

    int IndexOf(const Ref& item) const {
        std::lock_guard guard(lock_);
        return IndexOfLocked(item);
    }
    // Raises the index error outside 0..Count-1.
    Ref Get(int index) const {
        std::lock_guard guard(lock_);
        CheckIndex(index);
        return items_[static_cast<std::size_t>(index)];
    }
    void Put(int index, Ref item) {
        std::lock_guard guard(lock_);
        CheckIndex(index);
        std::swap(items_[static_cast<std::size_t>(index)], item);
    }
    Ref First() const { return Get(0); }
    Ref Last() const {
        std::lock_guard guard(lock_);
        CheckIndex(CountLocked() - 1);
        return items_.back();
    }
    int Count() const {
        std::lock_guard guard(lock_);
        return CountLocked();
    }

    void Lock() const { lock_.lock(); }
    void Unlock() const { lock_.unlock(); }

private:
    int CountLocked() const { return static_cast<int>(items_.size()); }
    void CheckIndex(int index) const {
        if (index < 0 || index >= CountLocked()) RaiseListError(SListIndexError, index);
    }
    int IndexOfLocked(const Ref& item) const {
        const auto found = std::find(items_.begin(), items_.end(), item);
        return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
    }

    mutable std::recursive_mutex lock_;
    std::vector<Ref> items_;
};

}  // namespace lx
