/*
 * Remembers what each look attribute was before a skin first altered it, and writes the font
 * attributes back. Note compares two TControlLook snapshots, and a filled optional marks an
 * attribute as changed. RestoreFont clears nothing, so the kept values stay for later calls; the
 * colour and the parent flags are left for the caller to read.
 */
#include "controls/SkinPlainLook.h"

namespace lx {

TControlLook TControlLook::Of(const TFont& font, bool parentFont, TColor color, bool parentColor) {
    // The values fill the fields by position, so they must follow the declaration order in
    // TControlLook.
    return {font.Name(), font.Height(), font.Color(), font.Style(), font.Charset(), parentFont, color, parentColor};
}

namespace {

template <typename T>
void KeepFirstChange(std::optional<T>& kept, const T& before, const T& after) {
    // A height going from -11 to -15, then to -20 under a second skin, keeps -11.
    if (!kept && before != after) kept = before;
}

}  // namespace

void TSkinPlainLook::Note(const TControlLook& before, const TControlLook& after) {
    KeepFirstChange(fontName_, before.FontName, after.FontName);
    KeepFirstChange(fontHeight_, before.FontHeight, after.FontHeight);
    KeepFirstChange(fontColor_, before.FontColor, after.FontColor);
    KeepFirstChange(fontStyle_, before.FontStyle, after.FontStyle);
    KeepFirstChange(fontCharset_, before.FontCharset, after.FontCharset);
    KeepFirstChange(parentFont_, before.ParentFont, after.ParentFont);
    KeepFirstChange(color_, before.Color, after.Color);
    KeepFirstChange(parentColor_, before.ParentColor, after.ParentColor);
}

bool TSkinPlainLook::Empty() const {
    return !fontName_ && !fontHeight_ && !fontColor_ && !fontStyle_ && !fontCharset_ && !parentFont_ && !color_ &&
           !parentColor_;
}

void TSkinPlainLook::RestoreFont(TFont& font) const {
    if (fontName_) font.SetName(*fontName_);
    if (fontHeight_) font.SetHeight(*fontHeight_);
    if (fontColor_) font.SetColor(*fontColor_);
    if (fontStyle_) font.SetStyle(*fontStyle_);
    if (fontCharset_) font.SetCharset(*fontCharset_);
}

}  // namespace lx
