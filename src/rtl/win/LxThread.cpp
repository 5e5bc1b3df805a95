/*
 * Stops exceptions from the base end notification at DoTerminate and passes them to
 * ApplicationHandleException.
 */
#include "rtl/win/LxThread.h"

#include "rtl/ApplicationExceptionHandler.h"
#include "rtl/Published.h"

namespace lx {

LX_PUBLISHED(TLxThread) {
}

void TLxThread::DoTerminate() {
    try {
        TThread::DoTerminate();
    } catch (...) {
        ApplicationHandleException(std::current_exception());
    }
}

}  // namespace lx
