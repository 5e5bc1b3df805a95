#pragma once
// Where an image control draws its picture: at its own size, stretched over the control, or scaled to fit with
// its proportions kept; at the top-left corner or centred.

#include "ui/Geometry.h"

namespace lx {

// The rectangle, in the control's client coordinates, that the picture is drawn into. With `stretch` the picture
// fills the control; `proportional` keeps its aspect ratio while fitting it in (it also shrinks a picture that is
// larger than the control when `stretch` is off, but never enlarges one then); `center` centres the result.
TRect ImageDestRect(TSize picture, TSize client, bool stretch, bool proportional, bool center);

}  // namespace lx
