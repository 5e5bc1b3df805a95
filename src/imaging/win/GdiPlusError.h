#pragma once
// GDI+ status codes as exceptions: each status other than Ok raises the class and message of its row, after
// writing "GDIPlus Exception: <status> - <message>" to the debugger output.

#include "foundation/Exception.h"
#include "foundation/win/GdiPlus.h"

namespace lx {

class GDIPlusException : public Exception {
public:
    GDIPlusException(std::u16string message, Gdiplus::GpStatus status)
        : Exception(std::move(message)), status_(status) {}
    Gdiplus::GpStatus Status() const noexcept { return status_; }

private:
    Gdiplus::GpStatus status_;
};

#define LX_GDIPLUS_EXCEPTION(name)                \
    class name : public GDIPlusException {        \
    public:                                       \
        using GDIPlusException::GDIPlusException; \
    }
LX_GDIPLUS_EXCEPTION(ExternalException);
LX_GDIPLUS_EXCEPTION(ArgumentException);
LX_GDIPLUS_EXCEPTION(OutOfMemoryException);
LX_GDIPLUS_EXCEPTION(InvalidOperationException);
LX_GDIPLUS_EXCEPTION(NotImplementedException);
LX_GDIPLUS_EXCEPTION(FileNotFoundException);
LX_GDIPLUS_EXCEPTION(OverflowException);
#undef LX_GDIPLUS_EXCEPTION

// Raises the exception of a status other than Ok.
void CheckGdiPlus(Gdiplus::GpStatus status);

}  // namespace lx
