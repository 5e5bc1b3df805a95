/*
 * Keeps clean-up procedures on a stack, and implements Halt as a throw.
 */
#include "rtl/ExitProcs.h"

#include <vector>

namespace lx {

namespace {
std::vector<std::function<void()>>& Procs() {
    static std::vector<std::function<void()>> procs;
    return procs;
}
}  // namespace

void AddExitProc(std::function<void()> proc) {
    Procs().push_back(std::move(proc));
}

void RunExitProcs() {
    while (!Procs().empty()) {
        // Taken off the stack before the call, so a procedure that throws or registers others is
        // not run twice.
        std::function<void()> proc = std::move(Procs().back());
        Procs().pop_back();
        proc();
    }
}

void Halt(int exitCode) {
    throw TProgramHalt{exitCode};
}

}  // namespace lx
