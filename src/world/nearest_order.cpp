/*
 * Sorts, for each city, the numbers of all cities by distance into that city's row of one flat n x
 * n table, so that a lookup is a single index.
 */
#include "world/nearest_order.h"

#include "world/world.h"

#include <algorithm>
#include <numeric>

namespace halvane {

void NearestOrder::build(const World& world) {
    const int n = world.getCities();
    n_ = static_cast<std::size_t>(n);
    orders_.assign(n_ * n_, 0);
    for (int c = 0; c < n; ++c) {
        const auto order =
            orders_.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(c) * n_);
        // The row starts as 0 .. n-1, so sorting it keeps every city in it exactly once.
        std::iota(order, order + n, int16_t{0});
        std::sort(order, order + n, [&](int16_t a, int16_t b) {
            const int32_t da = a == c ? -1 : world.distance(c, a);
            const int32_t db = b == c ? -1 : world.distance(c, b);
            return da != db ? da < db : a < b;
        });
    }
}

} // namespace halvane
