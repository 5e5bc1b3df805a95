#pragma once
// Errors of the object model: property access, component names, class lookup, creation by class.

#include <string_view>

#include "foundation/Exception.h"
#include "rtl/Errors.h"

namespace lx {

inline constexpr char16_t SAssignError[] = u"Cannot assign a %s to a %s";
inline constexpr char16_t SInvalidName[] = u"'%s' is not a valid component name";
inline constexpr char16_t SDuplicateName[] = u"A component named %s already exists";
inline constexpr char16_t SClassNotFound[] = u"Class %s not found";
inline constexpr char16_t SDuplicateClass[] = u"A class named %s already exists";
inline constexpr char16_t SReadOnlyProperty[] = u"Property is read-only";
inline constexpr char16_t SInvalidPropertyValue[] = u"Invalid property value";
inline constexpr char16_t SInvalidPropertyType[] = u"Invalid property type";
inline constexpr char16_t SInvalidPropertyElement[] = u"Invalid property element: %s";
inline constexpr char16_t SCannotCreate[] = u"Cannot create an instance of %s";
inline constexpr char16_t SSortedListError[] = u"Operation not allowed on sorted list";
inline constexpr char16_t SDuplicateString[] = u"String list does not allow duplicates";

// A property read or written with a value it does not take, or a read-only property written.
class EPropertyError : public Exception {
public:
    using Exception::Exception;
};

// Text that does not convert to a property's value (a set element that does not exist).
class EPropertyConvertError : public Exception {
public:
    using Exception::Exception;
};

// A component name that is no identifier or is taken, or a component that cannot be inserted.
class EComponentError : public Exception {
public:
    using Exception::Exception;
};

// A class name that is not registered.
class EClassNotFound : public EFilerError {
public:
    using EFilerError::EFilerError;
};

// An object of the wrong class, or a class that cannot be created the way asked.
class EInvalidCast : public Exception {
public:
    using Exception::Exception;
};

// A string list operation that the list does not allow, or a bad index.
class EStringListError : public EListError {
public:
    using EListError::EListError;
};

[[noreturn]] void RaiseReadOnlyProperty();
[[noreturn]] void RaiseInvalidPropertyValue();
[[noreturn]] void RaiseInvalidPropertyType();

}  // namespace lx
