#pragma once
// Streams over platform file handles: THandleStream uses a handle that someone else owns; TWideFileStream opens
// a file by its UTF-16 name and owns the handle.

#include <string>

#include "foundation/FileHandle.h"
#include "rtl/Stream.h"

namespace lx {

class THandleStream : public TStream {
    LX_CLASS(THandleStream, TStream)
public:
    explicit THandleStream(FileHandle handle) : handle_(handle) {}

    std::size_t Read(void* buffer, std::size_t count) override;
    std::size_t Write(const void* buffer, std::size_t count) override;
    // Returns -1 when the platform refuses the position (before the start of the file).
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
    // Ends the file at size; raises EStreamError with the system's text when the platform refuses.
    void SetSize(std::int64_t size) override;

    FileHandle Handle() const { return handle_; }

protected:
    FileHandle handle_;
};

class TWideFileStream : public THandleStream {
    LX_CLASS(TWideFileStream, THandleStream)
public:
    // Opens the file with an open mode of FileModes.h, or creates (empties) it with fmCreate. Raises EFOpenError
    // "Cannot open file "%s". %s" or EFCreateError "Cannot create file "%s". %s" with the full path and the
    // system's text for the failure.
    TWideFileStream(const std::u16string& fileName, std::uint16_t mode);
    ~TWideFileStream() override;

    // The name as passed to the constructor.
    const std::u16string& FileName() const { return fileName_; }

private:
    std::u16string fileName_;
};

}  // namespace lx
