#pragma once
// TLxEventList: a multicast list of method references, each held at most once. Listeners add themselves
// (TEvent<...>::Of<&Class::Method>(this).Method()) and the owner calls every entry in order.

#include <vector>

#include "rtl/Object.h"

namespace lx {

class TLxEventList : public TObject {
    LX_CLASS(TLxEventList, TObject)
public:
    // Largest capacity the list takes.
    static constexpr int MaxCapacity = 134217727;

    TLxEventList() = default;

    // First index of an equal reference (same code and same object), or -1.
    int IndexOf(const TMethod& method) const;
    // Appends the reference unless it is held already; returns its index either way.
    int Add(const TMethod& method);
    // Deletes the first equal reference; returns its former index, or -1 when it was not held.
    int Remove(const TMethod& method);
    // Raises EListError "List index out of bounds (%d)" outside 0..Count-1.
    void Delete(int index);
    // Raises the index error outside 0..Count-1 (a caller that keeps to the bounds never sees it).
    const TMethod& Get(int index) const;

    int Count() const { return static_cast<int>(items_.size()); }
    int Capacity() const { return capacity_; }
    // Raises EListError "List capacity out of bounds (%d)" below Count or above MaxCapacity.
    void SetCapacity(int capacity);

private:
    std::vector<TMethod> items_;
    int capacity_ = 0;
};

}  // namespace lx
