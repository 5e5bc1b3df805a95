#pragma once
// Exit procedures: clean-up that must run when the program's main sequence ends, before the units finalise and
// long before static destructors (a global that frees XML documents or windows cannot wait for those). The
// program calls RunExitProcs() once at its end; procedures run last registered first.

#include <functional>

namespace lx {

void AddExitProc(std::function<void()> proc);
// Runs and forgets every registered procedure; procedures registered while they run are run too.
void RunExitProcs();

// Raised by Halt. It derives from no exception class, so handlers of errors (std::exception and its descendants) let
// it pass; the program's main sequence catches it and ends as at a normal end (exit procedures, unit finalisation)
// with the exit code.
struct TProgramHalt {
    int ExitCode = 0;
};
// Ends the program from inside its main sequence (for example during start-up) with the exit code.
[[noreturn]] void Halt(int exitCode);

}  // namespace lx
