#pragma once
// Drawing skin states and whole skins into pictures, for skinrender and the golden-image tests.

#include <vector>

#include "skin/SkinItem.h"
#include "skin/SkinItemPart.h"
#include "skin/SkinItemState.h"
#include "tools/skinrender/ArgbImage.h"
#include "tools/skinrender/SheetLayout.h"
#include "tools/skinrender/SkinRenderOptions.h"

namespace lx::skinrender {

// The state a control in that condition draws (the part's state choice, with its fallbacks and the grey copy for
// a disabled control).
TSkinItemState* StateFor(TSkinItemPart& part, TStateName name);

// The state drawn into a picture of that size with the frame of its strip, with the state's own transparency: it
// is drawn over black and over white and the two are unmatted. A picture of that size with nothing drawn when the
// state draws nothing.
TArgbImage RenderState(TSkinItemState* state, TSize size, int frame);

// A contact sheet of the items at the resolution: on white, every item under its name, every part on rows of its
// own, every state under its label over a checkerboard that shows its transparency, and the grey copy a disabled
// control gets when the part has no disabled state of its own. `placed`, when given, receives where the sheet put
// everything.
TArgbImage RenderSheet(const std::vector<TSkinItem*>& items, int dpi, TSheetLayout* placed = nullptr);

}  // namespace lx::skinrender
