#pragma once
// Base of the program's exceptions: a UTF-16 message, as the class library's Exception carries.

#include <exception>
#include <string>

namespace lx {

class Exception : public std::exception {
public:
    explicit Exception(std::u16string message);
    ~Exception() override;

    const std::u16string& Message() const noexcept { return message_; }
    void SetMessage(std::u16string message);
    // The message in UTF-8, for std::exception users such as test frameworks.
    const char* what() const noexcept override { return utf8_.c_str(); }

private:
    std::u16string message_;
    std::string utf8_;
};

// Text that is not a number, a bad format string or a format argument of the wrong kind.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// A broken assumption of the program, such as an operation that is not implemented ("NYI - ...").
class EAssertionFailed : public Exception {
public:
    using Exception::Exception;
};

}  // namespace lx
