/*
 * Picks each city's nearest others by a partial sort and stores the choice twice, as ordered lists
 * to walk and as rows of bits to test.
 */
#include "world/neighbour_lists.h"

#include "world/world.h"

#include <algorithm>
#include <bit>
#include <numeric>

namespace halvane {

NeighbourLists::NeighbourLists(const World& world, int count) : count_(0) {
    const int n = world.getCities();
    // A city has n - 1 others at most; the world needs at least one city, as clamp's upper bound
    // must not fall below 0.
    count_ = std::clamp(count, 0, n - 1);
    const auto k = static_cast<std::size_t>(count_);
    // A power of two lets a shift find the row: 300 cities need 5 words, get 8, and shift_ is 3.
    const std::size_t words = std::bit_ceil((static_cast<std::size_t>(n) + 63) / 64);
    shift_ = static_cast<unsigned>(std::countr_zero(words));
    lists_.assign(static_cast<std::size_t>(n) * k, 0);
    marks_.assign(static_cast<std::size_t>(n) * words, 0);
    std::vector<int16_t> others(static_cast<std::size_t>(n));
    for (int c = 0; c < n; ++c) {
        std::iota(others.begin(), others.end(), int16_t{0});
        // The city itself goes to the last slot, which the sort leaves out.
        std::swap(others[static_cast<std::size_t>(c)], others[static_cast<std::size_t>(n - 1)]);
        const auto first = others.begin();
        std::partial_sort(first, first + count_, first + n - 1, [&](int16_t a, int16_t b) {
            const int32_t da = world.distance(c, a);
            const int32_t db = world.distance(c, b);
            return da != db ? da < db : a < b;
        });
        const std::size_t row = static_cast<std::size_t>(c);
        for (std::size_t j = 0; j < k; ++j) {
            const int16_t b = others[j];
            lists_[row * k + j] = b;
            marks_[(row << shift_) + static_cast<std::size_t>(b) / 64] |=
                uint64_t{1} << (static_cast<unsigned>(b) % 64);
        }
    }
}

} // namespace halvane
