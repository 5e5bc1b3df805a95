#pragma once
// Stops every other thread of this process for the time a few bytes of code are rewritten, so that none runs
// half-way through them, and lets the caller move threads that stopped inside them.

#include "foundation/win/UniqueHandle.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace lx {

class TSuspendedThreads {
public:
    // Suspends the other threads that exist now. Nothing here allocates once the first thread is stopped: a
    // stopped thread may hold the heap's lock.
    TSuspendedThreads();
    // Resumes them.
    ~TSuspendedThreads();
    TSuspendedThreads(const TSuspendedThreads&) = delete;
    TSuspendedThreads& operator=(const TSuspendedThreads&) = delete;

    // Gives each stopped thread's instruction pointer to move and sets the thread to its answer.
    void MoveInstructionPointers(const std::function<std::uint64_t(std::uint64_t)>& move);

private:
    std::vector<TKernelHandle> threads_;
};

}  // namespace lx
