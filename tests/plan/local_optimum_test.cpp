/*
 * Checks that a recorded route vouches only for the settings it was recorded with and only if its
 * cities are distinct, and that a city-to-position lookup answers from the route it was built on.
 */
#include "plan/local_optimum.h"

#include <gtest/gtest.h>

#include <vector>

namespace halvane {
namespace {

TEST(LocalOptimumTest, KeepsTheRouteOnlyWhenNoCityComesTwice) {
    const ImprovementSettings settings{3, true, false, 7};
    LocalOptimum optimum;
    const std::vector<int16_t> route{0, 900, 5, 1001};
    optimum.record(route.data(), static_cast<int>(route.size()), settings);
    EXPECT_TRUE(optimum.holdsFor(settings));
    EXPECT_FALSE(optimum.holdsFor(ImprovementSettings{3, true, false, 8}));
    EXPECT_EQ(std::vector<int16_t>(optimum.route().begin(), optimum.route().end()), route);

    // City 5 stands at positions 1 and 3. The object still held a good route for these same
    // settings, so the rejected one must also end that earlier record.
    const std::vector<int16_t> twice{0, 5, 900, 5};
    optimum.record(twice.data(), static_cast<int>(twice.size()), settings);
    EXPECT_FALSE(optimum.holdsFor(settings));
}

// The positions live in one buffer per thread: each lookup sees its own
// route only, whatever an earlier one (or a route rejected for a repeat) left.
TEST(LocalOptimumTest, PositionsSeeOnlyTheirOwnRoute) {
    const std::vector<int16_t> first{0, 900, 5, 1001};
    const std::vector<int16_t> repeated{3, 3, 900};
    const std::vector<int16_t> second{1001, 0};
    {
        const OptimumPositions positions(first, 1002);
        EXPECT_TRUE(positions.distinct());
        EXPECT_EQ(positions.position(900), 1);
        EXPECT_EQ(positions.position(1001), 3);
        EXPECT_EQ(positions.position(6), LocalOptimum::absent);
    }
    {
        // The braces end each lookup before the next one takes over the thread's buffer.
        const OptimumPositions positions(repeated, 1002);
        EXPECT_FALSE(positions.distinct());
    }
    const OptimumPositions positions(second, 1002);
    EXPECT_EQ(positions.position(1001), 0);
    EXPECT_EQ(positions.position(0), 1);
    // The first route left 900 and 5 behind, the repeated one 3 and 900; the second holds none of
    // them.
    for (const int16_t gone : {int16_t{900}, int16_t{5}, int16_t{3}}) {
        EXPECT_EQ(positions.position(gone), LocalOptimum::absent) << gone;
    }
}

} // namespace
} // namespace halvane
