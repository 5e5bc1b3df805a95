/*
 * Keeps a font's values and reports real changes. The setters for the drawing values store a
 * differing value first and call Changed() last, because that inherited method drops the cached
 * platform object and then runs OnChange handlers, which must find the new state. Points are
 * converted to and from height_ on demand through MulDiv and pixelsPerInch_. The shared default
 * resolution is read once per font, in the constructor, so changing it later leaves existing fonts
 * alone.
 */
#include "ui/Font.h"

#include <atomic>

#include "rtl/Published.h"
#include "ui/Geometry.h"

namespace lx {

namespace {
// Atomic, so that a thread creating fonts can read it while another sets it.
std::atomic<int> defaultPixelsPerInch{96};
}

int DefaultFontPixelsPerInch() {
    return defaultPixelsPerInch.load();
}

void SetDefaultFontPixelsPerInch(int pixelsPerInch) {
    if (pixelsPerInch > 0) defaultPixelsPerInch.store(pixelsPerInch);
}

// The stored form of a font: Size is derived from Height and never stored; Pitch and Quality only when not
// default; the others always, as stored forms hold them.
LX_PUBLISHED(TFont) {
    c.Property(u"Charset", &TFont::Charset, &TFont::SetCharset).Type(TypeInfoFontCharset);
    c.Property(u"Color", &TFont::Color, &TFont::SetColor).Type(TypeInfoColor);
    c.Property(u"Height", &TFont::Height, &TFont::SetHeight);
    c.Property(u"Name", &TFont::Name, &TFont::SetName);
    c.Property(u"Pitch", &TFont::Pitch, &TFont::SetPitch).Default(fpDefault);
    c.Property(u"Size", &TFont::Size, &TFont::SetSize).Stored(false);
    c.Property(u"Style", &TFont::Style, &TFont::SetStyle);
    c.Property(u"Quality", &TFont::Quality, &TFont::SetQuality).Default(fqDefault);
}

TFont::TFont() : pixelsPerInch_(DefaultFontPixelsPerInch()) {
}

void TFont::Assign(const TPersistent* source) {
    const auto* font = dynamic_cast<const TFont*>(source);
    if (!font) {
        inherited::Assign(source);
        return;
    }
    if (font == this) return;
    // Compared before copying: afterwards both fonts are equal and a change could no longer be
    // detected.
    bool same = name_ == font->name_ && height_ == font->height_ && charset_ == font->charset_ &&
                color_ == font->color_ && style_ == font->style_ && pitch_ == font->pitch_ &&
                quality_ == font->quality_ && pixelsPerInch_ == font->pixelsPerInch_;
    name_ = font->name_;
    height_ = font->height_;
    charset_ = font->charset_;
    color_ = font->color_;
    style_ = font->style_;
    pitch_ = font->pitch_;
    quality_ = font->quality_;
    pixelsPerInch_ = font->pixelsPerInch_;
    if (!same) Changed();
}

void TFont::SetName(const std::u16string& value) {
    if (value.empty() || value == name_) return;
    name_ = value;
    Changed();
}

void TFont::SetHeight(std::int32_t value) {
    if (value == height_) return;
    height_ = value;
    Changed();
}

std::int32_t TFont::Size() const {
    // The minus turns the usual negative height into positive points: -11 at 96 gives -8.25,
    // rounded to -8, so 8. A positive height yields a negative size.
    return -MulDiv(height_, 72, pixelsPerInch_);
}

void TFont::SetSize(std::int32_t points) {
    // 8 points at 96 is 10.67, rounded to 11 and stored as -11. SetHeight does the comparison and
    // notification, so a size that rounds to the present height changes nothing.
    SetHeight(-MulDiv(points, pixelsPerInch_, 72));
}

void TFont::SetCharset(TFontCharset value) {
    if (value == charset_) return;
    charset_ = value;
    Changed();
}

void TFont::SetColor(TColor value) {
    if (value == color_) return;
    color_ = value;
    Changed();
}

void TFont::SetStyle(TFontStyles value) {
    if (value == style_) return;
    style_ = value;
    Changed();
}

void TFont::SetPitch(TFontPitch value) {
    if (value == pitch_) return;
    pitch_ = value;
    Changed();
}

void TFont::SetQuality(TFontQuality value) {
    if (value == quality_) return;
    quality_ = value;
    Changed();
}

void TFont::SetPixelsPerInch(int value) {
    if (value < 1) return;
    // With height -11, going from 96 to 144 turns Size from 8 into 6 (5.5 rounded away from zero).
    pixelsPerInch_ = value;
}

}  // namespace lx
