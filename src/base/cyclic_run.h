#pragma once

#include "base/thread_scratch.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

namespace halvane {

class Random;

// Runs of positions in a cyclic sequence of n items: the unit that the route
// operators move cities by and the loading-order operators move packs by.

// A random cyclic run s .. t over n >= 3 positions with at least two positions
// outside it; g is one more than the number of positions strictly between t and s.
struct Run {
    int16_t s;
    int16_t t;
    int16_t g;
};
Run randomRun(Random& random, int16_t n);

// The number of positions of the cyclic run a .. b over n positions.
inline int runLength(int a, int b, int n) {
    return (b - a + n) % n + 1;
}

// Reverses the cyclic run a .. b of n items; swap(i, j) exchanges the items at
// positions i and j.
template <typename Swap> void reverseRun(int n, int a, int b, Swap swap) {
    const int length = runLength(a, b, n);
    for (int i = 0; i < length / 2; ++i) {
        swap((a + i) % n, (b - i + n) % n);
    }
}

struct TranslocationBuffer;

// Rebuilds the items 0 .. n-1 from the cyclic runs a .. b, e+1 .. a-1 and
// b+1 .. e, in that order, through a buffer of the calling thread.
template <typename T> void translocateRun(T* items, int n, int a, int b, int e) {
    const std::span<T> buffer = threadScratch<TranslocationBuffer, T>(static_cast<std::size_t>(n));
    std::size_t filled = 0;
    const auto copyRun = [&](int start, int end) {
        const int length = runLength(start, end, n);
        for (int i = 0; i < length; ++i) {
            buffer[filled++] = items[(start + i) % n];
        }
    };
    copyRun(a, b);
    copyRun((e + 1) % n, (a - 1 + n) % n);
    copyRun((b + 1) % n, e);
    std::copy_n(buffer.begin(), n, items);
}

// A random translocation over n >= 3 items: the run a .. b moves to follow
// position e, which lies outside it.
struct Translocation {
    int16_t a;
    int16_t b;
    int16_t e;
};
Translocation randomTranslocation(Random& random, int16_t n);

} // namespace halvane
