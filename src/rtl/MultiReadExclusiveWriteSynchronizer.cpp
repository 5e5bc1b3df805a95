/*
 * Keeps the read depth of each reading thread and one writer with its depth, guarded by one mutex,
 * and lets threads wait on one condition variable. The Begin calls wait until their condition
 * holds; the End calls wake the waiters once a thread's outermost read or write ends.
 */
#include "rtl/MultiReadExclusiveWriteSynchronizer.h"

namespace lx {

bool TMultiReadExclusiveWriteSynchronizer::OthersRead(std::thread::id self) const {
    for (const auto& [thread, depth] : readers_)
        if (thread != self && depth > 0) return true;
    return false;
}

void TMultiReadExclusiveWriteSynchronizer::BeginRead() {
    const auto self = std::this_thread::get_id();
    std::unique_lock lock(mutex_);
    const auto found = readers_.find(self);
    if (found != readers_.end()) {
        ++found->second;
        return;
    }
    // The writing thread may read at once; it would otherwise wait for itself.
    if (writer_ != self) changed_.wait(lock, [&] { return writeDepth_ == 0 && waitingWriters_ == 0; });
    readers_[self] = 1;
}

void TMultiReadExclusiveWriteSynchronizer::EndRead() {
    const auto self = std::this_thread::get_id();
    std::lock_guard lock(mutex_);
    const auto found = readers_.find(self);
    if (found == readers_.end()) return;  // an unmatched EndRead changes nothing
    if (--found->second == 0) {
        readers_.erase(found);
        changed_.notify_all();
    }
}

bool TMultiReadExclusiveWriteSynchronizer::BeginWrite() {
    const auto self = std::this_thread::get_id();
    std::unique_lock lock(mutex_);
    if (writer_ == self) {
        ++writeDepth_;
        return true;
    }
    const std::uint64_t writesBefore = writes_;
    int keptReads = 0;
    const auto found = readers_.find(self);
    if (found != readers_.end()) {
        // When threads A and B both read and then ask to write, A takes this slot and keeps its
        // reads, while B drops its own so that A can proceed.
        if (promoting_ == std::thread::id()) {
            promoting_ = self;
        } else {
            // Another reader waits to write already: step aside until it is done, or both would wait forever.
            keptReads = found->second;
            readers_.erase(found);
            changed_.notify_all();
        }
    }
    // From here new readers wait, while nested reads still pass.
    ++waitingWriters_;
    changed_.wait(lock, [&] {
        // A reader that waits to write goes first; the others wait for it as for any reader.
        const bool myTurn = promoting_ == std::thread::id() || promoting_ == self;
        return myTurn && writeDepth_ == 0 && !OthersRead(self);
    });
    --waitingWriters_;
    if (promoting_ == self) promoting_ = std::thread::id();
    // The depth returns with the grant, so the caller's later EndRead calls still match.
    if (keptReads > 0) readers_[self] = keptReads;
    writer_ = self;
    writeDepth_ = 1;
    // A write that another thread finished meanwhile has raised the count, so what the caller read
    // before may be stale.
    return writes_ == writesBefore;
}

void TMultiReadExclusiveWriteSynchronizer::EndWrite() {
    const auto self = std::this_thread::get_id();
    std::lock_guard lock(mutex_);
    if (writer_ != self || writeDepth_ == 0) return;  // an unmatched EndWrite changes nothing
    if (--writeDepth_ == 0) {
        writer_ = std::thread::id();
        ++writes_;
        changed_.notify_all();
    }
}

}  // namespace lx
