/*
 * Carries bytes between vectors and COM memory streams, so that GDI+ can decode from memory and
 * encode to it. The filling overload starts from the empty one, sizes it once, writes in a loop
 * and rewinds, because a reader begins at the current position. Any failed stream call surfaces as
 * the GDI+ out-of-memory status.
 */
#include "imaging/win/ComStreams.h"

#include <limits>

#include "imaging/win/GdiPlusError.h"

namespace lx {

namespace {

void Check(HRESULT result) {
    if (FAILED(result)) CheckGdiPlus(Gdiplus::OutOfMemory);
}

}  // namespace

TComRef<IStream> MemoryIStream() {
    IStream* stream = nullptr;
    // TRUE makes the stream free its global memory block with its last reference.
    Check(CreateStreamOnHGlobal(nullptr, TRUE, &stream));
    return TComRef<IStream>(stream);
}

TComRef<IStream> MemoryIStream(const std::uint8_t* data, std::size_t size) {
    TComRef<IStream> stream = MemoryIStream();
    ULARGE_INTEGER length;
    length.QuadPart = size;
    Check(stream->SetSize(length));
    // IStream::Write takes at most 4 GiB - 1 at a time.
    while (size > 0) {
        const ULONG part = static_cast<ULONG>(std::min<std::size_t>(size, std::numeric_limits<ULONG>::max()));
        ULONG written = 0;
        Check(stream->Write(data, part, &written));
        if (written == 0) CheckGdiPlus(Gdiplus::OutOfMemory);
        data += written;
        size -= written;
    }
    LARGE_INTEGER start{};
    Check(stream->Seek(start, STREAM_SEEK_SET, nullptr));
    return stream;
}

std::vector<std::uint8_t> IStreamBytes(IStream* stream) {
    STATSTG stat{};
    Check(stream->Stat(&stat, STATFLAG_NONAME));
    LARGE_INTEGER start{};
    Check(stream->Seek(start, STREAM_SEEK_SET, nullptr));
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(stat.cbSize.QuadPart));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ULONG part =
            static_cast<ULONG>(std::min<std::size_t>(bytes.size() - done, std::numeric_limits<ULONG>::max()));
        ULONG read = 0;
        Check(stream->Read(bytes.data() + done, part, &read));
        // A read of no bytes ends the loop, and the resize below trims the vector to what arrived.
        if (read == 0) break;
        done += read;
    }
    bytes.resize(done);
    return bytes;
}

}  // namespace lx
