#pragma once
// Pooled storage for nodes, their lists, names and values. Trees are made and freed in bulk, and the general
// heap spends more time on these many small blocks than the parser does on the text.
//
// While an XmlArenaScope is active (a document creating nodes, the parser filling one), small blocks come from that
// document's arena: consecutive nodes lie next to each other, which is what makes building and freeing a tree fast.
// Elsewhere they come from per-thread free lists by size class. Every block's page notes where it came from, so a
// node can be freed anywhere and may outlive its document: an arena lives until its last block is gone. A block is
// freed with the size it was allocated with. Sanitizer builds use the heap directly, so that every node stays
// visible to leak and use-after-free detection.

#include <cstddef>
#include <cstdint>
#include <new>

namespace lx {

class XmlArena {
public:
    // A new arena with one reference, its creator's.
    static XmlArena* Create();
    void AddRef() noexcept { ++refs_; }
    void Release() noexcept;

    void* Allocate(std::size_t bytes);
    void Free(void* block, std::size_t bytes) noexcept;

private:
    XmlArena() = default;
    ~XmlArena();

    struct FreeBlock {
        FreeBlock* next;
    };
    static constexpr std::size_t kClasses = 40;

    std::uint32_t refs_ = 1;
    char* cursor_ = nullptr;
    char* limit_ = nullptr;     // end of the current page
    char* chunkEnd_ = nullptr;  // end of the current chunk
    std::size_t nextChunk_ = 64 * 1024;
    FreeBlock* free_[kClasses] = {};
    void* chunks_ = nullptr;  // singly linked through each chunk's first page header
};

// Makes the thread's small blocks come from `arena` (may be empty) until the scope ends.
class XmlArenaScope {
public:
    explicit XmlArenaScope(XmlArena* arena) noexcept;
    ~XmlArenaScope();
    XmlArenaScope(const XmlArenaScope&) = delete;
    XmlArenaScope& operator=(const XmlArenaScope&) = delete;

private:
    XmlArena* saved_;
};

// Whether blocks are pooled in this build (not with sanitizers).
bool XmlPoolingEnabled() noexcept;
void* XmlPoolAllocate(std::size_t size);
// `size` must be the size the block was allocated with.
void XmlPoolFree(void* block, std::size_t size) noexcept;

template <class T>
struct XmlPoolAllocator {
    using value_type = T;
    XmlPoolAllocator() noexcept = default;
    template <class U>
    XmlPoolAllocator(const XmlPoolAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(XmlPoolAllocate(n * sizeof(T))); }
    void deallocate(T* block, std::size_t n) noexcept { XmlPoolFree(block, n * sizeof(T)); }
    template <class U>
    bool operator==(const XmlPoolAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace lx
