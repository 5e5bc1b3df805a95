/*
 * Sets component references that are stored as names, either at once below a known root or later
 * through one process-wide waiting list. References to other roots are queued by AddGlobalFixup
 * and retried by each GlobalFixupReferences call, which asks the registered finder for the root
 * and then walks the rest of the path. One mutex guards both the list and the finder. It is
 * released before finders or property setters run, so these may call back into this code.
 */
#include "rtl/ComponentReferences.h"

#include <mutex>
#include <vector>

#include "foundation/Text.h"

namespace lx {

namespace {

struct GlobalFixups {
    std::mutex lock;
    std::vector<TPropFixup> list;
    TFindGlobalComponent finder;
};

GlobalFixups& Globals() {
    static GlobalFixups globals;
    return globals;
}

}  // namespace

void ResolveFixup(const TPropFixup& fixup, TComponent* target) {
    if (fixup.Prop->Kind() == tkInterface) {
        const TTypeInfo& type = fixup.Prop->PropType();
        // An interface type without a Supports test accepts the target unchecked.
        if (target && type.Supports && !type.Supports(target)) target = nullptr;
    } else if (target && !target->InheritsFrom(fixup.Prop->PropType().ClassType)) {
        target = nullptr;
    }
    fixup.Prop->SetObject(*fixup.Instance, target);
}

void RegisterFindGlobalComponent(TFindGlobalComponent finder) {
    GlobalFixups& g = Globals();
    std::lock_guard guard(g.lock);
    g.finder = std::move(finder);
}

TComponent* FindGlobalComponent(std::u16string_view name) {
    TFindGlobalComponent finder;
    {
        GlobalFixups& g = Globals();
        std::lock_guard guard(g.lock);
        // Copied so that the call below runs unlocked: std::mutex is not recursive, and a finder
        // may use these functions itself.
        finder = g.finder;
    }
    return finder ? finder(name) : nullptr;
}

TComponent* FindNestedComponent(TComponent* root, std::u16string_view path) {
    if (!root || path.empty()) return nullptr;
    TComponent* current = root;
    bool first = true;
    while (!path.empty()) {
        std::size_t end = path.size();
        std::size_t next = end;
        const std::size_t dot = path.find(u'.');
        const std::size_t arrow = path.find(u"->");
        // The nearer separator ends the segment; one that is absent is npos and fails the
        // comparison. In "A->B.C" the dot first gives end 4 and next 5, then the arrow at 1 lowers
        // them to 1 and 3, leaving "B.C".
        if (dot < end) end = next = dot, next = dot + 1;
        if (arrow < end) end = arrow, next = arrow + 2;
        const std::u16string_view segment = path.substr(0, end);
        // A separator at the very end leaves an empty path, so "A." finds the same component as
        // "A".
        path = next >= path.size() ? std::u16string_view() : path.substr(next);
        TComponent* found = nullptr;
        if (SameText(segment, u"Owner")) {
            found = current;
        } else {
            found = current->FindComponent(segment);
            if (!found && first) found = FindGlobalComponent(segment);
        }
        if (!found) return nullptr;
        current = found;
        first = false;
    }
    return current;
}

void AddGlobalFixup(TPropFixup fixup) {
    if (fixup.InstanceRoot) fixup.InstanceRoot->IncludeState(csFixups);
    GlobalFixups& g = Globals();
    std::lock_guard guard(g.lock);
    g.list.push_back(std::move(fixup));
}

void GlobalFixupReferences() {
    GlobalFixups& g = Globals();
    std::vector<TPropFixup> pending;
    {
        std::lock_guard guard(g.lock);
        // Taking the whole list lets the loop run unlocked. References queued meanwhile go into
        // g.list and wait for the next call.
        pending.swap(g.list);
    }
    std::vector<TPropFixup> keep;
    for (TPropFixup& f : pending) {
        TComponent* root = FindGlobalComponent(f.RootName);
        // A root still being read may not own the named component yet, so the reference waits.
        if (root && root->ComponentState().Contains(csReading)) {
            keep.push_back(std::move(f));
            continue;
        }
        if (root) {
            // The root is complete here, so a path that finds nothing sets the property to null
            // and the reference is not kept.
            ResolveFixup(f, FindNestedComponent(root, f.Name));
        } else if (f.Prop->Kind() == tkClass && f.Prop->GetObject(*f.Instance)) {
            // Set meanwhile by other means: nothing left to do.
        } else {
            keep.push_back(std::move(f));
        }
    }
    std::lock_guard guard(g.lock);
    g.list.insert(g.list.end(), std::make_move_iterator(keep.begin()), std::make_move_iterator(keep.end()));
}

void RemoveFixupReferences(TComponent* root) {
    GlobalFixups& g = Globals();
    std::lock_guard guard(g.lock);
    std::erase_if(g.list, [root](const TPropFixup& f) { return !root || f.InstanceRoot == root; });
}

}  // namespace lx
