#include "rtl/Singleton.h"

#include "rtl/Errors.h"
#include "rtl/Published.h"

namespace lx {

LX_PUBLISHED(TSingleton) {
}

TSingleton::~TSingleton() = default;

TSingleton*& TSingleton::Slot() {
    static TSingleton* slot = nullptr;
    return slot;
}

void TSingleton::RaiseOtherClass() {
    throw EInvalidOperation(u"The single instance has another class");
}

void TSingleton::Release() {
    if (refCount_.fetch_sub(1) == 1) {
        Slot() = nullptr;
        delete this;
    }
}

void TSingletonRelease::operator()(TSingleton* instance) const {
    if (instance) instance->Release();
}

}  // namespace lx
