#pragma once
// What the memory of this process allows at an address, asked of the system instead of touching it.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lx {

// How many of the wanted bytes from address on are committed and readable (0 for null).
std::size_t ReadableBytes(const void* address, std::size_t wanted);

inline bool IsReadable(const void* address, std::size_t size) {
    return ReadableBytes(address, size) == size;
}

// IsReadable for many addresses in a short while: the readable regions the system described are remembered, so
// that thousands of addresses inside a few dozen modules cost a few dozen questions (each one a round trip into
// the system, under Wine several microseconds). Meant for one pass over memory that stays mapped meanwhile;
// unreadable answers are never remembered.
class TReadableRegions {
public:
    bool IsReadable(const void* address, std::size_t size);
    // How many times the system was asked.
    std::size_t Queries() const { return queries_; }

private:
    struct Region {
        std::uintptr_t begin;
        std::uintptr_t end;
    };
    const Region* Find(std::uintptr_t address) const;

    std::vector<Region> regions_;  // sorted by begin, disjoint
    std::size_t queries_ = 0;
};

}  // namespace lx
