#include "hook/win/TrampolineMemory.h"

#include "foundation/win/Win32.h"
#include "hook/CodeHookPlan.h"

#include <cstdint>

namespace lx {
namespace {

void* AllocateAt(std::uintptr_t address) {
    return VirtualAlloc(reinterpret_cast<void*>(address), kTrampolineBlockSize, MEM_RESERVE | MEM_COMMIT,
                        PAGE_EXECUTE_READWRITE);
}

#if defined(_WIN64)
// A little less than 2 GiB, so that a displacement from anywhere in the block or the function still fits.
constexpr std::uintptr_t kReach = 0x7FF00000;

// The allocation address of the free region nearest to neighbour, searching down (or up) the address space
// within [lowest, highest]; 0 when there is none.
std::uintptr_t NearestFree(std::uintptr_t neighbour, std::uintptr_t lowest, std::uintptr_t highest,
                           std::uintptr_t granularity, bool down) {
    std::uintptr_t at = neighbour;
    while (at >= lowest && at <= highest) {
        MEMORY_BASIC_INFORMATION region{};
        if (VirtualQuery(reinterpret_cast<const void*>(at), &region, sizeof(region)) == 0) return 0;
        const auto base = reinterpret_cast<std::uintptr_t>(region.BaseAddress);
        const std::uintptr_t end = base + region.RegionSize;
        if (region.State == MEM_FREE) {
            // Allocations start at multiples of the granularity.
            const std::uintptr_t first = (base + granularity - 1) / granularity * granularity;
            const std::uintptr_t last = (end - kTrampolineBlockSize) / granularity * granularity;
            const std::uintptr_t candidate = down ? last : first;
            if (first <= last && candidate >= lowest && candidate <= highest) return candidate;
        }
        if (down) {
            if (base == 0) return 0;
            at = base - 1;
        } else {
            at = end;
        }
    }
    return 0;
}
#endif

}  // namespace

void* AllocateTrampolineBlock(const void* neighbour) {
#if defined(_WIN64)
    SYSTEM_INFO system{};
    GetSystemInfo(&system);
    const auto minimum = reinterpret_cast<std::uintptr_t>(system.lpMinimumApplicationAddress);
    const auto maximum = reinterpret_cast<std::uintptr_t>(system.lpMaximumApplicationAddress);
    const auto target = reinterpret_cast<std::uintptr_t>(neighbour);
    const std::uintptr_t lowest = target > minimum + kReach ? target - kReach : minimum;
    const std::uintptr_t highest = target < maximum - kReach ? target + kReach : maximum;
    const std::uintptr_t granularity = system.dwAllocationGranularity;
    // Another thread may take a free region first; then the search runs again from there.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const std::uintptr_t below = NearestFree(target, lowest, highest, granularity, true);
        const std::uintptr_t above = NearestFree(target, lowest, highest, granularity, false);
        if (below == 0 && above == 0) break;
        const bool belowFirst = above == 0 || (below != 0 && target - below <= above - target);
        for (std::uintptr_t candidate : {belowFirst ? below : above, belowFirst ? above : below}) {
            if (candidate == 0) continue;
            if (void* block = AllocateAt(candidate)) return block;
        }
    }
#else
    (void)neighbour;
#endif
    return AllocateAt(0);
}

void FreeTrampolineBlock(void* block) {
    if (block) VirtualFree(block, 0, MEM_RELEASE);
}

}  // namespace lx
