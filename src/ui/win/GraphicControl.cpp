/*
 * Binds a control's canvas to the device context of the current paint request, calls the
 * overridable Paint, and unbinds it when the scope ends. A control without window gets that
 * context in WParam of WM_PAINT, one with a window through PaintWindow. Both tell their canvas
 * about changed system colours before the base class handles the message.
 */
#include "ui/win/GraphicControl.h"

#include "rtl/Published.h"

namespace lx {

LX_PUBLISHED(TGraphicControl) {
}

LX_PUBLISHED(TCustomControl) {
}

TGraphicControl::TGraphicControl(TComponent* owner)
    : TControl(owner), canvas_(std::make_unique<TControlCanvas>(*this)) {
}

TGraphicControl::~TGraphicControl() = default;

void TGraphicControl::Dispatch(TMessage& message) {
    // Without a context in WParam there is nothing to draw on, and the message takes the base
    // class's way.
    if (message.Msg == WM_PAINT && message.WParam != 0) {
        TCanvasPaintScope scope(*canvas_, reinterpret_cast<HDC>(message.WParam));
        Paint();
        return;
    }
    TControl::Dispatch(message);
}

void TGraphicControl::CMSysColorChange(TMessage& message) {
    canvas_->SystemColorsChanged();
    TControl::CMSysColorChange(message);
}

TCustomControl::TCustomControl(TComponent* owner)
    : TWinControl(owner), canvas_(std::make_unique<TControlCanvas>(*this)) {
    SetControlState(ControlState() + TControlState{csCustomPaint});
}

TCustomControl::~TCustomControl() {
    // The canvas goes before the window: its own device context belongs to the window.
    canvas_->FreeHandle();
}

void TCustomControl::CMSysColorChange(TMessage& message) {
    canvas_->SystemColorsChanged();
    TWinControl::CMSysColorChange(message);
}

void TCustomControl::PaintWindow(HDC dc) {
    TCanvasPaintScope scope(*canvas_, dc);
    Paint();
}

}  // namespace lx
