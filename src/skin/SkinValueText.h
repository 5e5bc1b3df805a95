#pragma once
// The value syntax of skin files: integers, booleans, colours, character sets, the rectangle text of slices, and
// the style words of fills, transparency, shapes, pens, brushes, shadows and fonts. Pure functions; the reader
// decides what a value that does not parse falls back to.

#include <optional>
#include <span>
#include <string_view>

#include "foundation/Text.h"
#include "rtl/IntegerIdents.h"
#include "skin/SkinTypes.h"
#include "ui/Brush.h"
#include "ui/Font.h"
#include "ui/Geometry.h"
#include "ui/Pen.h"

namespace lx {

// A style word and the value it stands for; words compare without case.
template <class T>
struct TSkinWord {
    std::u16string_view Word;
    T Value;
};

// Decimal, or hexadecimal after "$" (the platform's integer text); nothing for other text.
std::optional<int> SkinInteger(std::u16string_view text);
// "True" or "False" in any case, or a number (non-zero is true); nothing for other text.
std::optional<bool> SkinBoolean(std::u16string_view text);
// A colour name of the colour table (any case) or an integer; raises EConvertError for any other text, which
// ends the reading of the whole skin file.
TColor SkinColor(std::u16string_view text);
// A Windows character set name (any case) or an integer 0..255; nothing for other text.
std::optional<TFontCharset> SkinCharset(std::u16string_view text);

// The value of a style word of the table; nothing when the word is not in it.
template <class T>
std::optional<T> SkinWordValue(std::span<const TSkinWord<T>> table, std::u16string_view word) {
    for (const TSkinWord<T>& entry : table) {
        if (SameText(entry.Word, word)) return entry.Value;
    }
    return std::nullopt;
}

// The slice rectangle text "left, top, width, height". Reads the items in turn into `rect` (starting from its
// current values) until an empty item, a non-integer or -1; true when all four were read.
bool ReadSkinRectText(std::u16string_view text, TRect& rect);
// Sets bold, italic, underline and strike-out for each of the words "bold", "italic", "underline", "strikeout"
// found anywhere in the text, in any case.
TFontStyles SkinFontStyle(std::u16string_view text);

// The words of the style tables.
extern const std::span<const TSkinWord<TSkinFillMode>> kSkinFillModeWords;
extern const std::span<const TSkinWord<TSkinTransparentMode>> kSkinTransparentModeWords;
extern const std::span<const TSkinWord<TSkinShapeType>> kSkinStateTypeWords;
extern const std::span<const TSkinWord<TControlShapeType>> kSkinShapeTypeWords;
extern const std::span<const TSkinWord<TPenStyle>> kSkinPenStyleWords;
extern const std::span<const TSkinWord<TBrushStyle>> kSkinBrushStyleWords;
extern const std::span<const TSkinWord<TSkinShadowStyle>> kSkinShadowStyleWords;

}  // namespace lx
