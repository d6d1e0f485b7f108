/*
 * Picks each city's nearest others once, at construction, and stores them both as an ordered list
 * and as a bit set for quick membership tests.
 */
#include "world/neighbour_lists.h"

#include "world/world.h"

#include <algorithm>
#include <numeric>

namespace halvane {

NeighbourLists::NeighbourLists(const World& world, int count) : count_(0) {
    const int n = world.getCities();
    // A city has at most n - 1 others. The world must hold at least one city, as clamp needs its
    // upper bound not below 0.
    count_ = std::clamp(count, 0, n - 1);
    for (int c = 0; c < n; ++c) {
        std::array<int16_t, maxCities> others{};
        std::iota(others.begin(), others.begin() + n, int16_t{0});
        // Moves the city itself to the last slot, which the sort leaves out. With n = 5 and c = 1
        // the slots become 0 4 2 3 1.
        std::swap(others[static_cast<std::size_t>(c)], others[static_cast<std::size_t>(n - 1)]);
        const auto first = others.begin();
        std::partial_sort(first, first + count_, first + n - 1, [&](int16_t a, int16_t b) {
            const int32_t da = world.distance(c, a);
            const int32_t db = world.distance(c, b);
            return da != db ? da < db : a < b;
        });
        auto& list = lists_[static_cast<std::size_t>(c)];
        for (int k = 0; k < count_; ++k) {
            list[static_cast<std::size_t>(k)] = others[static_cast<std::size_t>(k)];
            marks_[static_cast<std::size_t>(c)].set(
                static_cast<std::size_t>(list[static_cast<std::size_t>(k)]));
        }
    }
}

} // namespace halvane
