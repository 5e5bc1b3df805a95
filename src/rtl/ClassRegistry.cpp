/*
 * Keeps one list of classes for the whole program and finds them by name, ignoring case, with a
 * scan from the front. Registering, removing and looking up each take the same lock for the length
 * of the call.
 */
#include "rtl/ClassRegistry.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "foundation/Format.h"
#include "foundation/Text.h"
#include "rtl/ObjectErrors.h"

namespace lx {

namespace {

struct Registry {
    std::mutex lock;
    std::vector<TClass> classes;

    // Takes no lock itself: the caller must already hold it.
    TClass Find(std::u16string_view name) {
        for (TClass c : classes)
            if (SameText(c->ClassName(), name)) return c;
        return nullptr;
    }
};

Registry& TheRegistry() {
    // Built on the first call, so classes can be registered during static initialization, whatever
    // the order of the source files.
    static Registry registry;
    return registry;
}

}  // namespace

void RegisterClass(TClass cls) {
    if (!cls) return;
    Registry& r = TheRegistry();
    std::lock_guard guard(r.lock);
    if (TClass existing = r.Find(cls->ClassName())) {
        if (existing == cls) return;
        throw EFilerError(Format(SDuplicateClass, {cls->ClassName()}));
    }
    r.classes.push_back(cls);
}

void RegisterClasses(std::initializer_list<TClass> classes) {
    // Each class is locked and added on its own, so when one raises, those before it stay
    // registered.
    for (TClass c : classes) RegisterClass(c);
}

void UnRegisterClass(TClass cls) {
    Registry& r = TheRegistry();
    std::lock_guard guard(r.lock);
    r.classes.erase(std::remove(r.classes.begin(), r.classes.end(), cls), r.classes.end());
}

TClass GetClass(std::u16string_view name) {
    Registry& r = TheRegistry();
    std::lock_guard guard(r.lock);
    return r.Find(name);
}

TClass FindClass(std::u16string_view name) {
    TClass cls = GetClass(name);
    if (!cls) throw EClassNotFound(Format(SClassNotFound, {name}));
    return cls;
}

}  // namespace lx
