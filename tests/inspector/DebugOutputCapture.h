#pragma once
// Collects what other processes write to the debugger output (OutputDebugString), the way a debug monitor does:
// through the shared "DBWIN_BUFFER" and its two events. Only one monitor can listen at a time.

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "foundation/win/Win32.h"

namespace lx::inspect {

class DebugOutputCapture {
public:
    struct Line {
        DWORD ProcessId;
        std::u16string Text;
    };

    DebugOutputCapture();
    DebugOutputCapture(const DebugOutputCapture&) = delete;
    DebugOutputCapture& operator=(const DebugOutputCapture&) = delete;
    ~DebugOutputCapture();

    bool Listening() const { return view_ != nullptr; }
    // The lines received so far from one process.
    std::vector<std::u16string> LinesOf(DWORD processId) const;
    // Waits until a line of the process starts with prefix and returns it; empty on timeout.
    std::u16string WaitForLine(DWORD processId, const std::u16string& prefix, DWORD timeoutMs) const;

private:
    void Listen();

    HANDLE bufferReady_ = nullptr;
    HANDLE dataReady_ = nullptr;
    HANDLE mapping_ = nullptr;
    const char* view_ = nullptr;
    volatile bool stopping_ = false;
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
    std::thread listener_;
};

}  // namespace lx::inspect
