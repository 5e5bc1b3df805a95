#include "hook/win/SuspendedThreads.h"

#include <tlhelp32.h>

namespace lx {
namespace {

std::vector<DWORD> OtherThreadIds() {
    std::vector<DWORD> ids;
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return ids;
    const DWORD process = GetCurrentProcessId();
    const DWORD self = GetCurrentThreadId();
    THREADENTRY32 entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID == process && entry.th32ThreadID != self) ids.push_back(entry.th32ThreadID);
    }
    CloseHandle(snapshot);
    return ids;
}

}  // namespace

TSuspendedThreads::TSuspendedThreads() {
    const std::vector<DWORD> ids = OtherThreadIds();
    threads_.reserve(ids.size());
    for (DWORD id : ids) {
        const HANDLE thread = OpenThread(THREAD_SUSPEND_RESUME | THREAD_GET_CONTEXT | THREAD_SET_CONTEXT, FALSE, id);
        if (!thread) continue;  // it ended meanwhile
        if (SuspendThread(thread) == static_cast<DWORD>(-1)) {
            CloseHandle(thread);
            continue;
        }
        threads_.push_back(thread);
    }
}

TSuspendedThreads::~TSuspendedThreads() {
    for (HANDLE thread : threads_) {
        ResumeThread(thread);
        CloseHandle(thread);
    }
}

void TSuspendedThreads::MoveInstructionPointers(const std::function<std::uint64_t(std::uint64_t)>& move) {
    for (HANDLE thread : threads_) {
        // SuspendThread only asks; GetThreadContext waits until the thread has stopped.
        alignas(16) CONTEXT context{};
        context.ContextFlags = CONTEXT_CONTROL;
        if (!GetThreadContext(thread, &context)) continue;
#if defined(_WIN64)
        const std::uint64_t moved = move(context.Rip);
        if (moved == context.Rip) continue;
        context.Rip = moved;
#else
        const std::uint64_t moved = move(context.Eip);
        if (moved == context.Eip) continue;
        context.Eip = static_cast<DWORD>(moved);
#endif
        SetThreadContext(thread, &context);
    }
}

}  // namespace lx
