#pragma once
// What the memory of this process allows at an address, asked of the system instead of touching it.

#include <cstddef>

namespace lx {

// How many of the wanted bytes from address on are committed and readable (0 for null).
std::size_t ReadableBytes(const void* address, std::size_t wanted);

inline bool IsReadable(const void* address, std::size_t size) {
    return ReadableBytes(address, size) == size;
}

}  // namespace lx
