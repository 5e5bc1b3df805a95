#include "rtl/win/LxThread.h"

#include "rtl/ApplicationExceptionHandler.h"

namespace lx {

void TLxThread::DoTerminate() {
    try {
        TThread::DoTerminate();
    } catch (...) {
        ApplicationHandleException(std::current_exception());
    }
}

}  // namespace lx
