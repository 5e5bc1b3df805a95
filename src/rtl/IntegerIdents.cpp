/*
 * Converts colours, cursors and character sets between numbers and names by means of three
 * constant tables. Each table is wrapped in a type description that is built on first request and
 * then shared. The conversion functions hand that description to IntToIdent or IdentToInt, so
 * stored forms and direct callers use the same names. Colours also have a text form that falls
 * back to a number when no name fits.
 */
#include "rtl/IntegerIdents.h"

#include <limits>

#include "foundation/Exception.h"
#include "foundation/Format.h"
#include "foundation/Text.h"

namespace lx {

namespace {

// No two entries share a value, so a colour has at most one name. A new colour constant needs an
// entry here, or ColorToString writes it in hexadecimal.
const TIdentMapEntry kColors[] = {
    {clBlack, u"clBlack"},
    {clMaroon, u"clMaroon"},
    {clGreen, u"clGreen"},
    {clOlive, u"clOlive"},
    {clNavy, u"clNavy"},
    {clPurple, u"clPurple"},
    {clTeal, u"clTeal"},
    {clGray, u"clGray"},
    {clSilver, u"clSilver"},
    {clRed, u"clRed"},
    {clLime, u"clLime"},
    {clYellow, u"clYellow"},
    {clBlue, u"clBlue"},
    {clFuchsia, u"clFuchsia"},
    {clAqua, u"clAqua"},
    {clWhite, u"clWhite"},
    {clMoneyGreen, u"clMoneyGreen"},
    {clSkyBlue, u"clSkyBlue"},
    {clCream, u"clCream"},
    {clMedGray, u"clMedGray"},
    {clActiveBorder, u"clActiveBorder"},
    {clActiveCaption, u"clActiveCaption"},
    {clAppWorkSpace, u"clAppWorkSpace"},
    {clBackground, u"clBackground"},
    {clBtnFace, u"clBtnFace"},
    {clBtnHighlight, u"clBtnHighlight"},
    {clBtnShadow, u"clBtnShadow"},
    {clBtnText, u"clBtnText"},
    {clCaptionText, u"clCaptionText"},
    {clDefault, u"clDefault"},
    {clGradientActiveCaption, u"clGradientActiveCaption"},
    {clGradientInactiveCaption, u"clGradientInactiveCaption"},
    {clGrayText, u"clGrayText"},
    {clHighlight, u"clHighlight"},
    {clHighlightText, u"clHighlightText"},
    {clHotLight, u"clHotLight"},
    {clInactiveBorder, u"clInactiveBorder"},
    {clInactiveCaption, u"clInactiveCaption"},
    {clInactiveCaptionText, u"clInactiveCaptionText"},
    {clInfoBk, u"clInfoBk"},
    {clInfoText, u"clInfoText"},
    {clMenu, u"clMenu"},
    {clMenuBar, u"clMenuBar"},
    {clMenuHighlight, u"clMenuHighlight"},
    {clMenuText, u"clMenuText"},
    {clNone, u"clNone"},
    {clScrollBar, u"clScrollBar"},
    {cl3DDkShadow, u"cl3DDkShadow"},
    {cl3DLight, u"cl3DLight"},
    {clWindow, u"clWindow"},
    {clWindowFrame, u"clWindowFrame"},
    {clWindowText, u"clWindowText"},
};

// Holds the library's own cursors, 0 down to -22 without -5. Registered positive cursors are not
// listed, so CursorToIdent finds no name for them.
const TIdentMapEntry kCursors[] = {
    {crDefault, u"crDefault"},     {crNone, u"crNone"},           {crArrow, u"crArrow"},
    {crCross, u"crCross"},         {crIBeam, u"crIBeam"},         {crSizeNESW, u"crSizeNESW"},
    {crSizeNS, u"crSizeNS"},       {crSizeNWSE, u"crSizeNWSE"},   {crSizeWE, u"crSizeWE"},
    {crUpArrow, u"crUpArrow"},     {crHourGlass, u"crHourGlass"}, {crDrag, u"crDrag"},
    {crNoDrop, u"crNoDrop"},       {crHSplit, u"crHSplit"},       {crVSplit, u"crVSplit"},
    {crMultiDrag, u"crMultiDrag"}, {crSQLWait, u"crSQLWait"},     {crNo, u"crNo"},
    {crAppStart, u"crAppStart"},   {crHelp, u"crHelp"},           {crHandPoint, u"crHandPoint"},
    {crSizeAll, u"crSizeAll"},
};

// The values have gaps: 3, for example, has no entry, so callers of CharsetToIdent must be ready
// for false and use the number.
const TIdentMapEntry kCharsets[] = {
    {ANSI_CHARSET, u"ANSI_CHARSET"},
    {DEFAULT_CHARSET, u"DEFAULT_CHARSET"},
    {SYMBOL_CHARSET, u"SYMBOL_CHARSET"},
    {MAC_CHARSET, u"MAC_CHARSET"},
    {SHIFTJIS_CHARSET, u"SHIFTJIS_CHARSET"},
    {HANGEUL_CHARSET, u"HANGEUL_CHARSET"},
    {JOHAB_CHARSET, u"JOHAB_CHARSET"},
    {GB2312_CHARSET, u"GB2312_CHARSET"},
    {CHINESEBIG5_CHARSET, u"CHINESEBIG5_CHARSET"},
    {GREEK_CHARSET, u"GREEK_CHARSET"},
    {TURKISH_CHARSET, u"TURKISH_CHARSET"},
    {VIETNAMESE_CHARSET, u"VIETNAMESE_CHARSET"},
    {HEBREW_CHARSET, u"HEBREW_CHARSET"},
    {ARABIC_CHARSET, u"ARABIC_CHARSET"},
    {BALTIC_CHARSET, u"BALTIC_CHARSET"},
    {RUSSIAN_CHARSET, u"RUSSIAN_CHARSET"},
    {THAI_CHARSET, u"THAI_CHARSET"},
    {EASTEUROPE_CHARSET, u"EASTEUROPE_CHARSET"},
    {OEM_CHARSET, u"OEM_CHARSET"},
};

}  // namespace

// A static inside the function is initialised once, even with several threads, and is ready for
// callers that run during static initialisation. The returned pointer stays valid afterwards and
// must not be freed.
const TTypeInfo* TypeInfoColor() {
    static const TTypeInfo info = TTypeInfo::Integer(u"TColor", kColors);
    return &info;
}

const TTypeInfo* TypeInfoCursor() {
    static const TTypeInfo info = [] {
        TTypeInfo t = TTypeInfo::Integer(u"TCursor", kCursors);
        // TCursor is a signed 16-bit type, so the storage type and the bounds, -32768 to 32767,
        // are narrowed to match it. A change of TCursor must be repeated in OrdType; the bounds
        // follow by themselves.
        t.OrdType = otSWord;
        t.MinValue = std::numeric_limits<TCursor>::min();
        t.MaxValue = std::numeric_limits<TCursor>::max();
        return t;
    }();
    return &info;
}

const TTypeInfo* TypeInfoFontCharset() {
    static const TTypeInfo info = [] {
        TTypeInfo t = TTypeInfo::Integer(u"TFontCharset", kCharsets);
        // The same narrowing for an unsigned byte; here the bounds are written out and must be
        // kept in step with TFontCharset.
        t.OrdType = otUByte;
        t.MinValue = 0;
        t.MaxValue = 255;
        return t;
    }();
    return &info;
}

bool ColorToIdent(TColor color, std::u16string& ident) {
    return IntToIdent(*TypeInfoColor(), color, ident);
}

bool IdentToColor(std::u16string_view ident, TColor& color) {
    // TColor is std::int32_t itself, so the lookup can write straight into the result, which the
    // narrower types below cannot allow.
    return IdentToInt(*TypeInfoColor(), ident, color);
}

bool CursorToIdent(TCursor cursor, std::u16string& ident) {
    return IntToIdent(*TypeInfoCursor(), cursor, ident);
}

bool IdentToCursor(std::u16string_view ident, TCursor& cursor) {
    // The lookup delivers 32 bits, so the value passes through a temporary. The caller's cursor
    // stays unchanged when the name is unknown.
    std::int32_t value = 0;
    if (!IdentToInt(*TypeInfoCursor(), ident, value)) return false;
    cursor = static_cast<TCursor>(value);
    return true;
}

bool CharsetToIdent(TFontCharset charset, std::u16string& ident) {
    return IntToIdent(*TypeInfoFontCharset(), charset, ident);
}

bool IdentToCharset(std::u16string_view ident, TFontCharset& charset) {
    std::int32_t value = 0;
    if (!IdentToInt(*TypeInfoFontCharset(), ident, value)) return false;
    // Nothing is lost in the cast, since the table's values are all TFontCharset constants.
    charset = static_cast<TFontCharset>(value);
    return true;
}

std::u16string ColorToString(TColor color) {
    std::u16string ident;
    if (ColorToIdent(color, ident)) return ident;
    // The unsigned cast gives the bit pattern instead of a minus sign. SystemColor(25) has no name
    // and becomes "$FF000019".
    return u"$" + IntToHex(static_cast<std::uint32_t>(color), 8);
}

TColor StringToColor(std::u16string_view text) {
    TColor color = 0;
    // Names are tried first; only text that is no colour name is parsed as a number.
    if (IdentToColor(text, color)) return color;
    // Parsed in 64 bits so that values above the signed 32-bit maximum reach the range check
    // intact. Accepted are -2147483648 to 4294967295, the signed and unsigned readings of 32 bits
    // together.
    std::int64_t value = 0;
    // Colours are 32-bit patterns: "$FF000005" is a system colour, not an overflow.
    if (!TryStrToInt64(text, value) || value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::uint32_t>::max())
        throw EConvertError(Format(u"'%s' is not a valid integer value", {text}));
    // Both readings end in the same pattern: 4278190085 and -16777211 each give 0xFF000005, which
    // is clWindow.
    return static_cast<TColor>(static_cast<std::uint32_t>(value));
}

}  // namespace lx
