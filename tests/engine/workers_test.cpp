#include "engine/workers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

namespace halvane {
namespace {

TEST(Workers, CallsEveryIndexExactlyOnce) {
    struct Case {
        int threads;
        int n;
    };
    const Case cases[] = {
        {1, 5},    // all on the calling thread
        {4, 0},    // nothing to do
        {4, 1},    // a single call
        {4, 3},    // fewer calls than threads
        {3, 1000}, // many calls per thread
        {0, 257},  // one thread per core
    };
    for (const Case& c : cases) {
        const Workers workers(c.threads);
        // Sized up front, since atomics cannot be moved when a vector grows. The slots start at 0,
        // and several threads may raise them without a data race.
        std::vector<std::atomic<int>> calls(static_cast<std::size_t>(c.n));
        workers.forEach(c.n, [&](int i) { ++calls[static_cast<std::size_t>(i)]; });
        for (int i = 0; i < c.n; ++i) {
            EXPECT_EQ(calls[static_cast<std::size_t>(i)], 1)
                << c.threads << " threads, index " << i << " of " << c.n;
        }
    }
}

// Each task handed over runs once and sees what the calling thread wrote
// before handing it over.
TEST(Workers, RunsEveryHandedTaskOnceAlongsideTheCallingThread) {
    struct Case {
        int threads;
        int n;
    };
    const Case cases[] = {{1, 5}, {4, 0}, {4, 1}, {3, 300}, {0, 257}};
    for (const Case& c : cases) {
        const Workers workers(c.threads);
        std::vector<int> written(static_cast<std::size_t>(c.n));
        std::vector<std::atomic<int>> calls(static_cast<std::size_t>(c.n));
        std::vector<int> seen(static_cast<std::size_t>(c.n));
        workers.alongside(
            [&](const Workers::Hand& hand) {
                for (int i = 0; i < c.n; ++i) {
                    written[static_cast<std::size_t>(i)] = i + 1;
                    hand(i);
                }
            },
            [&](int i) {
                const auto k = static_cast<std::size_t>(i);
                ++calls[k];
                seen[k] = written[k];
            });
        for (int i = 0; i < c.n; ++i) {
            const auto k = static_cast<std::size_t>(i);
            EXPECT_EQ(calls[k], 1) << c.threads << " threads, task " << i << " of " << c.n;
            EXPECT_EQ(seen[k], i + 1) << c.threads << " threads, task " << i << " of " << c.n;
        }
    }
}

// The calling thread goes on while a task runs: here it waits for the first
// task before handing over the second, which a pool that started the tasks
// only at the end would never run (the wait gives up after a minute).
TEST(Workers, StartsAHandedTaskWhileTheCallingThreadGoesOn) {
    const Workers workers(3);
    std::atomic<bool> firstDone{false};
    bool waited = false;
    workers.alongside(
        [&](const Workers::Hand& hand) {
            hand(0);
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
            while (!firstDone && std::chrono::steady_clock::now() < giveUp) {
                std::this_thread::yield();
            }
            waited = firstDone;
            hand(1);
        },
        [&](int i) {
            if (i == 0) {
                firstDone = true;
            }
        });
    EXPECT_TRUE(waited);
}

TEST(Workers, TakeAtMostFourThreadsPerHardwareThread) {
    const int cap = maxWorkerThreads();
    // hardware_concurrency may give 0 when the number is unknown, which counts as 1 here. With 8
    // hardware threads the cap is 32.
    EXPECT_EQ(cap, 4 * static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
    for (const int asked : {cap, cap + 1, 100'000'000, INT32_MAX}) {
        const Workers workers(asked);
        EXPECT_EQ(workers.threads(), cap) << asked;
        std::atomic<int> calls{0};
        workers.forEach(3, [&](int) { ++calls; });
        EXPECT_EQ(calls, 3) << asked;
    }
}

} // namespace
} // namespace halvane
