/*
 * Reads, writes and seeks over bytes in memory. The base class works on a pointer, a size and a
 * position; the growable class keeps its bytes in a vector and hands their address to the base
 * through SetPointer when the storage changes. SetPointer leaves the position alone, so code that
 * replaces the content sets it separately.
 */
#include "rtl/MemoryStream.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "foundation/Format.h"
#include "rtl/Errors.h"
#include "rtl/HandleStream.h"
#include "rtl/Published.h"

namespace lx {

LX_PUBLISHED(TCustomMemoryStream) {
}

LX_PUBLISHED(TMemoryStream) {
}

TCustomMemoryStream::TCustomMemoryStream(const void* memory, std::size_t size) {
    SetPointer(memory, size);
}

void TCustomMemoryStream::SetPointer(const void* memory, std::size_t size) {
    memory_ = static_cast<const std::uint8_t*>(memory);
    size_ = size;
}

std::size_t TCustomMemoryStream::Read(void* buffer, std::size_t count) {
    // Seek can leave the position negative or past the end, and without this test the subtraction
    // below would wrap. With 10 bytes and position 8, a request for 5 copies 2.
    if (position_ < 0 || static_cast<std::uint64_t>(position_) >= size_) return 0;
    const std::size_t n = std::min(count, size_ - static_cast<std::size_t>(position_));
    if (n != 0) std::memcpy(buffer, memory_ + position_, n);
    position_ += static_cast<std::int64_t>(n);
    return n;
}

std::size_t TCustomMemoryStream::Write(const void*, std::size_t) {
    return 0;
}

std::int64_t TCustomMemoryStream::Seek(std::int64_t offset, TSeekOrigin origin) {
    switch (origin) {
        case TSeekOrigin::soBeginning:
            position_ = offset;
            break;
        case TSeekOrigin::soCurrent:
            position_ += offset;
            break;
        case TSeekOrigin::soEnd:
            position_ = static_cast<std::int64_t>(size_) + offset;
            break;
    }
    return position_;
}

void TCustomMemoryStream::SaveToStream(TStream& stream) {
    stream.WriteBuffer(memory_, size_);
}

void TCustomMemoryStream::SaveToFile(const std::u16string& fileName) {
    TWideFileStream file(fileName, fmCreate);
    SaveToStream(file);
}

std::size_t TMemoryStream::Write(const void* buffer, std::size_t count) {
    const std::int64_t position = Position();
    constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    // Subtracting from the maximum keeps the test itself from overflowing.
    if (position < 0 || count > kMax - static_cast<std::uint64_t>(position)) return 0;
    const std::uint64_t end = static_cast<std::uint64_t>(position) + count;
    // Growth comes before the copy, since the vector may move its bytes. Writing 3 bytes at
    // position 6 of a 4-byte stream gives size 9, with bytes 4 and 5 zero.
    if (end > bytes_.size()) Resize(static_cast<std::size_t>(end));
    if (count != 0) std::memcpy(bytes_.data() + position, buffer, count);
    Seek(static_cast<std::int64_t>(end), TSeekOrigin::soBeginning);
    return count;
}

void TMemoryStream::SetSize(std::int64_t size) {
    if (size < 0) throw EStreamError(Format(SStreamSizeError, {size}));
    const std::int64_t position = Position();
    Resize(static_cast<std::size_t>(size));
    // Cutting 10 bytes to 5 moves position 8 to 5, while position 3 stays.
    if (position > size) Seek(0, TSeekOrigin::soEnd);
}

void TMemoryStream::Resize(std::size_t size) {
    bytes_.resize(size);
    // The resize may reallocate, and Read would then follow a stale pointer.
    SetPointer(bytes_.data(), bytes_.size());
}

void TMemoryStream::Clear() {
    bytes_.clear();
    bytes_.shrink_to_fit();
    SetPointer(nullptr, 0);
    Seek(0, TSeekOrigin::soBeginning);
}

void TMemoryStream::LoadFromStream(TStream& stream) {
    stream.SetPosition(0);
    const std::int64_t size = stream.Size();
    if (size < 0) throw EReadError(SReadError);
    // Read into fresh memory, so that a failed read leaves the old content as it was.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    stream.ReadBuffer(bytes.data(), bytes.size());
    bytes_.swap(bytes);
    // The base still points at the old bytes, which are freed when the local vector goes.
    SetPointer(bytes_.data(), bytes_.size());
    Seek(0, TSeekOrigin::soBeginning);
}

void TMemoryStream::LoadFromFile(const std::u16string& fileName) {
    TWideFileStream file(fileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(file);
}

}  // namespace lx
