#pragma once
// The class library's byte stream: reading, writing and seeking, with whole-buffer reads and writes that fail
// loudly.

#include <cstddef>
#include <cstdint>

#include "rtl/Object.h"

namespace lx {

enum class TSeekOrigin { soBeginning = 0, soCurrent = 1, soEnd = 2 };

class TStream : public TObject {
    LX_CLASS(TStream, TObject)
public:
    TStream() = default;
    ~TStream() override;

    // Reads up to count bytes at the position and moves past them; returns how many were read (0 at the end).
    virtual std::size_t Read(void* buffer, std::size_t count) = 0;
    // Writes up to count bytes at the position and moves past them; returns how many were written.
    virtual std::size_t Write(const void* buffer, std::size_t count) = 0;
    // Moves the position; returns the new position.
    virtual std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) = 0;

    std::int64_t Position() { return Seek(0, TSeekOrigin::soCurrent); }
    void SetPosition(std::int64_t position) { Seek(position, TSeekOrigin::soBeginning); }
    // The size in bytes; by default found by seeking to the end and back.
    virtual std::int64_t Size();
    // Changes the size where the stream can; streams of a fixed size ignore it.
    virtual void SetSize(std::int64_t size);

    // Reads exactly count bytes; raises EReadError "Stream read error" when fewer are there.
    void ReadBuffer(void* buffer, std::size_t count);
    // Writes exactly count bytes; raises EWriteError "Stream write error" when fewer were taken.
    void WriteBuffer(const void* buffer, std::size_t count);
    // Copies count bytes from the source's position; count 0 copies the whole source from its start.
    // Returns the number of bytes copied; raises EReadError or EWriteError when they cannot all be moved.
    std::int64_t CopyFrom(TStream& source, std::int64_t count);
};

}  // namespace lx
