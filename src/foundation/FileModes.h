#pragma once
// Open modes of files: access in bits 0-1, sharing in bits 4-7, and the create mode that the file stream
// handles itself.

#include <cstdint>

namespace lx {

inline constexpr std::uint16_t fmOpenRead = 0x0000;
inline constexpr std::uint16_t fmOpenWrite = 0x0001;
inline constexpr std::uint16_t fmOpenReadWrite = 0x0002;
inline constexpr std::uint16_t fmShareExclusive = 0x0010;
inline constexpr std::uint16_t fmShareDenyWrite = 0x0020;
inline constexpr std::uint16_t fmShareDenyRead = 0x0030;
inline constexpr std::uint16_t fmShareDenyNone = 0x0040;
// Create (or empty) the file for reading and writing; never passed to the open routines.
inline constexpr std::uint16_t fmCreate = 0xFFFF;

}  // namespace lx
