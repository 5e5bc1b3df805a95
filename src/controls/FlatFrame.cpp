/*
 * Turns the frame's thicknesses into places for the icon and three button slots, and hands a place
 * out per button. Update fills all four from one set of metrics, so it has to run again after a
 * change before PositionOf gives current places.
 */
#include "controls/FlatFrame.h"

#include <algorithm>

namespace lx {

namespace {

void Place(TSkinItemPos& position, TSkinRelPos relPos, int x, int y, int width, int height) {
    position.SetRelPos(relPos);
    position.SetX(x);
    position.SetY(y);
    position.SetWidth(width);
    position.SetHeight(height);
}

}  // namespace

void TFlatFrameLayout::Update(const TFrameMetrics& metrics) {
    constexpr TSkinRelPos kTopLeft = 0;
    constexpr TSkinRelPos kTopRight = 1;
    const int band = std::max(metrics.CaptionHeight - metrics.Top, 1);
    // The margin is cut to whole pixels before doubling, so it is equal above and below: the
    // default metrics give a band of 20, buttons 16 high and 24 wide at y = 6.
    const int buttonHeight = std::max(band - 2 * (band / 8), 1);
    const int buttonWidth = buttonHeight * 3 / 2;
    const int buttonTop = metrics.Top + (band - buttonHeight) / 2;
    const int right = std::max(metrics.Right, 0);
    // X counts inwards from the right edge: close, maximise and minimise then get 4, 28 and 52.
    Place(close_, kTopRight, right, buttonTop, buttonWidth, buttonHeight);
    Place(maximize_, kTopRight, right + buttonWidth, buttonTop, buttonWidth, buttonHeight);
    Place(minimize_, kTopRight, right + 2 * buttonWidth, buttonTop, buttonWidth, buttonHeight);
    const int iconSize = std::max(band * 2 / 3, 1);
    Place(icon_, kTopLeft, std::max(metrics.Left, 0) + band / 4, metrics.Top + (band - iconSize) / 2, iconSize,
          iconSize);
}

const TSkinItemPos* TFlatFrameLayout::PositionOf(const TCaptionButtons& buttons, const TCaptionButton& button) const {
    // Matched by address, so the button has to come from this same set.
    if (&button == buttons.SysMenuIcon()) return &icon_;
    if (&button == buttons.CloseButton()) return &close_;
    if (&button == buttons.MaxButton() || &button == buttons.RestoreButton()) return &maximize_;
    if (&button == buttons.MinButton()) return &minimize_;
    return nullptr;
}

}  // namespace lx
