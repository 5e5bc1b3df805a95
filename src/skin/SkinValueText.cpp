/*
 * Turns the text of skin attributes into typed values. The style words sit in constant tables that
 * callers reach as spans and search with SkinWordValue; the other readers parse numbers, names or
 * lists themselves. Integers, booleans and character sets report unreadable text as an empty
 * optional, while SkinColor lets the exception through and ReadSkinRectText returns false. No
 * state is kept between calls.
 */
#include "skin/SkinValueText.h"

#include <cstdint>

#include "foundation/Text.h"
#include "skin/SaturatedMath.h"

namespace lx {

namespace {

// "False" and "True" work beside the fill words, as fmNone and fmStretch. No word gives fmDefault,
// so a lookup cannot return it.
constexpr TSkinWord<TSkinFillMode> kFillModes[] = {
    {u"none", fmNone},     {u"False", fmNone}, {u"stretch", fmStretch},         {u"True", fmStretch},
    {u"center", fmCenter}, {u"tile", fmTile},  {u"HCenterTile", fmHCenterTile}, {u"VCenterTile", fmVCenterTile},
};
constexpr TSkinWord<TSkinTransparentMode> kTransparentModes[] = {{u"Mask", tmMask}, {u"Alpha", tmAlpha}};
constexpr TSkinWord<TSkinShapeType> kStateTypes[] = {
    {u"image", sstImage},           {u"box", sstBox},         {u"rectangle", sstBox},
    {u"roundrect", sstRoundRect},   {u"ellipse", sstEllipse}, {u"horizontalline", sstHorzLine},
    {u"verticalline", sstVertLine},
};
constexpr TSkinWord<TControlShapeType> kShapeTypes[] = {
    {u"Rect", fstRect}, {u"RoundRect", fstRoundRect}, {u"Ellipse", fstEllipse}, {u"Auto", fstAuto}};
constexpr TSkinWord<TPenStyle> kPenStyles[] = {
    {u"solid", psSolid},
    {u"dash", psDash},
    {u"dot", psDot},
    {u"dashdot", psDashDot},
    {u"dashdotdot", psDashDotDot},
    {u"clear", psClear},
    {u"insideframe", psInsideFrame},
    {u"userstyle", psUserStyle},
    {u"alternate", psAlternate},
};
constexpr TSkinWord<TBrushStyle> kBrushStyles[] = {
    {u"solid", bsSolid},       {u"clear", bsClear},         {u"horizontal", bsHorizontal},
    {u"vertical", bsVertical}, {u"fdiagonal", bsFDiagonal}, {u"bdiagonal", bsBDiagonal},
    {u"cross", bsCross},       {u"diagcross", bsDiagCross},
};
constexpr TSkinWord<TSkinShadowStyle> kShadowStyles[] = {{u"offset", sssOffset}, {u"double", sssDouble}};

// Only the text is lowered, so `word` must be passed in lower case. It matches inside longer words
// too: "semibold" contains "bold".
bool ContainsWord(std::u16string_view text, std::u16string_view word) {
    const std::u16string lower = LowerCase(text);
    return lower.find(word) != std::u16string::npos;
}

}  // namespace

const std::span<const TSkinWord<TSkinFillMode>> kSkinFillModeWords = kFillModes;
const std::span<const TSkinWord<TSkinTransparentMode>> kSkinTransparentModeWords = kTransparentModes;
const std::span<const TSkinWord<TSkinShapeType>> kSkinStateTypeWords = kStateTypes;
const std::span<const TSkinWord<TControlShapeType>> kSkinShapeTypeWords = kShapeTypes;
const std::span<const TSkinWord<TPenStyle>> kSkinPenStyleWords = kPenStyles;
const std::span<const TSkinWord<TBrushStyle>> kSkinBrushStyleWords = kBrushStyles;
const std::span<const TSkinWord<TSkinShadowStyle>> kSkinShadowStyleWords = kShadowStyles;

std::optional<int> SkinInteger(std::u16string_view text) {
    int value = 0;
    if (!TryStrToInt(text, value)) return std::nullopt;
    return value;
}

std::optional<bool> SkinBoolean(std::u16string_view text) {
    if (SameText(text, u"True")) return true;
    if (SameText(text, u"False")) return false;
    // The words are tried first, then any number, so "-1" is true and "0" is false.
    double number = 0;
    if (TryStrToFloat(text, number)) return number != 0;
    return std::nullopt;
}

TColor SkinColor(std::u16string_view text) {
    return StringToColor(text);
}

std::optional<TFontCharset> SkinCharset(std::u16string_view text) {
    TFontCharset charset = 0;
    if (IdentToCharset(text, charset)) return charset;
    const std::optional<int> number = SkinInteger(text);
    // The range is checked before the cast, so 256 is refused rather than converted.
    if (number && *number >= 0 && *number <= 255) return static_cast<TFontCharset>(*number);
    return std::nullopt;
}

// "10,20,30,40" gives Left 10, Top 20, Right 40 and Bottom 60. "10,20,-1,40" stops at the third
// item: Left and Top are already changed, Right and Bottom keep their old values, and the result
// is false. Text after a fourth comma is ignored.
bool ReadSkinRectText(std::u16string_view text, TRect& rect) {
    int read = 0;
    while (read < 4) {
        const std::size_t comma = text.find(u',');
        const std::u16string_view item = text.substr(0, comma);
        const std::optional<int> value = item.empty() ? std::nullopt : SkinInteger(item);
        if (!value || *value == -1) break;
        switch (read) {
            case 0:
                rect.Left = *value;
                break;
            case 1:
                rect.Top = *value;
                break;
            case 2:
                // The width counts from the Left read two rounds earlier, so the item order
                // matters. The sum is made in 64 bits because two large ints could overflow before
                // SaturateInt32 sees them.
                rect.Right = SaturateInt32(std::int64_t(rect.Left) + *value);
                break;
            case 3:
                rect.Bottom = SaturateInt32(std::int64_t(rect.Top) + *value);
                break;
        }
        ++read;
        // Without this stop, npos + 1 would wrap to 0, nothing would be removed, and a lone "5"
        // would be read again for all four items.
        if (comma == std::u16string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return read == 4;
}

TFontStyles SkinFontStyle(std::u16string_view text) {
    TFontStyles style;
    if (ContainsWord(text, u"bold")) style.Include(fsBold);
    if (ContainsWord(text, u"italic")) style.Include(fsItalic);
    if (ContainsWord(text, u"underline")) style.Include(fsUnderline);
    if (ContainsWord(text, u"strikeout")) style.Include(fsStrikeOut);
    return style;
}

}  // namespace lx
