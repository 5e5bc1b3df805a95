/*
 * Turns a layout string into the states of a skin part, handing each new state over to that part,
 * and prints rectangles and sizes as text for failure messages.
 */
#include "SkinTestSupport.h"

#include <memory>

namespace lx {

std::ostream& operator<<(std::ostream& os, const TRect& r) {
    return os << "(" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << ")";
}

std::ostream& operator<<(std::ostream& os, const TSize& s) {
    return os << "(" << s.cx << " x " << s.cy << ")";
}

namespace skintest {

TSkinItemState& AddImageState(TSkinItemPart& part, const TRect& rect) {
    auto state = std::make_unique<TSkinItemState>(&part);
    state->SetSourceRect(rect);
    return part.AddState(std::move(state));
}

void AddStates(TSkinItemPart& part, const char* layout) {
    for (int i = 0; layout[i] != '\0'; ++i) {
        // Any letter but 'x' gives zero width: in "xe" state 1 gets (10, 0, 10, 8).
        const TRect rect = layout[i] == 'x' ? Rect(i * 10, 0, i * 10 + 10, 8) : Rect(i * 10, 0, i * 10, 8);
        AddImageState(part, rect);
    }
}

}  // namespace skintest
}  // namespace lx
