#pragma once
// TLxThread: the library's thread base. Its end notification never lets an exception vanish unseen: what
// OnTerminate raises goes to the application's exception handler.

#include "rtl/win/Thread.h"

namespace lx {

class TLxThread : public TThread {
    LX_CLASS(TLxThread, TThread)
protected:
    using TThread::TThread;

    // The base notification; an exception it raises is handed to the application's exception handler when
    // one is installed, and goes no further.
    void DoTerminate() override;
};

}  // namespace lx
