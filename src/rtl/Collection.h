#pragma once
// TCollection and TCollectionItem: a persistent list of items of one class, stored in forms as a collection value
// (each item with its published properties). The collection owns its items.

#include <string>
#include <vector>

#include "rtl/Persistent.h"

namespace lx {

class TCollection;

class TCollectionItem : public TPersistent {
    LX_CLASS(TCollectionItem, TPersistent)
public:
    // Adds the new item to the collection (when given), which then owns it.
    explicit TCollectionItem(TCollection* collection);
    // Leaves the collection.
    ~TCollectionItem() override;

    TCollection* Collection() const { return collection_; }
    // Moves the item into another collection (or none: the caller then owns it).
    void SetCollection(TCollection* collection);
    // A number unique within the collection, kept across reordering.
    int ID() const { return id_; }
    int Index() const;
    virtual void SetIndex(int index);
    virtual std::u16string DisplayName() const { return ClassName(); }
    // The collection's path followed by "[index]".
    std::u16string GetNamePath() const override;
    TPersistent* GetOwner() const override;

protected:
    // Tells the collection that this item (or, with allItems, every item) changed.
    void Changed(bool allItems);

private:
    friend class TCollection;
    TCollection* collection_ = nullptr;
    int id_ = 0;
};

enum TCollectionNotification { cnAdded, cnExtracting, cnDeleting };

class TCollection : public TPersistent {
    LX_CLASS(TCollection, TPersistent)
public:
    // Items are made of itemClass, which must derive from TCollectionItem and take the collection in its constructor.
    explicit TCollection(TClass itemClass);
    ~TCollection() override;

    TClass ItemClass() const { return itemClass_; }
    int Count() const { return static_cast<int>(items_.size()); }
    // Raises EListError "List index out of bounds (%d)" for a bad index.
    TCollectionItem* Items(int index) const;
    TCollectionItem& Add();
    TCollectionItem& Insert(int index);
    void Delete(int index);
    void Clear();
    TCollectionItem* FindItemID(int id) const;
    // Copies another collection: the items are replaced by new ones assigned from the source's.
    void Assign(const TPersistent* source) override;

    // Changes between BeginUpdate and EndUpdate are told once, at the end.
    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return updateCount_; }
    // A change of the item (null: of the whole collection); the base does nothing.
    virtual void Update(TCollectionItem* /*item*/) {}
    TPersistent* GetOwner() const override { return nullptr; }
    // The owner's path and the property that holds this collection, when an owner publishes it.
    std::u16string GetNamePath() const override;

protected:
    virtual void Notify(TCollectionItem* /*item*/, TCollectionNotification /*action*/) {}
    void Changed();

private:
    friend class TCollectionItem;
    void InsertItem(TCollectionItem& item);
    void RemoveItem(TCollectionItem& item);

    TClass itemClass_;
    // Owned items; freed by Clear and the destructor (the object model's ownership rule).
    std::vector<TCollectionItem*> items_;
    int nextId_ = 0;
    int updateCount_ = 0;
};

// A collection that belongs to a persistent object (a component publishing it), for GetNamePath.
class TOwnedCollection : public TCollection {
    LX_CLASS(TOwnedCollection, TCollection)
public:
    TOwnedCollection(TPersistent* owner, TClass itemClass) : TCollection(itemClass), owner_(owner) {}
    TPersistent* GetOwner() const override { return owner_; }

private:
    TPersistent* owner_;
};

}  // namespace lx
