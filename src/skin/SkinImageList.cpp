/*
 * Keeps the image entries in one vector sorted by name without case. Find, Add and Remove share
 * one binary search, LowerBound, and then check the entry it lands on. That search works only
 * while the order holds, so Add inserts at the place found.
 */
#include "skin/SkinImageList.h"

#include <algorithm>

#include "foundation/Text.h"
#include "rtl/Published.h"

namespace lx {

LX_PUBLISHED(TSkinImage) {
}

LX_PUBLISHED(TSkinShareImageList) {
}

std::vector<std::unique_ptr<TSkinImage>>::const_iterator TSkinShareImageList::LowerBound(
    std::u16string_view name) const {
    // Gives only the place where the name belongs: with a.bmp and c.bmp listed, b.bmp yields the
    // place of c.bmp, hence the SameText test in the callers.
    return std::lower_bound(entries_.begin(), entries_.end(), name,
                            [](const std::unique_ptr<TSkinImage>& entry, std::u16string_view key) {
                                return CompareText(entry->Name(), key) < 0;
                            });
}

TSkinImage* TSkinShareImageList::Find(std::u16string_view name) const {
    const auto at = LowerBound(name);
    return at != entries_.end() && SameText((*at)->Name(), name) ? at->get() : nullptr;
}

TSkinImage* TSkinShareImageList::Add(const std::u16string& name, std::unique_ptr<TGraphic> bitmap) {
    const auto at = LowerBound(name);
    if (at != entries_.end() && SameText((*at)->Name(), name)) return at->get();
    return entries_.insert(at, std::make_unique<TSkinImage>(name, std::move(bitmap)))->get();
}

void TSkinShareImageList::Remove(std::u16string_view name) {
    const auto at = LowerBound(name);
    if (at != entries_.end() && SameText((*at)->Name(), name)) entries_.erase(at);
}

void TSkinShareImageList::TakeOver(TSkinShareImageList& source) {
    // Without this test the clear below would empty the list itself.
    if (&source == this) return;
    entries_ = std::move(source.entries_);
    source.entries_.clear();
}

TSkinImage* TSkinShareImageList::Items(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return entries_[static_cast<std::size_t>(index)].get();
}

}  // namespace lx
