#pragma once
// Serving the GUI thread's messages in a test while it waits for something a worker brings about.

#include <functional>

#include "foundation/win/Win32.h"

namespace lx::test {

// Dispatches the thread's messages until the condition holds or the time is up; returns the condition's last
// answer.
bool PumpMessagesUntil(const std::function<bool()>& condition, DWORD timeoutMs = 5000);

}  // namespace lx::test
