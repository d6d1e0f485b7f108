/*
 * Runs the thread helper with different thread counts and checks that forEach calls each index
 * once and that the number of threads is capped.
 */
#include "engine/workers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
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
