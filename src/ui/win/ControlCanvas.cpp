/*
 * Gives a control's canvas a device context on demand and lists the canvases that hold one, so
 * that FreeDeviceContexts can find them. CreateHandle takes a cached context and enters the canvas
 * in the list; FreeHandle detaches it, releases it and removes the entry. A paint scope locks the
 * canvas and lends it a context that never goes into ownDC_, so FreeHandle does not release it.
 */
#include "ui/win/ControlCanvas.h"

#include <algorithm>
#include <vector>

#include "rtl/Published.h"
#include "ui/win/WinControl.h"

namespace lx {

LX_PUBLISHED(TControlCanvas) {
}

namespace {

// Canvases that hold a device context of their own (main thread only, like all drawing on controls).
std::vector<TControlCanvas*>& CanvasesWithOwnDC() {
    static std::vector<TControlCanvas*> list;
    return list;
}

}  // namespace

TControlCanvas::TControlCanvas(TControl& control) : control_(control) {
}

TControlCanvas::~TControlCanvas() {
    FreeHandle();
}

void TControlCanvas::CreateHandle() {
    FreeHandle();
    auto* winControl = dynamic_cast<TWinControl*>(&control_);
    TWinControl* host = winControl ? winControl : control_.Parent();
    if (!host) return;
    window_ = host->Handle();
    HDC dc = GetDCEx(window_, nullptr, DCX_CACHE | DCX_CLIPSIBLINGS);
    if (!dc) return;
    if (!winControl) {
        // For a control at Left 30, Top 20 the window origin becomes (-30, -20), so its point (0,
        // 0) lands on (30, 20) in the parent's window.
        SetWindowOrgEx(dc, -control_.Left(), -control_.Top(), nullptr);
        IntersectClipRect(dc, 0, 0, control_.Width(), control_.Height());
    }
    ownDC_ = dc;
    CanvasesWithOwnDC().push_back(this);
    SetHandle(dc);
}

void TControlCanvas::FreeHandle() {
    if (!ownDC_) return;
    SetHandle(nullptr);
    ReleaseDC(window_, ownDC_);
    ownDC_ = nullptr;
    window_ = nullptr;
    std::erase(CanvasesWithOwnDC(), this);
}

void TControlCanvas::SystemColorsChanged() {
    Refresh();
    Font().SetResource(nullptr);
    Pen().SetResource(nullptr);
    Brush().SetResource(nullptr);
}

void FreeDeviceContexts() {
    // The loop walks a copy, because FreeHandle erases from the shared list.
    const std::vector<TControlCanvas*> canvases = CanvasesWithOwnDC();
    for (TControlCanvas* canvas : canvases)
        if (canvas->TryLock()) {
            canvas->FreeHandle();
            canvas->Unlock();
        }
}

TCanvasPaintScope::TCanvasPaintScope(TControlCanvas& canvas, HDC dc) : canvas_(canvas) {
    canvas_.Lock();
    canvas_.FreeHandle();
    canvas_.SetHandle(dc);
}

TCanvasPaintScope::~TCanvasPaintScope() {
    canvas_.SetHandle(nullptr);
    canvas_.Unlock();
}

}  // namespace lx
