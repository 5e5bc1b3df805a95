#pragma once
// References between components in stored designs: a property that names a component is recorded while the tree
// is read and set once it is complete (a fixup); a name "OtherForm.Component" waits until the root of that name
// is loaded (the global fixups).

#include <functional>
#include <string>
#include <string_view>

#include "rtl/Component.h"

namespace lx {

// One reference to a component, read by name, set when the tree has been read.
struct TPropFixup {
    TPersistent* Instance = nullptr;
    TComponent* InstanceRoot = nullptr;
    const TPropInfo* Prop = nullptr;
    std::u16string RootName;
    std::u16string Name;
};

// Sets the fixup's property to the target, or to none when the target is not of the property's class (or does
// not support its interface).
void ResolveFixup(const TPropFixup& fixup, TComponent* target);

// The registered way to find root components by name (the forms of the program), for references across roots.
using TFindGlobalComponent = std::function<TComponent*(std::u16string_view name)>;
void RegisterFindGlobalComponent(TFindGlobalComponent finder);
TComponent* FindGlobalComponent(std::u16string_view name);
// The component named by a path below root: segments separated by "." or "->"; "Owner" stands for the
// component reached so far; a first segment that names no owned component may name another root.
TComponent* FindNestedComponent(TComponent* root, std::u16string_view path);
// Keeps a reference that names a component of another root ("OtherForm.Component") until that root is loaded.
void AddGlobalFixup(TPropFixup fixup);
// Resolves references that waited for another root, now that more roots may be loaded.
void GlobalFixupReferences();
// Drops waiting references from objects of this root (all roots when null).
void RemoveFixupReferences(TComponent* root);

}  // namespace lx
