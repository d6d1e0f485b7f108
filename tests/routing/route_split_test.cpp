/*
 * Pits RouteSplit against an exhaustive search on short tours of random cities, under six settings
 * of capacity, fleet and return leg. The search tries each way of cutting the tour and prices the
 * runs with two helpers, which afterwards measure the splitter's own runs again. So the least
 * length, the run ends and the answer that no split exists are checked without relying on the
 * splitter's method.
 */
#include "routing/route_split.h"

#include "base/random.h"
#include "support/handmade_plans.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace halvane {
namespace {

using test::HandmadePlans;

// Needs from < to, since both tour[from] and tour[to - 1] are read. For the tour 1, 2, 3 with from
// 1 and to 3 a closed run is d(0,2) + d(2,3) + d(3,0); an open one drops the last term.
int64_t runLength(const World& world, const std::vector<int16_t>& tour, int from, int to,
                  bool closed) {
    int64_t sum = world.distance(0, tour[static_cast<std::size_t>(from)]);
    for (int i = from + 1; i < to; ++i) {
        sum += world.distance(tour[static_cast<std::size_t>(i - 1)],
                              tour[static_cast<std::size_t>(i)]);
    }
    return sum + (closed ? world.distance(tour[static_cast<std::size_t>(to - 1)], 0) : 0);
}

// A capacity of 0 means no limit, and a run of one customer fits whatever it demands: under
// capacity 4 a lone 7 passes, 3 and 1 pass together, 3 and 2 do not.
bool withinCapacity(const std::vector<int64_t>& demands, int from, int to, int64_t capacity) {
    int64_t load = 0;
    for (int i = from; i < to; ++i) {
        load += demands[static_cast<std::size_t>(i)];
    }
    return capacity == 0 || to - from == 1 || load <= capacity;
}

// The least length of every way to cut the tour (a bit a gap between
// neighbours), or -1 when none fits.
int64_t bruteForce(const World& world, const std::vector<int16_t>& tour,
                   const std::vector<int64_t>& demands, int64_t capacity, int routes, bool closed) {
    const int n = static_cast<int>(tour.size());
    int64_t best = -1;
    for (uint32_t cuts = 0; cuts < (1u << (n - 1)); ++cuts) {
        int64_t sum = 0;
        int used = 0;
        bool fits = true;
        for (int from = 0, to = 1; to <= n; ++to) {
            // With n = 3 and cuts = 2 (binary 10), bit 0 is clear at to = 1, bit 1 is set at to =
            // 2, and to = n closes the rest: the runs are [0, 2) and [2, 3).
            if (to == n || (cuts >> (to - 1) & 1u) != 0) {
                fits = fits && withinCapacity(demands, from, to, capacity);
                sum += runLength(world, tour, from, to, closed);
                ++used;
                from = to;
            }
        }
        if (fits && used <= routes && (best < 0 || sum < best)) {
            best = sum;
        }
    }
    return best;
}

// On drawn cities, demands, capacities and fleets the split finds the least
// length of all cuts, its runs fit the capacity and the fleet, cover the tour
// in order and measure what it says; without a split it says so.
TEST(RouteSplitTest, FindsTheShortestSplitOfEverySmallTour) {
    const struct {
        const char* name;
        int64_t capacity;
        int routes;
        bool closed;
    } cases[] = {
        {"no capacity, closed", 0, 99, true},   {"capacity 10, closed", 10, 99, true},
        {"capacity 10, open", 10, 99, false},   {"capacity 10, three routes", 10, 3, true},
        {"capacity 6, two routes", 6, 2, true}, {"capacity 4, one route", 4, 1, false},
    };
    // One splitter serves all the cases, so state kept from an earlier, longer tour could show up
    // as a wrong answer on a shorter one.
    RouteSplit split;
    int splits = 0;
    int none = 0;
    for (const auto& c : cases) {
        for (uint16_t seed = 1; seed <= 40; ++seed) {
            const std::string where = std::string(c.name) + " seed " + std::to_string(seed);
            Random random;
            random.seedPrimary(seed);
            const int n = 1 + random.rnd(9);
            HandmadePlans::Coordinates spots{{500, 500}};
            std::vector<int16_t> tour;
            std::vector<int64_t> demands;
            for (int i = 1; i <= n; ++i) {
                spots.emplace_back(random.rnd(1000), random.rnd(1000));
                tour.push_back(static_cast<int16_t>(i));
                // Now and then a demand above the capacity: such a customer travels alone.
                demands.push_back(random.rnd(8));
            }
            HandmadePlans hp(flag::ROUTING | (c.closed ? flag::RET2DEP : 0), spots);
            const int64_t expected =
                bruteForce(hp.world, tour, demands, c.capacity, c.routes, c.closed);
            const bool found = split.split(hp.world, tour, demands, c.capacity, c.routes, c.closed);
            ASSERT_EQ(found, expected >= 0) << where;
            if (!found) {
                ++none;
                continue;
            }
            ++splits;
            EXPECT_EQ(split.length(), expected) << where;
            const auto ends = split.ends();
            ASSERT_FALSE(ends.empty()) << where;
            EXPECT_LE(static_cast<int>(ends.size()), c.routes) << where;
            EXPECT_EQ(ends.back(), n) << where;
            int64_t sum = 0;
            // The ends are exclusive, and each is the start of the next run: 2, 5 reads as [0, 2)
            // and [2, 5).
            for (std::size_t r = 0, from = 0; r < ends.size(); from = ends[r++]) {
                const int to = ends[r];
                ASSERT_LT(static_cast<int>(from), to) << where;
                EXPECT_TRUE(withinCapacity(demands, static_cast<int>(from), to, c.capacity))
                    << where << " run " << r;
                sum += runLength(hp.world, tour, static_cast<int>(from), to, c.closed);
            }
            EXPECT_EQ(sum, split.length()) << where;
        }
    }
    // Of the 240 cases some must have no split and more than 150 must have one, so that both
    // answers are really put to the test.
    EXPECT_GT(none, 0) << "a fleet too small for the demand";
    EXPECT_GT(splits, 150);
}

} // namespace
} // namespace halvane
