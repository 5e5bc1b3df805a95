#pragma once
// The class library's exception classes and their message texts.

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/Exception.h"

namespace lx {

// Message texts; those with placeholders are filled with Format.
inline constexpr char16_t SReadError[] = u"Stream read error";
inline constexpr char16_t SWriteError[] = u"Stream write error";
inline constexpr char16_t SFOpenError[] = u"Cannot open file \"%s\". %s";
inline constexpr char16_t SFCreateError[] = u"Cannot create file \"%s\". %s";
inline constexpr char16_t SStreamSizeError[] = u"Stream size out of bounds (%d)";
inline constexpr char16_t SListIndexError[] = u"List index out of bounds (%d)";
inline constexpr char16_t SListCapacityError[] = u"List capacity out of bounds (%d)";
inline constexpr char16_t SListCountError[] = u"List count out of bounds (%d)";
inline constexpr char16_t SThreadCreateError[] = u"Thread creation error: %s";
inline constexpr char16_t SResNotFound[] = u"Resource %s not found";

// Failures of streams: reading, writing, sizing.
class EStreamError : public Exception {
public:
    using Exception::Exception;
};

// A file that could not be opened or created; the message names its full path.
class EFileStreamError : public EStreamError {
public:
    using EStreamError::EStreamError;
};

class EFOpenError : public EFileStreamError {
public:
    using EFileStreamError::EFileStreamError;
};

class EFCreateError : public EFileStreamError {
public:
    using EFileStreamError::EFileStreamError;
};

// Failures of the stored-form reader and writer, and of streams read or written as a whole.
class EFilerError : public EStreamError {
public:
    using EStreamError::EStreamError;
};

class EReadError : public EFilerError {
public:
    using EFilerError::EFilerError;
};

class EWriteError : public EFilerError {
public:
    using EFilerError::EFilerError;
};

// An index or capacity outside a list's bounds.
class EListError : public Exception {
public:
    using Exception::Exception;
};

// A thread that the platform could not create, or a thread operation in the wrong state.
class EThread : public Exception {
public:
    using Exception::Exception;
};

// An operation that the object's state does not allow (for example showing a visible window modally).
class EInvalidOperation : public Exception {
public:
    using Exception::Exception;
};

// A resource that the module does not hold.
class EResNotFound : public Exception {
public:
    using Exception::Exception;
};

// Raises EListError with a list message (SListIndexError, SListCapacityError, ...) filled with the value.
[[noreturn]] void RaiseListError(std::u16string_view message, std::int64_t value);

}  // namespace lx
