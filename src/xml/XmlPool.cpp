#include "xml/XmlPool.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace lx {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kStep = 16;
constexpr std::size_t kMaxPooled = 40 * kStep;
// Pooled blocks lie in pages aligned to their size. A page starts with the arena its blocks came from (empty for
// the thread pools), so a block needs no header of its own: its page tells where it goes back to, and the caller
// tells its size. Blocks never cross a page boundary.
constexpr std::size_t kPage = 64 * 1024;
constexpr std::size_t kPageHeader = 16;
constexpr std::align_val_t kPageAlignment{kPage};

struct alignas(16) PageHeader {
    XmlArena* arena;
    void* nextChunk;  // in a chunk's first page: the arena's next chunk
};
static_assert(sizeof(PageHeader) == kPageHeader);

struct FreeBlock {
    FreeBlock* next;
};

struct ThreadPool {
    FreeBlock* free[kMaxPooled / kStep] = {};
    char* cursor = nullptr;
    char* limit = nullptr;
};

// Thread-pool pages are never given back; this list keeps them reachable for the whole run (they are no leak).
std::vector<void*>* ThreadPages() {
    static auto* pages = new std::vector<void*>();
    return pages;
}

ThreadPool& Pool() {
    thread_local ThreadPool pool;
    return pool;
}

thread_local XmlArena* currentArena = nullptr;

std::size_t RoundedSize(std::size_t size) noexcept {
    return size == 0 ? kStep : (size + kStep - 1) / kStep * kStep;
}

PageHeader& PageOf(void* block) noexcept {
    return *reinterpret_cast<PageHeader*>(reinterpret_cast<std::uintptr_t>(block) & ~(kPage - 1));
}

void* ThreadAllocate(std::size_t bytes) {
    ThreadPool& pool = Pool();
    const std::size_t index = bytes / kStep - 1;
    if (FreeBlock* block = pool.free[index]) {
        pool.free[index] = block->next;
        return block;
    }
    if (static_cast<std::size_t>(pool.limit - pool.cursor) < bytes) {
        char* page = static_cast<char*>(::operator new(kPage, kPageAlignment));
        ThreadPages()->push_back(page);
        *reinterpret_cast<PageHeader*>(page) = {nullptr, nullptr};
        pool.cursor = page + kPageHeader;
        pool.limit = page + kPage;
    }
    void* block = pool.cursor;
    pool.cursor += bytes;
    return block;
}

void ThreadFree(void* block, std::size_t bytes) noexcept {
    ThreadPool& pool = Pool();
    const std::size_t index = bytes / kStep - 1;
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = pool.free[index];
    pool.free[index] = freed;
}

}  // namespace

XmlArena* XmlArena::Create() {
    return new XmlArena();
}

XmlArena::~XmlArena() {
    while (chunks_) {
        void* next = reinterpret_cast<PageHeader*>(chunks_)->nextChunk;
        ::operator delete(chunks_, kPageAlignment);
        chunks_ = next;
    }
}

void XmlArena::Release() noexcept {
    if (--refs_ == 0) delete this;
}

void* XmlArena::Allocate(std::size_t bytes) {
    const std::size_t index = bytes / kStep - 1;
    if (FreeBlock* block = free_[index]) {
        free_[index] = block->next;
        return block;
    }
    if (static_cast<std::size_t>(limit_ - cursor_) < bytes) {
        if (limit_ == chunkEnd_) {
            // Chunks grow with the document, so a large tree needs few of them.
            char* chunk = static_cast<char*>(::operator new(nextChunk_, kPageAlignment));
            reinterpret_cast<PageHeader*>(chunk)->nextChunk = chunks_;
            chunks_ = chunk;
            limit_ = chunk;
            chunkEnd_ = chunk + nextChunk_;
            if (nextChunk_ < 4 * 1024 * 1024) nextChunk_ *= 2;
        }
        // The next page of the chunk.
        reinterpret_cast<PageHeader*>(limit_)->arena = this;
        cursor_ = limit_ + kPageHeader;
        limit_ += kPage;
    }
    void* block = cursor_;
    cursor_ += bytes;
    return block;
}

void XmlArena::Free(void* block, std::size_t bytes) noexcept {
    const std::size_t index = bytes / kStep - 1;
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = free_[index];
    free_[index] = freed;
}

XmlArenaScope::XmlArenaScope(XmlArena* arena) noexcept : saved_(currentArena) {
    currentArena = arena;
}

XmlArenaScope::~XmlArenaScope() {
    currentArena = saved_;
}

bool XmlPoolingEnabled() noexcept {
    return kPooled;
}

void* XmlPoolAllocate(std::size_t size) {
    if (!kPooled) return ::operator new(size);
    const std::size_t bytes = RoundedSize(size);
    if (bytes > kMaxPooled) return ::operator new(size);
    if (XmlArena* arena = currentArena) {
        void* block = arena->Allocate(bytes);
        arena->AddRef();
        return block;
    }
    return ThreadAllocate(bytes);
}

void XmlPoolFree(void* block, std::size_t size) noexcept {
    if (!block) return;
    const std::size_t bytes = RoundedSize(size);
    if (!kPooled || bytes > kMaxPooled) {
        ::operator delete(block);
        return;
    }
    if (XmlArena* arena = PageOf(block).arena) {
        arena->Free(block, bytes);
        arena->Release();
    } else {
        ThreadFree(block, bytes);
    }
}

}  // namespace lx
