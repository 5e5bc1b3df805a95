#pragma once
// Writing language-file values into objects through their published properties, by the language files' own
// rules over the shared assignment step (rtl/PropertyAssignment.h): which sub-object a property path names, and
// how lenient a value from text is.

#include <string>
#include <string_view>

namespace lx {

class TPersistent;

// Follows a path of published properties separated by "." from the target. Every segment but the last must be a
// published property holding a persistent object. The last segment gives its object when it is a published class
// property, nothing when it is a property of another kind, and the object reached so far when it is no property
// at all (provided at least one segment led somewhere). Null when the path leads to no persistent object.
TPersistent* ResolvePropertyPath(TPersistent& target, std::u16string_view path);

// Assigns the text to the object's published property of that name (a plain name: attributes name no paths).
// Integer properties (colours included) take the text as a decimal or "$" hexadecimal number, else as a colour
// name when it starts with "cl", else 0; string properties take the text as it is; 64-bit integers take it as a
// number. Returns false, assigning nothing, when there is no such property or it is of another kind. Raises
// EConvertError for a "cl" text that names no colour and for a 64-bit value that does not parse, and
// EPropertyError for a read-only property.
bool AssignLanguageText(TPersistent& object, std::u16string_view name, const std::u16string& value);

}  // namespace lx
