/*
 * Builds the root class's information once, on the first call, with no parent and only the plain
 * object factory.
 */
#include "rtl/Object.h"

#include <memory>

namespace lx {

TClass TObject::StaticClass() {
    static TClassInfo info(u"TObject", nullptr);
    static const bool made = [] {
        info.SetFactories([]() -> std::unique_ptr<TObject> { return std::make_unique<TObject>(); }, nullptr, nullptr);
        return true;
    }();
    (void)made;
    return &info;
}

}  // namespace lx
