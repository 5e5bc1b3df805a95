#pragma once
// TList: the class library's list of untyped pointers, with a notification for every item that enters or
// leaves, which owning lists build on.

#include <functional>
#include <vector>

#include "rtl/Object.h"

namespace lx {

enum class TListNotification { lnAdded = 0, lnExtracted = 1, lnDeleted = 2 };

class TList : public TObject {
    LX_CLASS(TList, TObject)
public:
    // Largest count and capacity a list takes.
    static constexpr int MaxListSize = 134217727;

    TList() = default;
    // Empties the list without notifications: a derived class whose Notify must see the items (an owning list)
    // calls Clear in its own destructor, while its Notify still runs.
    ~TList() override;

    // Appends; returns the new item's index.
    int Add(void* item);
    // Raises EListError "List index out of bounds (%d)" unless 0 <= index <= Count.
    void Insert(int index, void* item);
    // Removes the item at the index (notified as deleted); raises the index error.
    void Delete(int index);
    // Removes the first occurrence (notified as deleted); returns its former index or -1.
    int Remove(void* item);
    // Removes the first occurrence without deleting it (notified as extracted); returns it, or null when absent.
    void* Extract(void* item);
    // Deletes every item, last first, and releases the memory.
    void Clear();
    // Moves an item to another index, without notifications; raises the index error for either index.
    void Move(int currentIndex, int newIndex);
    void Exchange(int index1, int index2);
    // Drops null entries, without notifications.
    void Pack();
    // Sorts with a comparison that answers negative, zero or positive; equal items keep their order.
    void Sort(const std::function<int(void* a, void* b)>& compare);

    // First index of the item, or -1.
    int IndexOf(const void* item) const;
    // Raises the index error for an index outside 0..Count-1.
    void* Get(int index) const;
    // Replaces an item: the old one is notified as deleted, the new one as added.
    void Put(int index, void* item);
    // Raise the index error on an empty list.
    void* First() const { return Get(0); }
    void* Last() const { return Get(Count() - 1); }

    int Count() const { return static_cast<int>(items_.size()); }
    // Growing appends nulls; shrinking deletes from the end. Raises "List count out of bounds (%d)".
    void SetCount(int count);
    int Capacity() const { return capacity_; }
    // Raises "List capacity out of bounds (%d)" below Count or above MaxListSize.
    void SetCapacity(int capacity);

protected:
    // Called after an item entered (lnAdded) or left (lnExtracted, lnDeleted) the list; never for null items.
    virtual void Notify(void* item, TListNotification action);

private:
    void CheckIndex(int index) const;

    std::vector<void*> items_;
    int capacity_ = 0;
};

}  // namespace lx
