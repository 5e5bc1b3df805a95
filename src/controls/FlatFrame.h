#pragma once
// The plain frame a base form draws until a skinned form paints its skin instead: one flat colour for the frame
// and caption band, the caption buttons as simple glyphs on the right of the band, the window icon on its left.
// TFlatFrameLayout places the buttons from the frame's metrics, in the same way a skin part's position does, so
// that the form lays out and hit-tests them like skinned ones.

#include <cstdint>

#include "controls/CaptionButton.h"
#include "controls/NCMetrics.h"
#include "skin/SkinItemPos.h"
#include "rtl/IntegerIdents.h"
#include "ui/ControlTypes.h"

namespace lx {

// The colours of the plain frame (0x00BBGGRR).
struct TFlatFrameColors {
    static constexpr TColor kActiveFrame = 0x00543B2B;    // a dark slate blue
    static constexpr TColor kInactiveFrame = 0x00A09890;  // a muted grey
    static constexpr TColor kActiveText = 0x00FFFFFF;
    static constexpr TColor kInactiveText = 0x00F0F0F0;
    static constexpr TColor kHotButton = 0x00765E4E;      // a lighter slate
    static constexpr TColor kPressedButton = 0x00382618;  // a darker one
    static constexpr TColor kHotClose = 0x002311E8;       // the red every close button turns
    static constexpr TColor kPressedClose = 0x00170C9C;
    static constexpr TColor kDisabledGlyph = 0x00948A80;
};

class TFlatFrameLayout {
public:
    // Sizes the icon and the buttons to the caption band (from the top side down to CaptionHeight).
    explicit TFlatFrameLayout(const TFrameMetrics& metrics = {}) { Update(metrics); }
    void Update(const TFrameMetrics& metrics);
    // The position of one of the buttons: close at the right end, maximise and restore sharing the place left of
    // it, minimise left of that, the icon at the left end; none for the custom button.
    const TSkinItemPos* PositionOf(const TCaptionButtons& buttons, const TCaptionButton& button) const;

private:
    TSkinItemPos icon_;
    TSkinItemPos close_;
    TSkinItemPos maximize_;
    TSkinItemPos minimize_;
};

}  // namespace lx
