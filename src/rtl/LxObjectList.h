#pragma once
// TLxObjectList: a TList of objects of class T that, while OwnsObjects is set, deletes every item that is
// deleted from it (Delete, Remove, Clear, Put, the list's destruction); Extract hands an item back undeleted.
// OnNotify sees every change first, while a deleted item still exists.

#include <memory>

#include "rtl/List.h"

namespace lx {

template <class T>
class TLxObjectList : public TList {
public:
    explicit TLxObjectList(bool ownsObjects = true) : ownsObjects_(ownsObjects) {}
    ~TLxObjectList() override { Clear(); }

    bool OwnsObjects() const { return ownsObjects_; }
    // Clearing it for a moment empties the list without deleting the items.
    void SetOwnsObjects(bool owns) { ownsObjects_ = owns; }

    // The list's operations with the item type; the list takes ownership of added items while OwnsObjects is set.
    int Add(T* item) { return TList::Add(item); }
    void Insert(int index, T* item) { TList::Insert(index, item); }
    int Remove(T* item) { return TList::Remove(item); }
    // The caller owns the item returned.
    T* Extract(T* item) { return static_cast<T*>(TList::Extract(item)); }
    int IndexOf(const T* item) const { return TList::IndexOf(item); }
    T* Get(int index) const { return static_cast<T*>(TList::Get(index)); }
    void Put(int index, T* item) { TList::Put(index, item); }
    T* First() const { return static_cast<T*>(TList::First()); }
    T* Last() const { return static_cast<T*>(TList::Last()); }

    // Told of every item that enters or leaves the list, before a deleted item is deleted.
    TEvent<void(T* item, TListNotification action)> OnNotify;

protected:
    // OnNotify first, then the deletion of a deleted item, then the base notification.
    void Notify(void* item, TListNotification action) override {
        T* object = static_cast<T*>(item);
        // A deleted item has left the list already; it must not leak because a handler failed.
        std::unique_ptr<T> deleted(ownsObjects_ && action == TListNotification::lnDeleted ? object : nullptr);
        if (OnNotify) OnNotify(object, action);
        deleted.reset();
        TList::Notify(item, action);
    }

private:
    bool ownsObjects_;
};

}  // namespace lx
