/*
 * Starts and shuts down GDI+ for the process, with one flag that keeps the two paired.
 */
#include "imaging/win/GdiPlusStartup.h"

#include "foundation/win/GdiPlus.h"
#include "imaging/win/GPImageAnimator.h"

namespace lx {

namespace {

ULONG_PTR startupToken = 0;
bool started = false;

}  // namespace

void InitGdiPlus() {
    if (started) return;
    Gdiplus::GdiplusStartupInput input;  // version 1, no debug callback
    // A failed start leaves the flag false, so a later call tries again.
    started = Gdiplus::GdiplusStartup(&startupToken, &input, nullptr) == Gdiplus::Ok;
}

void FinalizeGdiPlus() {
    // Comes first because the worker's hook selects image frames through GDI+, which must still be
    // running.
    FreeAnimatorThread();
    if (!started) return;
    Gdiplus::GdiplusShutdown(startupToken);
    started = false;
}

bool GdiPlusStarted() {
    return started;
}

}  // namespace lx
