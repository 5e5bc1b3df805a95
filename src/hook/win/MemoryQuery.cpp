#include "hook/win/MemoryQuery.h"

#include "foundation/win/Win32.h"

#include <cstdint>

namespace lx {
namespace {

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
        readable = end - start;
    }
    return readable < wanted ? readable : wanted;
}

}  // namespace lx
