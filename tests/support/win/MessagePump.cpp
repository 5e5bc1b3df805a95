/*
 * Alternates between dispatching queued messages and testing the condition, which is therefore
 * tested at least once, even with a zero timeout.
 */
#include "tests/support/win/MessagePump.h"

namespace lx::test {

bool PumpMessagesUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    for (;;) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
        if (condition()) return true;
        // Unsigned subtraction stays right when the tick count wraps.
        if (GetTickCount() - start >= timeoutMs) return false;
        Sleep(5);
    }
}

}  // namespace lx::test
