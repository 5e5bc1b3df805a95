#pragma once
// Where a stored design comes from. A designed root (a form) is made empty and then filled from the designs of
// its class and of its ancestors below some base class, each read over the earlier ones. A design source reads
// such a chain from one kind of store (the program's resources, design files in a folder) and answers whether it
// had any design of it; a root's class lists its sources in order of preference (TCustomForm::DesignSources) and
// the first that has a design gives the root's.

#include <functional>
#include <vector>

#include "rtl/Component.h"

namespace lx {

// Reads the designs it has of the root's class chain into the root; false when it has none of them.
using TDesignSource = std::function<bool(TComponent& root)>;

// The classes whose designs make up a root of class cls, in reading order: from the first class below stopClass
// down to cls itself. Empty when stopClass is not an ancestor of cls (or is cls).
std::vector<TClass> DesignClassChain(TClass cls, TClass stopClass);

}  // namespace lx
