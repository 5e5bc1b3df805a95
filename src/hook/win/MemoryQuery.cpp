/*
 * Answers questions about readability by walking VirtualQuery regions upward from an address until
 * the range is covered or a region refuses. ReadableBytes asks afresh on every call and gives a
 * count. TReadableRegions first looks through Find among the regions it has already accepted and
 * asks the system only about gaps. Both judge a region by AllowsReading.
 */
#include "hook/win/MemoryQuery.h"

#include "foundation/win/Win32.h"

#include <algorithm>

namespace lx {
namespace {

// Touching a PAGE_GUARD page raises an exception even when its base protection permits reading, so
// that bit refuses first. Plain PAGE_EXECUTE is not listed and counts as unreadable.
bool AllowsReading(const MEMORY_BASIC_INFORMATION& region) {
    if (region.State != MEM_COMMIT || (region.Protect & (PAGE_GUARD | PAGE_NOACCESS)) != 0) return false;
    return (region.Protect & (PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READ |
                              PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY)) != 0;
}

}  // namespace

std::size_t ReadableBytes(const void* address, std::size_t wanted) {
    if (!address) return 0;
    const auto start = reinterpret_cast<std::uintptr_t>(address);
    std::size_t readable = 0;
    while (readable < wanted) {
        MEMORY_BASIC_INFORMATION region{};
        const auto at = reinterpret_cast<const void*>(start + readable);
        if (VirtualQuery(at, &region, sizeof(region)) == 0 || !AllowsReading(region)) break;
        const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(region.BaseAddress) + region.RegionSize;
        // Measured from start because the first region may begin below it: start 0x1800 in a
        // region 0x1000 to 0x3000 gives 0x1800 bytes. The last region may overshoot wanted, hence
        // the clamp below.
        readable = end - start;
    }
    return readable < wanted ? readable : wanted;
}

const TReadableRegions::Region* TReadableRegions::Find(std::uintptr_t address) const {
    // Since the regions are disjoint, only the last one beginning at or below address can hold it;
    // end itself is outside.
    auto after = std::upper_bound(regions_.begin(), regions_.end(), address,
                                  [](std::uintptr_t a, const Region& r) { return a < r.begin; });
    if (after == regions_.begin()) return nullptr;
    const Region& candidate = *(after - 1);
    return address < candidate.end ? &candidate : nullptr;
}

bool TReadableRegions::IsReadable(const void* address, std::size_t size) {
    if (!address) return false;
    const auto start = reinterpret_cast<std::uintptr_t>(address);
    // Without this a wrapped end would lie below start, the loop would not run and the range would
    // pass as readable.
    if (size > UINTPTR_MAX - start) return false;
    const std::uintptr_t end = start + size;
    std::uintptr_t at = start;
    while (at < end) {
        if (const Region* known = Find(at)) {
            at = known->end;
            continue;
        }
        MEMORY_BASIC_INFORMATION info{};
        ++queries_;
        if (VirtualQuery(reinterpret_cast<const void*>(at), &info, sizeof(info)) == 0 || !AllowsReading(info))
            return false;
        const auto begin = reinterpret_cast<std::uintptr_t>(info.BaseAddress);
        const Region region{begin, begin + info.RegionSize};
        // Inserting in place keeps the order that the binary search in Find depends on.
        regions_.insert(std::upper_bound(regions_.begin(), regions_.end(), region.begin,
                                         [](std::uintptr_t a, const Region& r) { return a < r.begin; }),
                        region);
        at = region.end;
    }
    return true;
}

}  // namespace lx
