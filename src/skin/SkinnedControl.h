#pragma once
// ISkinnedControl: what applying a skin part changes on a control (its bounds in the parent, anchors, colour,
// enabled and visible state, font). The control layer answers it for a real control; the skin model places the
// control through it without knowing the window system.

#include "rtl/IntegerIdents.h"
#include "ui/ControlTypes.h"
#include "ui/Font.h"
#include "ui/Geometry.h"

namespace lx {

class ISkinnedControl {
public:
    virtual ~ISkinnedControl() = default;

    // Whether the control sits in a parent; without one, a skin can size it but not place it.
    virtual bool HasParent() const = 0;
    // The parent's client width and height.
    virtual TSize ParentClientSize() const = 0;
    // The control's bounds in its parent's client coordinates.
    virtual TRect BoundsRect() const = 0;
    virtual void SetBounds(int left, int top, int width, int height) = 0;
    virtual void SetAnchors(TAnchors anchors) = 0;
    virtual void SetColor(TColor color) = 0;
    // A skin only ever disables or hides a control, never enables or shows it.
    virtual void Disable() = 0;
    virtual void Hide() = 0;
    virtual TFont& Font() = 0;
};

}  // namespace lx
