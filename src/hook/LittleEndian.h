#pragma once
// Little-endian values of 1 to 8 bytes, as x86 code and PE images store them.

#include <cstddef>
#include <cstdint>

namespace lx {

inline std::uint64_t ReadLittleEndian(const std::uint8_t* in, std::size_t size) {
    std::uint64_t value = 0;
    for (std::size_t i = size; i-- > 0;) value = (value << 8) | in[i];
    return value;
}

// The value of size bytes taken as a signed number.
inline std::int64_t ReadSignedLittleEndian(const std::uint8_t* in, std::size_t size) {
    const unsigned shift = static_cast<unsigned>(64 - 8 * size);
    return static_cast<std::int64_t>(ReadLittleEndian(in, size) << shift) >> shift;
}

inline void WriteLittleEndian(std::uint8_t* out, std::uint64_t value, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) out[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace lx
