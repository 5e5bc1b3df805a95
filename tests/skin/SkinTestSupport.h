#pragma once
// Small builders for skin model tests, and printing of geometry in failure messages.

#include <ostream>

#include "skin/SkinItemPart.h"
#include "skin/SkinItemState.h"
#include "ui/Geometry.h"

namespace lx {

// Found by argument-dependent lookup, so that failures print rectangles and sizes.
std::ostream& operator<<(std::ostream& os, const TRect& r);
std::ostream& operator<<(std::ostream& os, const TSize& s);

namespace skintest {

// Appends an image state with that rectangle (an empty rectangle makes an empty state).
TSkinItemState& AddImageState(TSkinItemPart& part, const TRect& rect);

// Appends states described by one letter each: 'x' an image state with a rectangle of its own (state i gets
// (i*10, 0, i*10+10, 8)), 'e' an image state with an empty rectangle.
void AddStates(TSkinItemPart& part, const char* layout);

}  // namespace skintest
}  // namespace lx
