#pragma once
// TSingleton: the base of a class with one instance per process. Acquire<T>() makes the instance on first use
// and counts a reference on every call; releasing the last reference frees it. All TSingleton classes share one
// instance slot (the program has one such class); asking for another class while the slot is taken raises
// EInvalidOperation instead of handing out an object of the wrong class.
//
// The count changes atomically, but the slot is not locked: make the first instance on one thread.

#include <atomic>
#include <memory>

#include "rtl/Object.h"

namespace lx {

class TSingleton;

// Releases one reference of the single instance.
struct TSingletonRelease {
    void operator()(TSingleton* instance) const;
};

// One counted reference to the single instance.
template <class T>
using TSingletonRef = std::unique_ptr<T, TSingletonRelease>;

class TSingleton : public TObject {
    LX_CLASS(TSingleton, TObject)
public:
    template <class T>
    static TSingletonRef<T> Acquire() {
        if (!Slot()) Slot() = new T();
        T* instance = dynamic_cast<T*>(Slot());
        if (!instance) RaiseOtherClass();
        instance->refCount_.fetch_add(1);
        return TSingletonRef<T>(instance);
    }
    // The instance in the slot, without counting a reference (null when there is none).
    static TSingleton* Instance() { return Slot(); }

    int RefCount() const { return refCount_.load(); }

protected:
    TSingleton() = default;
    ~TSingleton() override;

private:
    friend struct TSingletonRelease;
    static TSingleton*& Slot();
    [[noreturn]] static void RaiseOtherClass();
    void Release();

    std::atomic<int> refCount_{0};
};

}  // namespace lx
