/*
 * Checks that queued work runs on whichever thread calls Drain, in queue order. The first test has
 * several producer threads enqueue while the main thread drains until the expected number of items
 * has run. The second queues an item from inside a running one and expects it to wait for the
 * following Drain.
 */
#include "platform/services/dispatcher.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace cw {
namespace {

using ::testing::ElementsAre;

TEST(MainThreadDispatcher, RunsWorkFromManyThreadsOnTheDrainingThreadInOrder) {
    constexpr int kThreads = 4;
    constexpr int kPerThread = 2000;
    MainThreadDispatcher dispatcher;
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::vector<int>> seen(kThreads);  // touched by the main thread only
    std::atomic<bool> offMain{false};

    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t) {
        producers.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                // Both t and i go in by value, since the item usually runs after the loop has
                // moved on. Each producer fills its own list, so order is checked within a
                // producer and not between them.
                dispatcher.Enqueue([&, t, i] {
                    if (std::this_thread::get_id() != mainThread) offMain = true;
                    seen[t].push_back(i);
                });
            }
        });
    }
    std::size_t total = 0;
    while (total < static_cast<std::size_t>(kThreads * kPerThread)) {
        dispatcher.Drain();
        // Recounted from the lists on each round, up to 4 * 2000 = 8000. No lock is needed because
        // the items append during Drain on this same thread.
        total = 0;
        for (auto& s : seen) total += s.size();
        if (total < static_cast<std::size_t>(kThreads * kPerThread)) std::this_thread::yield();
    }
    for (auto& p : producers) p.join();
    dispatcher.Drain();

    EXPECT_FALSE(offMain);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kPerThread));
        for (int i = 0; i < kPerThread; ++i) ASSERT_EQ(seen[t][i], i) << "thread " << t;
    }
}

TEST(MainThreadDispatcher, WorkQueuedWhileDrainingRunsAtTheNextDrain) {
    MainThreadDispatcher dispatcher;
    std::vector<std::string> ran;
    dispatcher.Enqueue([&] {
        ran.push_back("first");
        dispatcher.Enqueue([&] { ran.push_back("queued by first"); });
    });
    dispatcher.Enqueue([&] { ran.push_back("second"); });

    dispatcher.Drain();
    EXPECT_THAT(ran, ElementsAre("first", "second"));
    EXPECT_EQ(dispatcher.pending(), 1u);

    dispatcher.Drain();
    EXPECT_THAT(ran, ElementsAre("first", "second", "queued by first"));
    EXPECT_EQ(dispatcher.pending(), 0u);
}

}  // namespace
}  // namespace cw
