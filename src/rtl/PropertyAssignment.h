#pragma once
// Assigning published properties by name: the one step that every reader of designs shares. A property is named
// by a dotted path of published properties (Font.Name), walked to the object that holds the last one, and given
// a value as the reader has it: decoded from a stored form, converted from text, or computed by the caller.
//
// The readers keep their own rules around this step: which names they skip, what a failed walk or a refused
// value means for them (an error with the object's name, or silently ending a translation), and how lists and
// collections are read.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "rtl/ClassInfo.h"

namespace lx {

class TPersistent;

// An identifier: True, False, clRed, alClient, or the name of a component or of a published method.
struct TIdentValue {
    std::u16string Name;
    bool operator==(const TIdentValue&) const = default;
};
// The element names of a set value.
struct TSetValue {
    std::vector<std::u16string> Names;
    bool operator==(const TSetValue&) const = default;
};
// A value before the property it goes to is considered: nil (std::monostate; also the unassigned variant),
// Null, a boolean, an integer, a float, a text, an identifier or a set.
using TDesignValue =
    std::variant<std::monostate, std::nullptr_t, bool, std::int64_t, double, std::u16string, TIdentValue, TSetValue>;

// Where a dotted path led.
enum class TPathFault {
    None,
    NoSuchProperty,  // a segment before the last is no published property
    NotAnObject,     // a segment before the last holds no persistent object
};
struct TPropertyPathEnd {
    // The object holding the last segment, or (after a fault) the object where the walk stopped.
    TPersistent* Instance = nullptr;
    // The last segment's published property of Instance; null when it is none or the walk failed.
    const TPropInfo* Prop = nullptr;
    // The last segment, or the segment at which the walk failed.
    std::u16string_view Segment;
    // How many segments were walked through to reach Instance.
    int Depth = 0;
    TPathFault Fault = TPathFault::None;
};

// Follows the path from the root: every segment but the last must be a published property of class type holding
// a persistent object. Names are compared without regard to case.
TPropertyPathEnd WalkPropertyPath(TPersistent& root, std::u16string_view path);

// What assigning a component reference or an event needs from the reader: references are recorded and set once
// the whole tree is read, method names are bound to the methods the root publishes.
class IDesignLinks {
public:
    virtual void AddReference(TPersistent& instance, const TPropInfo& prop, const std::u16string& name) = 0;
    // The method of that name for an event of the given type; raises EReadError "Invalid property value" when
    // there is none.
    virtual TMethod FindMethod(const std::u16string& name, const TTypeInfo& eventType) = 0;

protected:
    ~IDesignLinks() = default;
};

// Assigns the value to the object's property, by the property's kind:
//   integer: an integer, or an identifier registered for the type (colour, cursor and charset names);
//   character: an integer code, or the first character of a text (code 0 for an empty one);
//   enumeration: an identifier of the type (True and False for booleans); set: element names of the type;
//   float: a float or an integer; strings: a text; 64-bit integer: an integer;
//   variant: nil, Null, a boolean, an integer, a float or a text;
//   class and interface: nil, or an identifier naming the component (recorded with the links);
//   method: nil, or an identifier naming a published method (bound through the links).
// Raises EPropertyError "Property is read-only" for a property without setter (a class property may take a
// reference only when it can be set), and EReadError "Invalid property value" for a value the property does not
// take, or a reference or method without links.
void AssignPropertyValue(TPersistent& instance, const TPropInfo& prop, const TDesignValue& value,
                         IDesignLinks* links = nullptr);

// The value that a text stands for, by the property's kind, as form files write values:
//   integer: an identifier registered for the type, else the text as a decimal or "$" hexadecimal number;
//   character: the first character (code 0 for an empty text); enumeration, class, interface and method: the
//   text as an identifier; float: the text as a number with "." as decimal separator; strings and variants: the
//   text unchanged; 64-bit integer: the text as a number;
//   set: the text without its enclosing brackets, split at commas into element names (blanks, tabs, line breaks
//   and brackets around a name are skipped; an empty name ends the list).
// No value (nothing is to be assigned) for other kinds. Raises EConvertError for a number that does not parse.
std::optional<TDesignValue> DesignValueFromText(const TPropInfo& prop, std::u16string_view text);

// The element names of a set written as text, as DesignValueFromText reads a set.
TSetValue SetValueFromText(std::u16string_view text);

}  // namespace lx
