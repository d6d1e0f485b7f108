#include "base/random.h"
#include "plan/evaluation.h"
#include "plan/individual.h"
#include "plan/tour.h"
#include "routing/cross_truck_moves.h"
#include "routing/route_passes.h"
#include "support/handmade_plans.h"
#include "support/plan_world.h"
#include "world/neighbour_lists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

namespace halvane {
namespace {

using test::HandmadePlans;
using test::packIds;
using test::routeOf;
using test::totalLength;

// Takes its argument by value, so the caller's list keeps its order.
std::vector<int16_t> sorted(std::vector<int16_t> ids) {
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Every city once over the trucks, each truck's packs those of its route, the
// depot and at least two cities in every truck.
void expectValid(const Individual& plan) {
    std::vector<int16_t> visited;
    for (int t = 0; t < plan.tourCount(); ++t) {
        const Tour& tour = plan.tour(t);
        const std::vector<int16_t> route = routeOf(tour);
        // The depot counts as a city of the route, so three entries mean two cities to serve.
        EXPECT_GE(tour.cityCount, 3) << "truck " << t;
        EXPECT_EQ(std::count(route.begin(), route.end(), 0), 1) << "truck " << t;
        // The route and the packs hold the same cities but may be in different orders, hence the
        // comparison of sorted lists.
        EXPECT_EQ(sorted(route), sorted(packIds(tour))) << "truck " << t;
        for (const int16_t c : route) {
            if (c != 0) {
                visited.push_back(c);
            }
        }
    }
    std::vector<int16_t> all;
    for (int16_t c = 1; c < plan.world().getCities(); ++c) {
        all.push_back(c);
    }
    // One comparison finds both faults: a city served twice makes the list too long, and a lost
    // one leaves a gap.
    EXPECT_EQ(sorted(visited), all);
}

// Two clusters left and right of the depot.
const HandmadePlans::Coordinates clusters{{0, 0},  {-50, 0}, {-60, 10}, {-60, -10},
                                          {50, 0}, {60, 10}, {60, -10}, {70, 0}};

TEST(CrossTruckMovesTest, CitiesGoToTheTruckThatServesTheirCluster) {
    struct Case {
        const char* why;
        uint32_t flags;
        // A reference, so the coordinates must outlive the table; the ones used here are defined
        // outside the test.
        const HandmadePlans::Coordinates& spots;
        std::vector<std::vector<int16_t>> routes;
        std::vector<std::vector<int16_t>> expected; // each truck's cities, sorted, in order
    };
    const Case cases[] = {
        {"a stray city moves over",
         flag::RET2DEP | flag::REALIGN,
         clusters,
         {{0, 1, 2, 3, 7}, {0, 4, 5, 6}},
         {{0, 1, 2, 3}, {0, 4, 5, 6, 7}}},
        {"two stray cities trade places",
         flag::RET2DEP | flag::REALIGN,
         clusters,
         {{0, 1, 2, 6}, {0, 4, 5, 3, 7}},
         {{0, 1, 2, 3}, {0, 4, 5, 6, 7}}},
        // One truck for all four would be shortest.
        {"trucks of two cities keep them",
         flag::RET2DEP | flag::REALIGN,
         test::lineOfFive,
         {{0, 1, 2}, {0, 3, 4}},
         {{0, 1, 2}, {0, 3, 4}}},
        {"open routes, the depot anywhere",
         0,
         clusters,
         {{1, 2, 0, 3, 7}, {4, 0, 5, 6}},
         {{0, 1, 2, 3}, {0, 4, 5, 6, 7}}},
    };
    for (const Case& c : cases) {
        HandmadePlans hp(flag::ROUTING | flag::CROSSOPT | c.flags, c.spots, 2);
        Individual plan = hp.plan(c.routes);
        // Measured before the step, which changes the plan in place.
        const int64_t before = totalLength(plan);
        crossTruckStep(plan, RoutePasses{});
        // Which truck serves which cluster does not matter.
        std::vector<std::vector<int16_t>> served;
        for (int t = 0; t < plan.tourCount(); ++t) {
            served.push_back(sorted(routeOf(plan.tour(t))));
        }
        // Orders the trucks by their sorted cities. As each list starts with the depot, the next
        // city decides, and the cluster with city 1 comes first.
        std::sort(served.begin(), served.end());
        EXPECT_EQ(served, c.expected) << c.why;
        // Equal is allowed, because in the row with two cities per truck nothing may move.
        EXPECT_LE(totalLength(plan), before) << c.why;
        expectValid(plan);
    }
}

// Trucks that hold four packs: a city of the first goes to the second, however
// much longer its route gets, so that the pack left behind fits.
TEST(CrossTruckMovesTest, WithPackingACityMovesWithItsPackToWhereItFits) {
    HandmadePlans hp(flag::ROUTING | flag::PACKING | flag::RET2DEP | flag::REALIGN, clusters, 2);
    // The depot's pack takes up no room, so only the packs of real cities compete for the truck.
    hp.world.cities[0].pack.size = {0, 0, 0};
    hp.world.setTruckSize({8, 2, 2});
    // Started at the far wall, the packs settle side by side along x.
    for (City& city : hp.world.cities) {
        city.pack.location = {6, 0, 0};
    }
    // Five packs besides the depot's go to the first truck, one more than it holds, and two to the
    // second, which leaves room there.
    Individual plan = hp.plan({{0, 1, 2, 3, 4, 5}, {0, 6, 7}});
    for (Tour& tour : plan.tours) {
        tour.setTruck(hp.world.getTruckSize());
    }
    plan.evaluate();
    // Confirms the starting state, one pack left behind. The test stops here if it does not hold,
    // since a final penalty of 0 would then prove nothing.
    ASSERT_EQ(plan.tour(0).penalty, 100);
    crossTruckStep(plan, RoutePasses{{1}});
    // The step moves cities and packs; evaluating again brings the penalties up to date with them.
    plan.evaluate();
    EXPECT_EQ(plan.tour(0).penalty + plan.tour(1).penalty, 0);
    expectValid(plan);
}

// A truck without a city on its route takes part in the moves with nothing
// to read: its route grows only when a move gives it cities.
TEST(CrossTruckMovesTest, ATruckWithoutCitiesReadsNone) {
    HandmadePlans hp(flag::ROUTING | flag::RET2DEP, clusters, 2);
    Individual plan = hp.plan({{0, 1, 2, 3, 4, 5, 6, 7}, {}});
    plan.evaluate();
    const int64_t before = totalLength(plan);
    crossTruckStep(plan, RoutePasses{{1}});
    EXPECT_LE(totalLength(plan), before);
}

// Random plans end valid, shorter and at a local optimum of single-city
// relocations (checked by brute force), with and without neighbour lists.
TEST(CrossTruckMovesTest, RandomPlansEndAtALocalOptimum) {
    for (const uint32_t extra : {0u, flag::EXTOROPT | flag::TWOOPT, flag::GRANULAR}) {
        for (uint16_t seed = 1; seed <= 6; ++seed) {
            HandmadePlans::Coordinates spots;
            Random random;
            random.seedPrimary(seed);
            for (int c = 0; c < 40; ++c) {
                spots.emplace_back(random.rnd(1000), random.rnd(1000));
            }
            const auto trucks = static_cast<int16_t>(2 + seed % 3);
            // Odd seeds start the depots mid-route and keep them anywhere.
            const bool midway = seed % 2 == 1;
            HandmadePlans hp(flag::ROUTING | flag::RET2DEP | (midway ? 0 : flag::REALIGN) | extra,
                             spots, trucks);
            std::vector<std::vector<int16_t>> routes(static_cast<std::size_t>(trucks), {0});
            for (int16_t c = 1; c < 40; ++c) {
                routes[static_cast<std::size_t>(c % trucks)].push_back(c);
            }
            for (auto& route : routes) {
                if (midway) {
                    std::rotate(route.begin(), route.begin() + route.size() / 2, route.end());
                }
            }
            Individual plan = hp.plan(routes);
            const int64_t before = totalLength(plan);
            const NeighbourLists lists(hp.world, 8);
            const bool granular = (extra & flag::GRANULAR) != 0;
            crossTruckStep(
                plan, RoutePasses{{3, (extra & flag::TWOOPT) != 0, (extra & flag::EXTOROPT) != 0},
                                  granular ? &lists : nullptr});
            expectValid(plan);
            const int64_t after = totalLength(plan);
            EXPECT_LT(after, before);
            if (granular) {
                continue;
            }
            // No single city of a truck with more than two is better in another truck.
            for (int a = 0; a < trucks; ++a) {
                for (int b = 0; b < trucks; ++b) {
                    if (a == b || plan.tour(a).cityCount <= 3) {
                        continue;
                    }
                    for (int i = 0; i < plan.tour(a).cityCount; ++i) {
                        const int16_t c = plan.tour(a).city(i);
                        if (c == 0) {
                            continue;
                        }
                        for (int p = 0; p <= plan.tour(b).cityCount; ++p) {
                            Individual trial(hp.world);
                            trial.assign(plan);
                            Tour& from = trial.tour(a);
                            Tour& to = trial.tour(b);
                            std::copy(from.cities.begin() + i + 1,
                                      from.cities.begin() + from.cityCount,
                                      from.cities.begin() + i);
                            --from.cityCount;
                            to.roomForCities(to.cityCount + 1);
                            std::copy_backward(to.cities.begin() + p,
                                               to.cities.begin() + to.cityCount,
                                               to.cities.begin() + to.cityCount + 1);
                            to.city(p) = c;
                            ++to.cityCount;
                            EXPECT_GE(totalLength(trial), after)
                                << "seed " << seed << " city " << c << " into truck " << b;
                        }
                    }
                }
            }
        }
    }
}

// With PACKING, evaluation drops the cities whose packs are left behind and
// puts loaded ones back at their cheapest places, so depots wander; no move
// may hand a depot to another truck.
TEST(CrossTruckMovesTest, WithPackingEveryTruckKeepsOneDepotAndEveryCityStaysOnce) {
    for (uint16_t seed = 1; seed <= 8; ++seed) {
        Random random;
        random.seedPrimary(seed);
        HandmadePlans::Coordinates spots;
        for (int c = 0; c < 70; ++c) {
            spots.emplace_back(random.rnd(1000), random.rnd(1000));
        }
        HandmadePlans hp(flag::ROUTING | flag::PACKING | flag::RET2DEP | flag::EXTOROPT |
                             flag::REALIGN,
                         spots, 4);
        hp.world.setTruckSize({8, 4, 4});
        for (City& city : hp.world.cities) {
            city.pack.location = {6, 2, 2};
        }
        hp.world.cities[0].pack.size = {0, 0, 0};
        std::vector<std::vector<int16_t>> routes(4, {0});
        for (int16_t c = 1; c < 70; ++c) {
            // Trucks are chosen at random, so the routes differ in length and some trucks start
            // with more packs than others.
            routes[static_cast<std::size_t>(random.rnd(4))].push_back(c);
        }
        Individual plan = hp.plan(routes);
        for (Tour& tour : plan.tours) {
            tour.setTruck(hp.world.getTruckSize());
        }
        // Loads the trucks before the step, which puts the routes into the disturbed state
        // described above.
        plan.evaluate();
        crossTruckStep(plan, RoutePasses{{3, true, true}});
        plan.evaluate();
        std::vector<int16_t> cities;
        for (const Tour& tour : plan.tours) {
            const std::vector<int16_t> route = routeOf(tour);
            // A count of 0 would mean that the depot was lost or handed over, a count of 2 that it
            // was received from another truck.
            EXPECT_EQ(std::count(route.begin(), route.end(), 0), 1) << "seed " << seed;
            // The depots are left out, since each truck has one and they would look like
            // duplicates.
            std::copy_if(route.begin(), route.end(), std::back_inserter(cities),
                         [](int16_t c) { return c != 0; });
        }
        std::sort(cities.begin(), cities.end());
        // In a sorted list equal cities stand side by side, so finding no such pair means that no
        // city is served twice. Missing cities are accepted, as the evaluation drops those whose
        // packs stay behind; that is why expectValid is not used here.
        EXPECT_EQ(std::adjacent_find(cities.begin(), cities.end()), cities.end())
            << "seed " << seed;
    }
}

} // namespace
} // namespace halvane
