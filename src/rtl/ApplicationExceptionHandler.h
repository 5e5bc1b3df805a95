#pragma once
// The process-wide handler for exceptions that nothing else caught: a thread's end notification, an event
// handler. The application object installs itself here at start-up; until then such exceptions are dropped by
// the callers that ask (which is what they did before an application existed).

#include <exception>
#include <functional>

namespace lx {

using ApplicationExceptionHandler = std::function<void(std::exception_ptr error)>;

// Installs the handler (an empty function removes it); returns the previous one.
ApplicationExceptionHandler SetApplicationExceptionHandler(ApplicationExceptionHandler handler);
bool HasApplicationExceptionHandler();
// Hands the exception to the installed handler; false when none is installed. May be called from any thread.
bool ApplicationHandleException(std::exception_ptr error);

}  // namespace lx
