#pragma once
// COM streams over memory for the GDI+ calls that read and write IStream: an owner of one interface reference,
// a stream holding a copy of some bytes, and the bytes of a stream.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "foundation/win/GdiPlus.h"

namespace lx {

// Owns one reference to a COM interface and releases it.
template <class T>
class TComRef {
public:
    TComRef() = default;
    explicit TComRef(T* object) noexcept : object_(object) {}
    TComRef(TComRef&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    TComRef& operator=(TComRef&& other) noexcept {
        if (this != &other) Reset(std::exchange(other.object_, nullptr));
        return *this;
    }
    TComRef(const TComRef&) = delete;
    TComRef& operator=(const TComRef&) = delete;
    ~TComRef() { Reset(); }

    T* Get() const noexcept { return object_; }
    T* operator->() const noexcept { return object_; }
    explicit operator bool() const noexcept { return object_ != nullptr; }
    void Reset(T* object = nullptr) noexcept {
        T* old = std::exchange(object_, object);
        if (old) old->Release();
    }

private:
    T* object_ = nullptr;
};

// A new growable stream in memory holding a copy of the bytes, positioned at its start. Raises
// OutOfMemoryException ("GdiplusOutOfMemory") when the memory cannot be had.
TComRef<IStream> MemoryIStream(const std::uint8_t* data, std::size_t size);
// An empty growable stream in memory.
TComRef<IStream> MemoryIStream();
// Every byte of the stream, from its start.
std::vector<std::uint8_t> IStreamBytes(IStream* stream);

}  // namespace lx
