#pragma once
// TSkinPlainLook: the font attributes and colour a skin changed on a control, each with the value it had before a
// skin first changed it. Giving them back returns the design's look when the skin is switched off, or before the
// next skin styles the control, so that no skin leaves its colours behind for the next one. Only what a skin
// changed comes back: what the program set meanwhile (a language's font face and size) stays.

#include <cstdint>
#include <optional>
#include <string>

#include "ui/Font.h"

namespace lx {

// The parts of a control's look that a skin part may change.
struct TControlLook {
    std::u16string FontName;
    std::int32_t FontHeight = 0;
    TColor FontColor = clNone;
    TFontStyles FontStyle;
    TFontCharset FontCharset = 0;
    bool ParentFont = false;
    TColor Color = clNone;
    bool ParentColor = false;

    static TControlLook Of(const TFont& font, bool parentFont, TColor color, bool parentColor);
};

class TSkinPlainLook {
public:
    // Keeps, for each attribute that differs between the look before and after a skin was applied and that no
    // skin changed before, its value before.
    void Note(const TControlLook& before, const TControlLook& after);
    bool Empty() const;
    // The kept font attributes, set on the font.
    void RestoreFont(TFont& font) const;
    const std::optional<TColor>& Color() const { return color_; }
    const std::optional<bool>& ParentFont() const { return parentFont_; }
    const std::optional<bool>& ParentColor() const { return parentColor_; }

private:
    std::optional<std::u16string> fontName_;
    std::optional<std::int32_t> fontHeight_;
    std::optional<TColor> fontColor_;
    std::optional<TFontStyles> fontStyle_;
    std::optional<TFontCharset> fontCharset_;
    std::optional<bool> parentFont_;
    std::optional<TColor> color_;
    std::optional<bool> parentColor_;
};

}  // namespace lx
