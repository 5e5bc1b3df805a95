#pragma once
// The two kinds of controls that paint themselves on a canvas: TGraphicControl, without window (painted in its
// parent's window, light, never focused: labels, images), and TCustomControl, with a window of its own (panels,
// hint windows). Both paint in Paint, on Canvas.

#include <memory>

#include "ui/win/ControlCanvas.h"
#include "ui/win/WinControl.h"

namespace lx {

class TGraphicControl : public TControl {
    LX_CLASS(TGraphicControl, TControl)
public:
    explicit TGraphicControl(TComponent* owner);
    ~TGraphicControl() override;

    TControlCanvas* Canvas() const { return canvas_.get(); }

protected:
    // Draws the control on Canvas, whose origin is the control's top-left corner.
    virtual void Paint() {}
    void Dispatch(TMessage& message) override;
    void CMSysColorChange(TMessage& message) override;

private:
    std::unique_ptr<TControlCanvas> canvas_;
};

class TCustomControl : public TWinControl {
    LX_CLASS(TCustomControl, TWinControl)
public:
    explicit TCustomControl(TComponent* owner);
    ~TCustomControl() override;

    TControlCanvas* Canvas() const { return canvas_.get(); }

protected:
    // Draws the client area on Canvas (after the background was erased).
    virtual void Paint() {}
    void PaintWindow(HDC dc) override;
    void CMSysColorChange(TMessage& message) override;

private:
    std::unique_ptr<TControlCanvas> canvas_;
};

}  // namespace lx
