#pragma once
// GDI+ for the whole process: started once by the program's unit initialisation, before any image is made, and
// shut down at its end, after the frame animator's worker thread is gone.

namespace lx {

// Starts GDI+ (version 1, no debug callback) unless it runs already; remembers whether it started.
void InitGdiPlus();
// Frees the frame animator's worker thread, then shuts GDI+ down when InitGdiPlus started it.
void FinalizeGdiPlus();
// Whether InitGdiPlus started GDI+ and FinalizeGdiPlus has not yet shut it down.
bool GdiPlusStarted();

}  // namespace lx
