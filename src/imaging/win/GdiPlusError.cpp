/*
 * Turns a GDI+ status into a C++ exception. The status picks a row of a fixed table that holds a
 * message and a kind; CheckGdiPlus reports the number and message to the debugger, then throws the
 * class that belongs to the kind, with the status stored in it. Ok returns before any of this, so
 * successful calls write nothing.
 */
#include "imaging/win/GdiPlusError.h"

#include <iterator>

#include "foundation/Format.h"

namespace lx {

namespace {

enum class TKind { External, Argument, OutOfMemory, InvalidOperation, NotImplemented, FileNotFound, Overflow };

// A row's position stands for its status, so inserting, removing or reordering rows changes which
// exception later statuses raise.
struct TStatusRow {
    TKind Kind;
    const char16_t* Message;
};

// Indexed by status, 1..20.
constexpr TStatusRow kRows[] = {
    {TKind::External, u"GdiplusGenericError"},
    {TKind::Argument, u"GdiplusInvalidParameter"},
    {TKind::OutOfMemory, u"GdiplusOutOfMemory"},
    {TKind::InvalidOperation, u"GdiplusObjectBusy"},
    {TKind::OutOfMemory, u"GdiplusInsufficientBuffer"},
    {TKind::NotImplemented, u"GdiplusNotImplemented"},
    {TKind::External, u"GdiplusGenericError"},
    {TKind::InvalidOperation, u"GdiplusWrongState"},
    {TKind::External, u"GdiplusAborted"},
    {TKind::FileNotFound, u"GdiplusFileNotFound"},
    {TKind::Overflow, u"GdiplusOverflow"},
    {TKind::External, u"GdiplusAccessDenied"},
    {TKind::Argument, u"GdiplusUnknownImageFormat"},
    {TKind::Argument, u"GdiplusFontFamilyNotFound"},
    {TKind::Argument, u"GdiplusFontStyleNotFound"},
    {TKind::Argument, u"GdiplusNotTrueTypeFont_NoName"},
    {TKind::External, u"GdiplusUnsupportedGdiplusVersion"},
    {TKind::External, u"GdiplusNotInitialized"},
    {TKind::Argument, u"GdiplusPropertyNotFoundError"},
    {TKind::Argument, u"GdiplusPropertyNotSupportedError"},
};

}  // namespace

void CheckGdiPlus(Gdiplus::GpStatus status) {
    if (status == Gdiplus::Ok) return;
    const int number = static_cast<int>(status);
    const bool known = number >= 1 && number <= static_cast<int>(std::size(kRows));
    // Row 0 belongs to status 1: status 3 reads kRows[2], the out-of-memory row. With 20 rows, a
    // status of 21 or a negative one fails the range test and becomes an external error with its
    // own message.
    const TStatusRow row = known ? kRows[number - 1] : TStatusRow{TKind::External, u"GdiplusUnknown"};
    OutputDebugStringW(W(Format(u"GDIPlus Exception: %d - %s", {number, row.Message})));
    std::u16string message(row.Message);
    switch (row.Kind) {
        case TKind::Argument:
            throw ArgumentException(std::move(message), status);
        case TKind::OutOfMemory:
            throw OutOfMemoryException(std::move(message), status);
        case TKind::InvalidOperation:
            throw InvalidOperationException(std::move(message), status);
        case TKind::NotImplemented:
            throw NotImplementedException(std::move(message), status);
        case TKind::FileNotFound:
            throw FileNotFoundException(std::move(message), status);
        case TKind::Overflow:
            throw OverflowException(std::move(message), status);
        // External leaves the switch for the throw below it, so any status other than Ok ends in
        // an exception.
        case TKind::External:
            break;
    }
    throw ExternalException(std::move(message), status);
}

}  // namespace lx
