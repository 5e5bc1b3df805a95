#pragma once
// TFont: the values of a text font (face name, height or point size, character set, colour, style, pitch,
// quality). Height is in pixels (negative: the character height without internal leading, as the platform takes
// it); Size is in points, measured against the font's PixelsPerInch, so the same Size gives a larger Height on a
// screen of more dots per inch.

#include <cstdint>
#include <string>

#include "rtl/IntegerIdents.h"
#include "ui/GraphicsObject.h"

namespace lx {

LX_ENUM(TFontStyle, fsBold, fsItalic, fsUnderline, fsStrikeOut)
using TFontStyles = TSet<TFontStyle>;
LX_ENUM(TFontPitch, fpDefault, fpVariable, fpFixed)
// How glyph edges are smoothed; fqDefault follows the system's font smoothing setting.
LX_ENUM(TFontQuality, fqDefault, fqDraft, fqProof, fqNonAntialiased, fqAntialiased, fqClearType, fqClearTypeNatural)

inline constexpr char16_t kDefaultFontName[] = u"Tahoma";
inline constexpr std::int32_t kDefaultFontHeight = -11;  // 8 points at 96 dots per inch

// The dots per inch that new fonts measure Size against: the screen's, set by the screen object at start-up;
// 96 until then. Values below 1 are ignored.
int DefaultFontPixelsPerInch();
void SetDefaultFontPixelsPerInch(int pixelsPerInch);

class TFont : public TGraphicsObject {
    LX_CLASS(TFont, TGraphicsObject)
public:
    // "Tahoma", height -11, DEFAULT_CHARSET, clWindowText, no style, default pitch and quality, and
    // DefaultFontPixelsPerInch().
    TFont();

    // Copies every value, PixelsPerInch included, with one change notification; other sources go to the base.
    void Assign(const TPersistent* source) override;

    const std::u16string& Name() const { return name_; }
    // An empty name is ignored (the font keeps its face).
    void SetName(const std::u16string& value);
    std::int32_t Height() const { return height_; }
    void SetHeight(std::int32_t value);
    // Points: -MulDiv(Height, 72, PixelsPerInch).
    std::int32_t Size() const;
    // Height := -MulDiv(points, PixelsPerInch, 72).
    void SetSize(std::int32_t points);
    TFontCharset Charset() const { return charset_; }
    void SetCharset(TFontCharset value);
    TColor Color() const { return color_; }
    void SetColor(TColor value);
    TFontStyles Style() const { return style_; }
    void SetStyle(TFontStyles value);
    TFontPitch Pitch() const { return pitch_; }
    void SetPitch(TFontPitch value);
    TFontQuality Quality() const { return quality_; }
    void SetQuality(TFontQuality value);
    // Changing it keeps Height (the pixel size) and so changes Size; values below 1 are ignored.
    int PixelsPerInch() const { return pixelsPerInch_; }
    void SetPixelsPerInch(int value);

private:
    std::u16string name_ = kDefaultFontName;
    std::int32_t height_ = kDefaultFontHeight;
    TFontCharset charset_ = DEFAULT_CHARSET;
    TColor color_ = clWindowText;
    TFontStyles style_;
    TFontPitch pitch_ = fpDefault;
    TFontQuality quality_ = fqDefault;
    int pixelsPerInch_;
};

}  // namespace lx
