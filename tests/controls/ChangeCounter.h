#pragma once
// Counts the change notifications of a persistent setting (its OnChange).

#include "rtl/Object.h"

namespace lx::test {

class ChangeCounter : public TObject {
    LX_CLASS(ChangeCounter, TObject)
public:
    void Changed(TObject*) { ++Count; }
    int Count = 0;
};

}  // namespace lx::test
