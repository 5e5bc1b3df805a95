/*
 * Puts a header holding the size in front of each heap block, so that freeing or resizing can
 * adjust a running byte total without being told the size. The global new and delete operators and
 * the C-style functions share that total and its highest value. The total counts requested bytes,
 * without headers or padding. A block must go back through the family it came from, because the
 * aligned forms use a header of another length.
 */
#include "CountingAllocator.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace bench {

namespace {

// Single-threaded benchmark: plain counters suffice.
std::size_t inUse = 0;
std::size_t peak = 0;
std::size_t base = 0;
constexpr std::size_t kHeader = 16;  // keeps the block's size and the alignment of malloc

}  // namespace

void* CountingMalloc(std::size_t size) {
    auto* raw = static_cast<unsigned char*>(std::malloc(size + kHeader));
    if (!raw) return nullptr;
    std::memcpy(raw, &size, sizeof size);
    inUse += size;
    if (inUse > peak) peak = inUse;
    return raw + kHeader;
}

void CountingFree(void* block) {
    if (!block) return;
    auto* raw = static_cast<unsigned char*>(block) - kHeader;
    std::size_t size;
    std::memcpy(&size, raw, sizeof size);
    inUse -= size;
    std::free(raw);
}

void* CountingRealloc(void* block, std::size_t size) {
    if (!block) return CountingMalloc(size);
    auto* raw = static_cast<unsigned char*>(block) - kHeader;
    std::size_t old;
    std::memcpy(&old, raw, sizeof old);
    auto* grown = static_cast<unsigned char*>(std::realloc(raw, size + kHeader));
    if (!grown) return nullptr;
    std::memcpy(grown, &size, sizeof size);
    // Only the net change counts: growing a block from 100 to 250 bytes adds 150. When realloc
    // fails above, the old block and the total stay as they were.
    inUse = inUse - old + size;
    if (inUse > peak) peak = inUse;
    return grown + kHeader;
}

void CountAllocated(std::size_t size) {
    inUse += size;
    if (inUse > peak) peak = inUse;
}

void CountFreed(std::size_t size) {
    inUse -= size;
}

void ResetPeak() {
    // Peak starts level with base and can only rise until the next reset, so the subtraction in
    // PeakSinceReset cannot wrap below zero.
    base = inUse;
    peak = inUse;
}

std::size_t PeakSinceReset() {
    return peak - base;
}

}  // namespace bench

void* operator new(std::size_t size) {
    if (void* block = bench::CountingMalloc(size)) return block;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* block) noexcept {
    bench::CountingFree(block);
}
void operator delete[](void* block) noexcept {
    bench::CountingFree(block);
}
void operator delete(void* block, std::size_t) noexcept {
    bench::CountingFree(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    bench::CountingFree(block);
}

// Over-aligned blocks (our parser's pages): the size sits in a header as large as the alignment, so that the block
// stays aligned.
void* operator new(std::size_t size, std::align_val_t alignment) {
    const auto align = static_cast<std::size_t>(alignment);
    // The sum leaves room for the header and rounds up to a multiple of the alignment. For
    // alignment 64 and size 100 it gives 227 / 64 * 64 = 192: 64 for the header and 128 for the
    // block.
    auto* raw = static_cast<unsigned char*>(std::aligned_alloc(align, (size + 2 * align - 1) / align * align));
    if (!raw) throw std::bad_alloc();
    std::memcpy(raw + align - sizeof size, &size, sizeof size);
    bench::CountAllocated(size);
    return raw + align;
}
void operator delete(void* block, std::align_val_t alignment) noexcept {
    if (!block) return;
    const auto align = static_cast<std::size_t>(alignment);
    auto* raw = static_cast<unsigned char*>(block) - align;
    std::size_t size;
    std::memcpy(&size, raw + align - sizeof size, sizeof size);
    bench::CountFreed(size);
    std::free(raw);
}
void operator delete(void* block, std::size_t, std::align_val_t alignment) noexcept {
    operator delete(block, alignment);
}
