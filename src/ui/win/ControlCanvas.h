#pragma once
// TControlCanvas: a canvas that draws on a control. While the control paints, the canvas borrows the paint
// device context (TCanvasPaintScope); drawn on at other times, it takes a context of its own: the window
// control's client area, or, for a control without window, its rectangle in the parent's window (origin moved
// to the control's corner, clipped to it). Such contexts are given back when the program is idle.

#include "ui/win/Canvas.h"
#include "ui/win/Control.h"

namespace lx {

class TControlCanvas : public TCanvas {
    LX_CLASS(TControlCanvas, TCanvas)
public:
    explicit TControlCanvas(TControl& control);
    ~TControlCanvas() override;

    TControl& Control() const { return control_; }
    // Gives back a device context the canvas took for itself (the canvas takes a new one when next used).
    void FreeHandle();
    // Drops the pen, brush and font made from the old system colours.
    void SystemColorsChanged();

protected:
    void CreateHandle() override;

private:
    TControl& control_;
    HWND window_ = nullptr;
    HDC ownDC_ = nullptr;
};

// Gives back every device context that control canvases took outside painting (the application's idle step).
void FreeDeviceContexts();

// The canvas draws on a paint device context for the scope: locked, its own context given back first, the
// borrowed one released from the canvas at the end.
class TCanvasPaintScope {
public:
    TCanvasPaintScope(TControlCanvas& canvas, HDC dc);
    TCanvasPaintScope(const TCanvasPaintScope&) = delete;
    TCanvasPaintScope& operator=(const TCanvasPaintScope&) = delete;
    ~TCanvasPaintScope();

private:
    TControlCanvas& canvas_;
};

}  // namespace lx
