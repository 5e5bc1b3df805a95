#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <thread>
#include <vector>

#include "rtl/MultiReadExclusiveWriteSynchronizer.h"

namespace lx {
namespace {

using namespace std::chrono_literals;
using Sync = TMultiReadExclusiveWriteSynchronizer;

// Generous enough for a loaded machine; a deadlock fails the test instead of hanging it.
constexpr auto kPatience = 20s;

// Runs body on a detached thread: a test that times out leaves a stuck thread behind instead of blocking in a
// destructor. Everything the body uses is shared by the test through shared_ptr for the same reason.
std::future<void> StartThread(std::function<void()> body) {
    std::promise<void> done;
    std::future<void> finished = done.get_future();
    std::thread([body = std::move(body), done = std::move(done)]() mutable {
        body();
        done.set_value();
    }).detach();
    return finished;
}

bool Finishes(std::future<void>& thread) {
    return thread.wait_for(kPatience) == std::future_status::ready;
}

// Waits until count reaches target or the patience runs out.
bool WaitForCount(const std::atomic<int>& count, int target) {
    const auto until = std::chrono::steady_clock::now() + kPatience;
    while (count.load() < target) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

TEST(MultiReadExclusiveWriteSynchronizer, ReadersShareTheLock) {
    struct Shared {
        Sync sync;
        std::atomic<int> inside{0};
        std::atomic<int> together{0};
    };
    auto shared = std::make_shared<Shared>();
    constexpr int kReaders = 4;
    std::vector<std::future<void>> readers;
    for (int i = 0; i < kReaders; ++i) {
        readers.push_back(StartThread([shared] {
            TReadLock read(shared->sync);
            ++shared->inside;
            // Every reader stays until all are inside at the same time.
            if (WaitForCount(shared->inside, kReaders)) ++shared->together;
        }));
    }
    for (auto& reader : readers) ASSERT_TRUE(Finishes(reader));
    EXPECT_EQ(shared->together, kReaders);
}

TEST(MultiReadExclusiveWriteSynchronizer, WritersExcludeEveryone) {
    struct Shared {
        Sync sync;
        // Writers change both halves; a reader or another writer that got in would see them differ.
        long first = 0, second = 0;
        std::atomic<int> writersInside{0};
        std::atomic<bool> torn{false};
    };
    auto shared = std::make_shared<Shared>();
    auto writer = [shared] {
        for (int i = 0; i < 2000; ++i) {
            TWriteLock write(shared->sync);
            if (++shared->writersInside != 1) shared->torn = true;
            ++shared->first;
            std::this_thread::yield();
            ++shared->second;
            --shared->writersInside;
        }
    };
    auto reader = [shared] {
        for (int i = 0; i < 2000; ++i) {
            TReadLock read(shared->sync);
            TReadLock nested(shared->sync);
            if (shared->first != shared->second || shared->writersInside != 0) shared->torn = true;
        }
    };
    std::vector<std::future<void>> threads;
    for (int i = 0; i < 2; ++i) threads.push_back(StartThread(writer));
    for (int i = 0; i < 3; ++i) threads.push_back(StartThread(reader));
    for (auto& thread : threads) ASSERT_TRUE(Finishes(thread));
    EXPECT_FALSE(shared->torn);
    EXPECT_EQ(shared->first, 4000);
    EXPECT_EQ(shared->second, 4000);
}

TEST(MultiReadExclusiveWriteSynchronizer, NestedReadDoesNotWaitForAWaitingWriter) {
    struct Shared {
        Sync sync;
        std::atomic<int> step{0};
        std::atomic<bool> writerIn{false};
        std::atomic<bool> writerInDuringRead{false};
    };
    auto shared = std::make_shared<Shared>();
    auto reader = StartThread([shared] {
        shared->sync.BeginRead();
        shared->step = 1;
        WaitForCount(shared->step, 2);      // the writer has started
        std::this_thread::sleep_for(50ms);  // and is waiting for this read
        shared->sync.BeginRead();           // must be granted although a writer waits
        shared->sync.EndRead();
        if (shared->writerIn) shared->writerInDuringRead = true;
        shared->sync.EndRead();
    });
    ASSERT_TRUE(WaitForCount(shared->step, 1));
    auto writer = StartThread([shared] {
        shared->step = 2;
        TWriteLock write(shared->sync);
        shared->writerIn = true;
    });
    ASSERT_TRUE(Finishes(reader));
    ASSERT_TRUE(Finishes(writer));
    EXPECT_FALSE(shared->writerInDuringRead);
    EXPECT_TRUE(shared->writerIn);
}

TEST(MultiReadExclusiveWriteSynchronizer, ReadAndWriteNestOnOneThread) {
    auto sync = std::make_shared<Sync>();
    sync->BeginRead();
    EXPECT_TRUE(sync->BeginWrite());  // the only reader may write
    EXPECT_TRUE(sync->BeginWrite());  // writes nest
    sync->BeginRead();                // and read inside a write
    sync->EndRead();
    sync->EndWrite();
    sync->EndWrite();
    sync->EndRead();
    // Everything was given back: another thread may write at once.
    auto other = StartThread([sync] { TWriteLock write(*sync); });
    EXPECT_TRUE(Finishes(other));
}

TEST(MultiReadExclusiveWriteSynchronizer, TwoReadersAskingToWriteBothGetIt) {
    struct Shared {
        Sync sync;
        std::atomic<int> reading{0};
        std::atomic<int> granted{0};
        std::atomic<int> undisturbed{0};
    };
    auto shared = std::make_shared<Shared>();
    auto promoter = [shared] {
        shared->sync.BeginRead();
        ++shared->reading;
        WaitForCount(shared->reading, 2);  // both hold a read before either asks to write
        if (shared->sync.BeginWrite()) ++shared->undisturbed;
        ++shared->granted;
        shared->sync.EndWrite();
        shared->sync.EndRead();
    };
    auto first = StartThread(promoter);
    auto second = StartThread(promoter);
    ASSERT_TRUE(Finishes(first));
    ASSERT_TRUE(Finishes(second));
    EXPECT_EQ(shared->granted, 2);
    // The one that stepped aside learns that another thread wrote in between.
    EXPECT_EQ(shared->undisturbed, 1);
}

}  // namespace
}  // namespace lx
