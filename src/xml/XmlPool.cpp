#include "xml/XmlPool.h"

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
constexpr std::size_t kHeader = 16;
constexpr std::size_t kMaxPooled = 40 * kStep;  // header included
constexpr std::size_t kThreadChunk = 64 * 1024;

// Precedes every pooled block: the arena it came from (empty for the thread pools) and its size class.
struct alignas(16) BlockHeader {
    XmlArena* arena;
    std::size_t bytes;
};
static_assert(sizeof(BlockHeader) == kHeader);

struct FreeBlock {
    FreeBlock* next;
};

struct ThreadPool {
    FreeBlock* free[kMaxPooled / kStep] = {};
    char* cursor = nullptr;
    char* limit = nullptr;
};

// Thread-pool chunks are never given back; this list keeps them reachable for the whole run (they are no leak).
std::vector<void*>* ThreadChunks() {
    static auto* chunks = new std::vector<void*>();
    return chunks;
}

ThreadPool& Pool() {
    thread_local ThreadPool pool;
    return pool;
}

thread_local XmlArena* currentArena = nullptr;

std::size_t RoundedSize(std::size_t size) {
    return (size + kHeader + kStep - 1) / kStep * kStep;
}

void* ThreadAllocate(std::size_t bytes) {
    ThreadPool& pool = Pool();
    const std::size_t index = bytes / kStep - 1;
    if (FreeBlock* block = pool.free[index]) {
        pool.free[index] = block->next;
        return block;
    }
    if (static_cast<std::size_t>(pool.limit - pool.cursor) < bytes) {
        char* chunk = static_cast<char*>(::operator new(kThreadChunk));
        ThreadChunks()->push_back(chunk);
        pool.cursor = chunk;
        pool.limit = chunk + kThreadChunk;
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
        void* next = *static_cast<void**>(chunks_);
        ::operator delete(chunks_);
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
        // Chunks grow with the document, so a large tree needs few of them.
        char* chunk = static_cast<char*>(::operator new(nextChunk_));
        *reinterpret_cast<void**>(chunk) = chunks_;
        chunks_ = chunk;
        cursor_ = chunk + kStep;
        limit_ = chunk + nextChunk_;
        if (nextChunk_ < 4 * 1024 * 1024) nextChunk_ *= 2;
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
    char* raw;
    XmlArena* arena = nullptr;
    if (bytes > kMaxPooled) {
        raw = static_cast<char*>(::operator new(bytes));
    } else if (currentArena) {
        arena = currentArena;
        raw = static_cast<char*>(arena->Allocate(bytes));
        arena->AddRef();
    } else {
        raw = static_cast<char*>(ThreadAllocate(bytes));
    }
    *reinterpret_cast<BlockHeader*>(raw) = {arena, bytes};
    return raw + kHeader;
}

void XmlPoolFree(void* block, std::size_t) noexcept {
    if (!block) return;
    if (!kPooled) {
        ::operator delete(block);
        return;
    }
    char* raw = static_cast<char*>(block) - kHeader;
    const BlockHeader header = *reinterpret_cast<BlockHeader*>(raw);
    if (header.bytes > kMaxPooled) {
        ::operator delete(raw);
    } else if (header.arena) {
        header.arena->Free(raw, header.bytes);
        header.arena->Release();
    } else {
        ThreadFree(raw, header.bytes);
    }
}

}  // namespace lx
