#pragma once
// A lock that many threads may hold for reading at once, or one thread for writing. A thread may nest its reads
// (a nested read never waits for a waiting writer, which would deadlock), nest its writes, read while it writes,
// and ask to write while it reads. New readers wait while a writer waits, so writers are not starved.

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace lx {

class TMultiReadExclusiveWriteSynchronizer {
public:
    TMultiReadExclusiveWriteSynchronizer() = default;
    TMultiReadExclusiveWriteSynchronizer(const TMultiReadExclusiveWriteSynchronizer&) = delete;
    TMultiReadExclusiveWriteSynchronizer& operator=(const TMultiReadExclusiveWriteSynchronizer&) = delete;

    void BeginRead();
    void EndRead();
    // Waits until no other thread reads or writes. Returns false when another thread wrote between this call and
    // the grant: a reader that asks to write while another reader asks too gives up its reads for a moment (so
    // that both do not wait for each other) and must then look at the data again.
    bool BeginWrite();
    void EndWrite();

private:
    bool OthersRead(std::thread::id self) const;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::unordered_map<std::thread::id, int> readers_;  // read depth per thread
    std::thread::id writer_;
    int writeDepth_ = 0;
    int waitingWriters_ = 0;
    std::thread::id promoting_;  // the reader that waits to write while keeping its reads
    std::uint64_t writes_ = 0;   // completed write sessions
};

// Holds a read for its scope.
class TReadLock {
public:
    explicit TReadLock(TMultiReadExclusiveWriteSynchronizer& sync) : sync_(sync) { sync_.BeginRead(); }
    ~TReadLock() { sync_.EndRead(); }
    TReadLock(const TReadLock&) = delete;
    TReadLock& operator=(const TReadLock&) = delete;

private:
    TMultiReadExclusiveWriteSynchronizer& sync_;
};

// Holds a write for its scope.
class TWriteLock {
public:
    explicit TWriteLock(TMultiReadExclusiveWriteSynchronizer& sync) : sync_(sync) { sync_.BeginWrite(); }
    ~TWriteLock() { sync_.EndWrite(); }
    TWriteLock(const TWriteLock&) = delete;
    TWriteLock& operator=(const TWriteLock&) = delete;

private:
    TMultiReadExclusiveWriteSynchronizer& sync_;
};

}  // namespace lx
