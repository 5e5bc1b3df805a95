#pragma once
// Counts heap bytes in use and their peak, for every allocation that goes through CountingMalloc (our operator
// new, aligned or not, and the peers' allocation hooks).

#include <cstddef>

namespace bench {

void* CountingMalloc(std::size_t size);
void* CountingRealloc(void* block, std::size_t size);
void CountingFree(void* block);
// For blocks allocated elsewhere (over-aligned ones).
void CountAllocated(std::size_t size);
void CountFreed(std::size_t size);

// Starts a new peak measurement from the bytes in use now.
void ResetPeak();
// The highest number of bytes in use since ResetPeak, above the bytes in use then.
std::size_t PeakSinceReset();

}  // namespace bench
