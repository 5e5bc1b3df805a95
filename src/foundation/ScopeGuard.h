#pragma once
// ScopeGuard: the try/finally of this code. The cleanup runs when the guard's scope ends, on every way out of it
// (a return or an exception), unless it was dismissed:
//
//   collection.BeginUpdate();
//   const ScopeGuard endUpdate([&] { collection.EndUpdate(); });
//
//   ScopeGuard freeOnError([&] { delete made; });  // undone only when what follows fails
//   ...
//   freeOnError.Dismiss();
//
// A cleanup that raises on a normal way out raises from the guard; while an exception is already on its way, a
// cleanup's own exception is dropped, so that the first failure is the one reported.

#include <exception>
#include <utility>

namespace lx {

template <class F>
class ScopeGuard {
public:
    explicit ScopeGuard(F cleanup) : cleanup_(std::move(cleanup)), exceptions_(std::uncaught_exceptions()) {}
    ScopeGuard(const ScopeGuard&) = delete;
    ScopeGuard& operator=(const ScopeGuard&) = delete;

    ~ScopeGuard() noexcept(false) {
        if (!active_) return;
        if (std::uncaught_exceptions() == exceptions_) {
            cleanup_();
            return;
        }
        try {
            cleanup_();
        } catch (...) {
            // Unwinding already: the exception in flight is the one that matters.
        }
    }

    // The cleanup will not run.
    void Dismiss() noexcept { active_ = false; }

private:
    F cleanup_;
    int exceptions_;
    bool active_ = true;
};

}  // namespace lx
