#include "engine/workers.h"

#include <gtest/gtest.h>

#include <atomic>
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
        std::vector<std::atomic<int>> calls(static_cast<std::size_t>(c.n));
        workers.forEach(c.n, [&](int i) { ++calls[static_cast<std::size_t>(i)]; });
        for (int i = 0; i < c.n; ++i) {
            EXPECT_EQ(calls[static_cast<std::size_t>(i)], 1)
                << c.threads << " threads, index " << i << " of " << c.n;
        }
    }
}

} // namespace
} // namespace halvane
