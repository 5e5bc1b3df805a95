/*
 * Passes stream calls on to the platform's file functions and turns their failures into zero
 * counts, -1 or exceptions, depending on the call. The file stream opens its handle before the
 * base class is constructed, and alone closes it.
 */
#include "rtl/HandleStream.h"

#include "foundation/Format.h"
#include "rtl/Errors.h"
#include "rtl/Published.h"

namespace lx {

LX_PUBLISHED(THandleStream) {
}

LX_PUBLISHED(TWideFileStream) {
}

std::size_t THandleStream::Read(void* buffer, std::size_t count) {
    const std::int64_t n = FileRead(handle_, buffer, count);
    // A failure is reported as zero bytes, not raised.
    return n < 0 ? 0 : static_cast<std::size_t>(n);
}

std::size_t THandleStream::Write(const void* buffer, std::size_t count) {
    const std::int64_t n = FileWrite(handle_, buffer, count);
    return n < 0 ? 0 : static_cast<std::size_t>(n);
}

std::int64_t THandleStream::Seek(std::int64_t offset, TSeekOrigin origin) {
    // The cast relies on both enumerations numbering their origins alike.
    return FileSeek(handle_, offset, static_cast<FileOrigin>(origin));
}

void THandleStream::SetSize(std::int64_t size) {
    // FileTruncate is given no size and cuts at the current position, so the seek must come first.
    // The position is then left at the new end.
    if (FileSeek(handle_, size, FileOrigin::Beginning) < 0 || !FileTruncate(handle_))
        throw EStreamError(LastFileErrorText());
}

namespace {

FileHandle OpenOrCreate(const std::u16string& fileName, std::uint16_t mode) {
    // The mode is compared whole, not as a flag: only exactly fmCreate creates.
    const FileHandle handle = mode == fmCreate ? FileCreate(fileName) : FileOpen(fileName, mode);
    if (handle != kInvalidFileHandle) return handle;
    // The system's text first: expanding the name may overwrite the last error.
    const std::u16string reason = LastFileErrorText();
    const std::u16string fullPath = ExpandFileName(fileName);
    if (mode == fmCreate) throw EFCreateError(Format(SFCreateError, {fullPath, reason}));
    throw EFOpenError(Format(SFOpenError, {fullPath, reason}));
}

}  // namespace

TWideFileStream::TWideFileStream(const std::u16string& fileName, std::uint16_t mode)
    : THandleStream(OpenOrCreate(fileName, mode)), fileName_(fileName) {
}

TWideFileStream::~TWideFileStream() {
    // A handle of 0 also counts as not open.
    if (handle_ != 0 && handle_ != kInvalidFileHandle) FileClose(handle_);
}

}  // namespace lx
