/*
 * Collects the ids of the process's other threads, suspends them on construction and resumes them
 * on destruction. In between, MoveInstructionPointers can redirect those that were stopped. A
 * thread that could not be opened or suspended is left out of threads_, so the later steps pass it
 * by.
 */
#include "hook/win/SuspendedThreads.h"

#include <tlhelp32.h>

#include <utility>

namespace lx {
namespace {

std::vector<DWORD> OtherThreadIds() {
    std::vector<DWORD> ids;
    // A thread snapshot covers the whole system whatever process id is passed, hence the owner
    // check in the loop.
    const HANDLE made = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (made == INVALID_HANDLE_VALUE) return ids;
    const TKernelHandle snapshot(made);
    const DWORD process = GetCurrentProcessId();
    const DWORD self = GetCurrentThreadId();
    THREADENTRY32 entry{};
    // Thread32First fails unless the size is set beforehand.
    entry.dwSize = sizeof(entry);
    for (BOOL more = Thread32First(snapshot.Get(), &entry); more; more = Thread32Next(snapshot.Get(), &entry)) {
        if (entry.th32OwnerProcessID == process && entry.th32ThreadID != self) ids.push_back(entry.th32ThreadID);
    }
    return ids;
}

}  // namespace

TSuspendedThreads::TSuspendedThreads() {
    const std::vector<DWORD> ids = OtherThreadIds();
    // Room for every id now means push_back never has to reallocate while threads are stopped.
    threads_.reserve(ids.size());
    for (DWORD id : ids) {
        TKernelHandle thread(OpenThread(THREAD_SUSPEND_RESUME | THREAD_GET_CONTEXT | THREAD_SET_CONTEXT, FALSE, id));
        // A thread that ended meanwhile cannot be opened or stopped.
        if (thread && SuspendThread(thread.Get()) != static_cast<DWORD>(-1)) threads_.push_back(std::move(thread));
    }
}

TSuspendedThreads::~TSuspendedThreads() {
    // Suspensions are counted and this takes back just one, so a thread that was already suspended
    // before stays so.
    for (const TKernelHandle& thread : threads_) ResumeThread(thread.Get());
}

void TSuspendedThreads::MoveInstructionPointers(const std::function<std::uint64_t(std::uint64_t)>& move) {
    for (const TKernelHandle& thread : threads_) {
        // SuspendThread only asks; GetThreadContext waits until the thread has stopped.
        alignas(16) CONTEXT context{};
        // The control part includes the instruction pointer; general registers such as the
        // accumulator are neither fetched nor written back.
        context.ContextFlags = CONTEXT_CONTROL;
        if (!GetThreadContext(thread.Get(), &context)) continue;
#if defined(_WIN64)
        const std::uint64_t moved = move(context.Rip);
        if (moved == context.Rip) continue;
        context.Rip = moved;
#else
        const std::uint64_t moved = move(context.Eip);
        if (moved == context.Eip) continue;
        context.Eip = static_cast<DWORD>(moved);
#endif
        SetThreadContext(thread.Get(), &context);
    }
}

}  // namespace lx
