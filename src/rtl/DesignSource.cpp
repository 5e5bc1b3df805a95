/*
 * Climbs from a class through its parents to a base class, then reverses the list so that
 * ancestors come first.
 */
#include "rtl/DesignSource.h"

#include <algorithm>

namespace lx {

std::vector<TClass> DesignClassChain(TClass cls, TClass stopClass) {
    std::vector<TClass> chain;
    // InheritsFrom guarantees that the climb below meets stopClass and ends.
    if (!cls || !stopClass || !cls->InheritsFrom(stopClass)) return chain;
    for (TClass c = cls; c != stopClass; c = c->ClassParent()) chain.push_back(c);
    std::reverse(chain.begin(), chain.end());
    return chain;
}

}  // namespace lx
