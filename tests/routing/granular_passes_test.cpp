#include "base/random.h"
#include "plan/individual.h"
#include "plan/tour.h"
#include "routing/granular_passes.h"
#include "support/handmade_plans.h"
#include "support/plan_world.h"
#include "world/neighbour_lists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace halvane {
namespace {

using test::HandmadePlans;
using test::routeOf;

int64_t lengthOf(const Tour& tour) {
    const World& w = tour.world();
    int64_t sum = 0;
    for (int i = 0; i + 1 < tour.cityCount; ++i) {
        sum += w.distance(tour.city(i), tour.city(i + 1));
    }
    if (w.testFlags(flag::RET2DEP)) {
        sum += w.distance(tour.city(tour.cityCount - 1), tour.city(0));
    }
    return sum;
}

// A random route over 50 random cities, depot first.
Individual randomPlan(HandmadePlans& hp, uint16_t seed) {
    std::vector<int16_t> route;
    for (int16_t c = 0; c < hp.world.getCities(); ++c) {
        route.push_back(c);
    }
    Random random;
    random.seedPrimary(seed);
    for (std::size_t i = route.size() - 1; i > 1; --i) {
        std::swap(route[i],
                  route[1 + static_cast<std::size_t>(random.rnd(static_cast<int16_t>(i)))]);
    }
    return hp.plan({route});
}

HandmadePlans::Coordinates randomSpots(uint16_t seed) {
    Random random;
    random.seedPrimary(seed);
    HandmadePlans::Coordinates spots;
    for (int c = 0; c < 50; ++c) {
        spots.emplace_back(random.rnd(1000), random.rnd(1000));
    }
    return spots;
}

// Routes stay permutations with the depot first, never get longer, and with
// every other city in the lists 2-opt leaves no improving reversal.
TEST(GranularPassesTest, PassesKeepTheRouteAndReachALocalOptimum) {
    for (const uint32_t closing : {flag::RET2DEP, 0u}) {
        for (const uint32_t reversed : {0u, flag::EXTOROPT}) {
            for (uint16_t seed = 1; seed <= 4; ++seed) {
                HandmadePlans hp(flag::ROUTING | flag::REALIGN | closing | reversed,
                                 randomSpots(seed));
                for (const int count : {5, 49}) {
                    const NeighbourLists lists(hp.world, count);
                    Individual plan = randomPlan(hp, seed);
                    Tour& tour = plan.tour(0);
                    const std::vector<int16_t> cities = routeOf(tour);
                    const int64_t start = lengthOf(tour);
                    granularOrOpt(tour, 3, lists);
                    const int64_t afterOrOpt = lengthOf(tour);
                    granularTwoOpt(tour, lists);
                    const int64_t after = lengthOf(tour);
                    EXPECT_LT(afterOrOpt, start);
                    EXPECT_LE(after, afterOrOpt);
                    EXPECT_EQ(tour.city(0), 0);
                    std::vector<int16_t> visited = routeOf(tour);
                    std::sort(visited.begin(), visited.end());
                    std::vector<int16_t> expected = cities;
                    std::sort(expected.begin(), expected.end());
                    EXPECT_EQ(visited, expected);
                    if (count < 49) {
                        continue;
                    }
                    // Brute force: no reversal of positions i+1 .. j shortens the route.
                    for (int i = 0; i + 2 < tour.cityCount; ++i) {
                        for (int j = i + 2; j < tour.cityCount; ++j) {
                            Tour trial = tour;
                            std::reverse(trial.cities.begin() + i + 1,
                                         trial.cities.begin() + j + 1);
                            EXPECT_GE(lengthOf(trial), after)
                                << "seed " << seed << " i " << i << " j " << j;
                        }
                    }
                }
            }
        }
    }
}

// A table that is not symmetric: along the route 0 1 2 3 4 5 an edge costs
// 10 and 1000 backwards, and the cross edges 0-3 and 1-4 cost 5, so the
// reversal of 1 2 3 looks 10 shorter by its two new edges while its inner
// edges, now backwards, make the route far longer. Such a move is measured
// and not kept: no pass lengthens the route.
TEST(GranularPassesTest, AnAsymmetricTableIsMeasuredWhereTheDeltaMisleads) {
    for (const uint32_t reversed : {0u, flag::EXTOROPT}) {
        HandmadePlans hp(flag::ROUTING | flag::RET2DEP | flag::REALIGN | reversed,
                         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}});
        constexpr int n = 6;
        std::vector<int32_t> table(n * n, 100);
        const auto set = [&table](int i, int j, int32_t d) {
            table[static_cast<std::size_t>(i * n + j)] = d;
        };
        for (int i = 0; i < n; ++i) {
            set(i, i, 0);
            set(i, (i + 1) % n, 10);
            set((i + 1) % n, i, 1000);
        }
        for (const auto& [i, j] : {std::pair{0, 3}, std::pair{1, 4}}) {
            set(i, j, 5);
            set(j, i, 5);
        }
        hp.world.takeDistances(table);
        ASSERT_FALSE(hp.world.symmetricDistances());
        const NeighbourLists lists(hp.world, 5);
        Individual plan = hp.plan({{0, 1, 2, 3, 4, 5}});
        Tour& tour = plan.tour(0);
        const int64_t start = lengthOf(tour);
        ASSERT_EQ(start, 60);
        granularTwoOpt(tour, lists);
        EXPECT_LE(lengthOf(tour), start) << reversed;
        granularOrOpt(tour, 3, lists);
        EXPECT_LE(lengthOf(tour), start) << reversed;
        std::vector<int16_t> visited = routeOf(tour);
        std::sort(visited.begin(), visited.end());
        EXPECT_EQ(visited, (std::vector<int16_t>{0, 1, 2, 3, 4, 5})) << reversed;
    }
}

TEST(GranularPassesTest, NeighbourListsHoldTheNearestCitiesNearestFirst) {
    HandmadePlans hp(flag::ROUTING, test::lineOfFive);
    const NeighbourLists lists(hp.world, 2);
    EXPECT_EQ(lists.neighbour(2, 0), 1); // 1 and 3 are as near: the lower first
    EXPECT_EQ(lists.neighbour(2, 1), 3);
    EXPECT_EQ(lists.neighbour(0, 1), 2);
    EXPECT_TRUE(lists.near(4, 2));
    EXPECT_FALSE(lists.near(4, 1));
    EXPECT_EQ(NeighbourLists(hp.world, 10).count(), 4); // no more than the other cities
}

// Rows of marks longer than a word, padded to a power of two: every mark
// agrees with the lists, in every word of every row.
TEST(GranularPassesTest, NeighbourMarksOfAWorldPastTwoWordsAgreeWithTheLists) {
    HandmadePlans::Coordinates line;
    for (int16_t k = 0; k < 150; ++k) {
        line.emplace_back(static_cast<int16_t>(10 * k), int16_t{0});
    }
    HandmadePlans hp(flag::ROUTING, line);
    const NeighbourLists lists(hp.world, 3);
    int wrong = 0;
    for (int16_t a = 0; a < 150; ++a) {
        const auto nearest = lists.nearest(a);
        for (int16_t b = 0; b < 150; ++b) {
            const bool listed = std::find(nearest.begin(), nearest.end(), b) != nearest.end();
            wrong += lists.near(a, b) != listed ? 1 : 0;
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_TRUE(lists.near(149, 146));
    EXPECT_FALSE(lists.near(149, 145));
}

} // namespace
} // namespace halvane
