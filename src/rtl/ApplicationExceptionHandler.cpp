/*
 * Keeps one process-wide handler behind a mutex; both are function-local statics, so they are
 * ready at first use, even during static initialisation.
 */
#include "rtl/ApplicationExceptionHandler.h"

#include <mutex>

namespace lx {

namespace {

std::mutex& HandlerLock() {
    static std::mutex lock;
    return lock;
}

ApplicationExceptionHandler& Handler() {
    static ApplicationExceptionHandler handler;
    return handler;
}

}  // namespace

ApplicationExceptionHandler SetApplicationExceptionHandler(ApplicationExceptionHandler handler) {
    std::lock_guard guard(HandlerLock());
    // After the swap the parameter holds the previous handler, which the caller can keep and
    // reinstall later.
    std::swap(Handler(), handler);
    return handler;
}

bool HasApplicationExceptionHandler() {
    std::lock_guard guard(HandlerLock());
    return static_cast<bool>(Handler());
}

bool ApplicationHandleException(std::exception_ptr error) {
    ApplicationExceptionHandler handler;
    {
        // Called outside the lock, so that the handler may itself install another one.
        std::lock_guard guard(HandlerLock());
        handler = Handler();
    }
    // The copy stays callable even if another thread replaces the handler now.
    if (!handler) return false;
    handler(std::move(error));
    return true;
}

}  // namespace lx
