#pragma once
// A skin item's remapping of part numbers by language: a skin can swap a part for another in one language, and
// name a default swap for every other language with language id 0.

#include <memory>
#include <vector>

#include "rtl/Object.h"

namespace lx {

// One remapping: part Id is drawn as part Mapto when the language is LangId (0: any language without its own).
class TSkinMapItem : public TObject {
    LX_CLASS(TSkinMapItem, TObject)
public:
    TSkinMapItem(int id, int mapto, int langId) : id_(id), mapto_(mapto), langId_(langId) {}

    int Id() const { return id_; }
    int Mapto() const { return mapto_; }
    int LangId() const { return langId_; }

private:
    int id_;
    int mapto_;
    int langId_;
};

class TSkinMapList : public TObject {
    LX_CLASS(TSkinMapList, TObject)
public:
    TSkinMapList() = default;

    // Appends a remapping; the list keeps the skin file's order.
    TSkinMapItem& Add(int id, int mapto, int langId);
    int Count() const { return static_cast<int>(items_.size()); }
    // The remapping at that index, or null outside 0..Count-1.
    const TSkinMapItem* Items(int index) const;

    // The part number that part `id` is drawn as in language `langId`: the first remapping of that id and
    // language, else (for a language other than 0) the first of that id for language 0, else id itself.
    int Map(int id, int langId) const;

private:
    std::vector<std::unique_ptr<TSkinMapItem>> items_;
};

}  // namespace lx
