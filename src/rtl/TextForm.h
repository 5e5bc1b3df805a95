#pragma once
// The readable text form of stored forms, as a person writes one, and its conversion to and from the binary
// form format:
//
//   object frmError: TfrmError
//     Left = 439
//     Caption = 'Error'
//     Color = clBtnFace
//     Font.Style = [fsBold]
//     OnCreate = SkinFormCreate
//     Lines.Strings = (
//       'first line'
//       'second'#13'line')
//     Items = <
//       item
//         Caption = 'one'
//       end>
//     Data = {0A0B0C}
//     object btnClose: TLxSkinButton
//       Caption = 'Close'
//     end
//   end
//
// Values: integers (decimal, or "$" hexadecimal), floats (with "." and an optional suffix: s single, c currency,
// d date, r double; none extended), strings in single quotes ('' for a quote) joined with #code characters and
// "+", identifiers (True, False, nil, Null and names), sets in [ ], lists in ( ), collections in < > with "item"
// ... "end" (an order index as "item [n]"), binary data as hexadecimal in { }. "inherited" and "inline" replace
// "object" for the prefix flags, and "[n]" after the class name gives a child position.

#include <string>
#include <string_view>

#include "foundation/Exception.h"
#include "rtl/Stream.h"

namespace lx {

// A text form that cannot be read; the message starts with "Line %d, column %d: ".
class EParserError : public EConvertError {
public:
    using EConvertError::EConvertError;
};

// Compiles a text form into a binary one ("TPF0" ...) written at the output's position. Raises EParserError.
void ObjectTextToBinary(std::u16string_view text, TStream& output);
// Turns the binary form at the input's position into text with two-space indentation and CR LF line breaks.
// Raises EReadError for a damaged stream.
std::u16string ObjectBinaryToText(TStream& input);

}  // namespace lx
