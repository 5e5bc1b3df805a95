#pragma once
// Calls from worker threads to the main thread. A worker queues a call and (with Synchronize) waits; the main
// thread runs the queue in CheckSynchronize, which the GUI-thread window (GuiThread.h) calls when the queuing
// posted it its message, and which TThread::WaitFor calls while the main thread waits for a worker.

#include <functional>

#include "foundation/win/Win32.h"

namespace lx {

// The thread that initialised the program.
DWORD MainThreadId();

// Runs the method on the main thread and waits until it has run; on the main thread it runs at once. An
// exception that the method raises is raised again on the calling thread.
void Synchronize(std::function<void()> method);
// Queues the method for the main thread without waiting; on the main thread it runs at once. Exceptions that
// it raises go to the application's exception handler (dropped when none is installed).
void Queue(std::function<void()> method);

// Main thread: waits up to timeout milliseconds for the synchronisation event, then runs every queued call;
// true when any ran. On any other thread it does nothing and answers false.
bool CheckSynchronize(DWORD timeout = 0);
// Sets the synchronisation event, so that a main thread waiting for it looks at the queue again.
void SignalSyncEvent();
// The synchronisation event (manual reset), for waits on the main thread that must also serve the queue.
HANDLE SyncEvent();

}  // namespace lx
