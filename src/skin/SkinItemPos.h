#pragma once
// TSkinItemPos: where a skin places a control, a caption button or a text inside its parent, by one of nine
// placements (RelPos) and distances from the parent's edges.

#include <optional>

#include "rtl/Persistent.h"
#include "skin/SkinTypes.h"
#include "ui/ControlTypes.h"
#include "ui/Geometry.h"

namespace lx {

class ISkinnedControl;

class TSkinItemPos : public TPersistent {
    LX_CLASS(TSkinItemPos, TPersistent)
public:
    TSkinItemPos() = default;

    // Copies all eight values.
    void Assign(const TPersistent* source) override;

    // RelPos is a placement (0..8) or any of the six distances and sizes is non-zero.
    bool IsSet() const;
    // The rectangle inside the parent rectangle p (right and bottom exclusive), by RelPos:
    //   0 top-left       (p.Left+X, p.Top+Y) sized Width x Height
    //   1 top-right      (p.Right-X-Width, p.Top+Y) sized Width x Height
    //   2 bottom-left    (p.Left+X, p.Bottom-Y-Height) sized Width x Height
    //   3 bottom-right   (p.Right-X-Width, p.Bottom-Y-Height) sized Width x Height
    //   4 left edge      p.Left+X .. p.Left+X+Width,  p.Top+Y .. p.Bottom-Y2
    //   5 top edge       p.Left+X .. p.Right-X2,      p.Top+Y .. p.Top+Y+Height
    //   6 right edge     p.Right-X-Width .. p.Right-X, p.Top+Y .. p.Bottom-Y2
    //   7 bottom edge    p.Left+X .. p.Right-X2,      p.Bottom-Y-Height .. p.Bottom-Y
    //   8 all sides      p.Left+X .. p.Right-X2,      p.Top+Y .. p.Bottom-Y2
    //   other            as 0
    TRect CalcRect(const TRect& parent) const;
    // The anchors that keep a control placed by RelPos 0..8 in its place when the parent is resized: the edges
    // it is placed from (0 left and top, 1 top and right, ... 8 all four). None for other values.
    std::optional<TAnchors> PlacementAnchors() const;
    // Places a control in its parent's client area: for RelPos 0..8 its anchors become PlacementAnchors and its
    // bounds follow the distances from the anchored edges (CalcRect in the parent's client rectangle); Width and
    // Height, when not 0, replace its size. A control without a parent, or a position that is not set, only
    // takes Width and Height (when not 0).
    void ApplyToControl(ISkinnedControl& control) const;

    TSkinRelPos RelPos() const { return relPos_; }
    void SetRelPos(TSkinRelPos value) { relPos_ = value; }
    // Distance from the near left (or, placed on the right, the right) edge.
    int X() const { return x_; }
    void SetX(int value) { x_ = value; }
    // Distance from the near top (or, placed at the bottom, the bottom) edge.
    int Y() const { return y_; }
    void SetY(int value) { y_ = value; }
    // Distance from the right edge of a placement that stretches across the parent.
    int X2() const { return x2_; }
    void SetX2(int value) { x2_ = value; }
    // Distance from the bottom edge of a placement that stretches down the parent.
    int Y2() const { return y2_; }
    void SetY2(int value) { y2_ = value; }
    int Width() const { return width_; }
    void SetWidth(int value) { width_ = value; }
    int Height() const { return height_; }
    void SetHeight(int value) { height_ = value; }
    // Whether the values were scaled from 96 dots per inch to the screen when they were read.
    bool Scale() const { return scale_; }
    void SetScale(bool value) { scale_ = value; }

private:
    TSkinRelPos relPos_ = kSkinRelPosNone;
    int x_ = 0;
    int y_ = 0;
    int x2_ = 0;
    int y2_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool scale_ = false;
};

}  // namespace lx
