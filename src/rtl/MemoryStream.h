#pragma once
// Streams over memory: a read-only view of bytes kept by someone else, and a growable stream that owns its bytes.

#include <cstdint>
#include <string>
#include <vector>

#include "rtl/Stream.h"

namespace lx {

// A read-only stream over bytes that the caller keeps alive for the stream's lifetime (a resource, a buffer).
// Writing takes nothing, so WriteBuffer raises EWriteError.
class TCustomMemoryStream : public TStream {
    LX_CLASS(TCustomMemoryStream, TStream)
public:
    TCustomMemoryStream(const void* memory, std::size_t size);

    std::size_t Read(void* buffer, std::size_t count) override;
    std::size_t Write(const void* buffer, std::size_t count) override;
    // Any position may be set, also beyond the end (reads there return nothing).
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
    std::int64_t Size() override { return static_cast<std::int64_t>(size_); }

    const std::uint8_t* Memory() const { return memory_; }
    std::size_t MemorySize() const { return size_; }
    // Writes all bytes, whatever the position, to the stream or to a new file (EFCreateError when it fails).
    void SaveToStream(TStream& stream);
    void SaveToFile(const std::u16string& fileName);

protected:
    TCustomMemoryStream() = default;
    void SetPointer(const void* memory, std::size_t size);

private:
    const std::uint8_t* memory_ = nullptr;
    std::size_t size_ = 0;
    std::int64_t position_ = 0;
};

// A stream that owns its bytes and grows as it is written; writing beyond the end fills the gap with zeros.
class TMemoryStream : public TCustomMemoryStream {
    LX_CLASS(TMemoryStream, TCustomMemoryStream)
public:
    TMemoryStream() = default;

    std::size_t Write(const void* buffer, std::size_t count) override;
    // Keeps the first bytes (new ones are zero); a position beyond the new end moves to the end.
    // A negative size raises EStreamError.
    void SetSize(std::int64_t size) override;

    std::uint8_t* Memory() { return bytes_.data(); }
    const std::uint8_t* Memory() const { return bytes_.data(); }
    void Clear();
    // Replaces the content with the whole source stream (read from its start) or file; the position becomes 0.
    void LoadFromStream(TStream& stream);
    // Raises EFOpenError when the file cannot be opened.
    void LoadFromFile(const std::u16string& fileName);

private:
    void Resize(std::size_t size);

    std::vector<std::uint8_t> bytes_;
};

}  // namespace lx
