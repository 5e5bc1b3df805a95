#pragma once
// TSkinItemList: skin items by name, in one of two roles fixed at construction. A skin file's own list owns its
// items and keeps them in file order; the engine's index does not own them, keeps the names sorted (compared
// without case) and ignores a name it holds already. Both tell OnNotify of every item that enters or leaves.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/List.h"
#include "rtl/Object.h"
#include "rtl/Strings.h"

namespace lx {

class TLxSkinEngine;
class TSkinItem;
class TSkinItemList;

// Walks a list: the position starts before the first item; MoveNext advances while an item follows.
class TSkinItemListEnumerator {
public:
    explicit TSkinItemListEnumerator(const TSkinItemList& list) : list_(list) {}

    bool MoveNext();
    TSkinItem* Current() const;

private:
    const TSkinItemList& list_;
    int position_ = -1;
};

class TSkinItemList : public TObject {
    LX_CLASS(TSkinItemList, TObject)
public:
    // Called after an item entered (lnAdded) or left (lnExtracted, lnDeleted) the list; a deleted item of a list
    // that owns its items still exists while the handler runs.
    using TNotifyHandler = std::function<void(TSkinItem* item, TListNotification action)>;

    TSkinItemList(TLxSkinEngine* engine, bool ownsItems);
    // Clears the list, with its notifications.
    ~TSkinItemList() override;

    // A list that owns its items takes the item and appends it under its Name. Raises EInvalidOperation on an
    // index.
    void Add(std::unique_ptr<TSkinItem> item);
    // An index adds the item under its Name in sorted place, unless the name is there already (then nothing
    // happens). Raises EInvalidOperation on a list that owns its items.
    void Add(TSkinItem& item);
    // Takes the item out of an index (notifying lnExtracted); returns it, or null when it is not listed. Raises
    // EInvalidOperation on a list that owns its items, which give them up only with the list.
    TSkinItem* Remove(TSkinItem* item);
    // Empties the list from the last item to the first, notifying lnDeleted for each (a handler's error is
    // ignored and the next item proceeds); a list that owns its items frees each after its notification.
    void Clear();

    int Count() const { return names_.Count(); }
    // The item at that index, or null outside 0..Count-1.
    TSkinItem* Items(int index) const;
    // The index of the (first) item of that name, compared without case, or -1.
    int IndexOf(std::u16string_view name) const;
    TSkinItemListEnumerator GetEnumerator() const { return TSkinItemListEnumerator(*this); }

    TLxSkinEngine* Engine() const { return engine_; }
    bool OwnsItems() const { return ownsItems_; }
    const TNotifyHandler& OnNotify() const { return onNotify_; }
    void SetOnNotify(TNotifyHandler handler) { onNotify_ = std::move(handler); }

private:
    void Notify(TSkinItem* item, TListNotification action);

    TLxSkinEngine* engine_;
    bool ownsItems_;
    // The item names with the items as their objects.
    TStringList names_;
    // The items of a list that owns them, in the order of names_.
    std::vector<std::unique_ptr<TSkinItem>> owned_;
    TNotifyHandler onNotify_;
};

}  // namespace lx
