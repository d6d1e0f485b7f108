#include "base/random.h"
#include "plan/individual.h"
#include "plan/tour.h"
#include "routing/granular_passes.h"
#include "support/handmade_plans.h"
#include "support/plan_world.h"
#include "world/neighbour_lists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <span>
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

// Every exchange of three edges of a closed route: the cuts after positions
// i < j < k and the middle runs B = i+1 .. j and C = j+1 .. k put back in
// each other order or orientation. The shortest length found.
int64_t bestThreeExchange(const Tour& tour) {
    const int n = tour.cityCount;
    const std::vector<int16_t> route = routeOf(tour);
    int64_t best = lengthOf(tour);
    Tour trial = tour;
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            for (int k = j + 1; k < n; ++k) {
                const std::vector<int16_t> b(route.begin() + i + 1, route.begin() + j + 1);
                const std::vector<int16_t> c(route.begin() + j + 1, route.begin() + k + 1);
                for (int form = 1; form < 8; ++form) {
                    std::vector<int16_t> first = form < 4 ? b : c;
                    std::vector<int16_t> second = form < 4 ? c : b;
                    if ((form & 1) != 0) {
                        std::reverse(first.begin(), first.end());
                    }
                    if ((form & 2) != 0) {
                        std::reverse(second.begin(), second.end());
                    }
                    auto at = trial.cities.begin() + i + 1;
                    at = std::copy(first.begin(), first.end(), at);
                    std::copy(second.begin(), second.end(), at);
                    best = std::min(best, lengthOf(trial));
                }
                std::copy(route.begin(), route.end(), trial.cities.begin());
            }
        }
    }
    return best;
}

// From a random route and from a 2-opt and Or-opt local optimum, the 3-opt
// pass keeps the route a permutation with the depot first and, with every
// other city in the lists, leaves no exchange of three edges that shortens it;
// an open route it leaves alone.
TEST(GranularPassesTest, ThreeOptLeavesNoShorterExchangeOfThreeEdges) {
    for (uint16_t seed = 1; seed <= 3; ++seed) {
        for (const bool fromLocalOptimum : {false, true}) {
            HandmadePlans hp(flag::ROUTING | flag::REALIGN | flag::RET2DEP | flag::EXTOROPT,
                             randomSpots(seed));
            const NeighbourLists lists(hp.world, 49);
            Individual plan = randomPlan(hp, seed);
            Tour& tour = plan.tour(0);
            if (fromLocalOptimum) {
                granularOrOpt(tour, 3, lists);
                granularTwoOpt(tour, lists);
            }
            const int64_t start = lengthOf(tour);
            const int64_t betterAtOnce = bestThreeExchange(tour);
            granularThreeOpt(tour, lists);
            const int64_t after = lengthOf(tour);
            EXPECT_LE(after, betterAtOnce) << seed;
            EXPECT_LT(after, start) << seed;
            EXPECT_EQ(tour.city(0), 0);
            std::vector<int16_t> visited = routeOf(tour);
            std::sort(visited.begin(), visited.end());
            std::vector<int16_t> all(50);
            std::iota(all.begin(), all.end(), int16_t{0});
            EXPECT_EQ(visited, all);
            EXPECT_EQ(bestThreeExchange(tour), after) << seed << " " << fromLocalOptimum;
        }
    }
    HandmadePlans open(flag::ROUTING | flag::REALIGN, randomSpots(1));
    Individual plan = randomPlan(open, 1);
    const std::vector<int16_t> before = routeOf(plan.tour(0));
    granularThreeOpt(plan.tour(0), NeighbourLists(open.world, 49));
    EXPECT_EQ(routeOf(plan.tour(0)), before);
}

// Given an earlier route, the passes look only at the cities whose
// neighbours changed: on the route itself they find nothing to do, however
// far from a local optimum it is, and after a change of a local optimum that
// the pass can undo (a run turned round, a city moved elsewhere) they undo it.
TEST(GranularPassesTest, PassesSinceAnEarlierRouteLookOnlyWhereItChanged) {
    HandmadePlans hp(flag::ROUTING | flag::REALIGN | flag::RET2DEP | flag::EXTOROPT,
                     randomSpots(2));
    const NeighbourLists lists(hp.world, 10);
    using Pass = void (*)(Tour&, const NeighbourLists&, std::span<const int16_t>);
    using Change = void (*)(std::vector<int16_t>&);
    const auto turn = [](std::vector<int16_t>& r) { std::reverse(r.begin() + 10, r.begin() + 30); };
    const auto move = [](std::vector<int16_t>& r) {
        std::rotate(r.begin() + 20, r.begin() + 21, r.begin() + 36);
    };
    const struct {
        const char* name;
        Pass pass;
        Change change;
    } cases[] = {
        {"2-opt",
         [](Tour& t, const NeighbourLists& l, std::span<const int16_t> s) {
             granularTwoOpt(t, l, s);
         },
         turn},
        {"Or-opt",
         [](Tour& t, const NeighbourLists& l, std::span<const int16_t> s) {
             granularOrOpt(t, 3, l, s);
         },
         move},
        {"3-opt turn",
         [](Tour& t, const NeighbourLists& l, std::span<const int16_t> s) {
             granularThreeOpt(t, l, s);
         },
         turn},
        {"3-opt move",
         [](Tour& t, const NeighbourLists& l, std::span<const int16_t> s) {
             granularThreeOpt(t, l, s);
         },
         move},
    };
    Individual optimum = randomPlan(hp, 2);
    granularOrOpt(optimum.tour(0), 3, lists);
    granularTwoOpt(optimum.tour(0), lists);
    granularThreeOpt(optimum.tour(0), lists);
    const std::vector<int16_t> local = routeOf(optimum.tour(0));
    const int64_t localLength = lengthOf(optimum.tour(0));
    for (const auto& c : cases) {
        Individual random = randomPlan(hp, 2);
        const std::vector<int16_t> drawn = routeOf(random.tour(0));
        c.pass(random.tour(0), lists, drawn);
        EXPECT_EQ(routeOf(random.tour(0)), drawn) << c.name;

        std::vector<int16_t> changed = local;
        c.change(changed);
        Individual child = hp.plan({changed});
        ASSERT_GT(lengthOf(child.tour(0)), localLength) << c.name;
        c.pass(child.tour(0), lists, local);
        EXPECT_LE(lengthOf(child.tour(0)), localLength) << c.name;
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
