/*
 * Swaps part numbers by language through a linear search in insertion order, so of two entries
 * with the same id and language the earlier one wins.
 */
#include "skin/SkinMapList.h"

#include "rtl/Published.h"

namespace lx {

LX_PUBLISHED(TSkinMapItem) {
}

LX_PUBLISHED(TSkinMapList) {
}

TSkinMapItem& TSkinMapList::Add(int id, int mapto, int langId) {
    items_.push_back(std::make_unique<TSkinMapItem>(id, mapto, langId));
    return *items_.back();
}

const TSkinMapItem* TSkinMapList::Items(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return items_[static_cast<std::size_t>(index)].get();
}

int TSkinMapList::Map(int id, int langId) const {
    auto find = [this, id](int language) -> const TSkinMapItem* {
        for (const auto& item : items_) {
            if (item->Id() == id && item->LangId() == language) return item.get();
        }
        return nullptr;
    };
    // The result is not looked up again: with 1 to 2 and 2 to 3 listed, part 1 gives 2.
    if (const TSkinMapItem* item = find(langId)) return item->Mapto();
    if (langId != 0) {
        if (const TSkinMapItem* item = find(0)) return item->Mapto();
    }
    return id;
}

}  // namespace lx
