#include "base/random.h"
#include "packing/pack_moves.h"
#include "plan/evaluation.h"
#include "plan/individual.h"
#include "plan/tour.h"
#include "routing/cross_truck_moves.h"
#include "routing/mutations.h"
#include "routing/route_passes.h"
#include "routing/ruin_recreate.h"
#include "support/handmade_plans.h"
#include "support/plan_world.h"
#include "world/neighbour_lists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace halvane {
namespace {

using test::HandmadePlans;
using test::packIds;
using test::routeOf;

std::vector<int16_t> sorted(std::vector<int16_t> ids) {
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Eight cities round the depot.
const HandmadePlans::Coordinates ring{{0, 0},    {50, 0},  {40, 40},   {0, 50},
                                      {-40, 40}, {-50, 0}, {-40, -40}, {0, -50}};

// Every city once over the routes with its pack, the depot on every route, at
// least `least` cities besides it; an empty truck costs nothing.
void expectValid(const Individual& plan, int least, const std::string& where) {
    std::vector<int16_t> visited;
    for (int t = 0; t < plan.tourCount(); ++t) {
        const Tour& tour = plan.tour(t);
        const std::vector<int16_t> route = routeOf(tour);
        EXPECT_GE(tour.cityCount, 1 + least) << where << " truck " << t;
        EXPECT_EQ(std::count(route.begin(), route.end(), 0), 1) << where << " truck " << t;
        EXPECT_EQ(sorted(route), sorted(packIds(tour))) << where << " truck " << t;
        if (tour.cityCount == 1) {
            EXPECT_EQ(tour.length + tour.penalty, 0) << where << " truck " << t;
        }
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
    EXPECT_EQ(sorted(visited), all) << where;
}

using Operator = std::function<void(Individual&, Random&)>;

const struct {
    const char* name;
    Operator apply;
} operators[] = {
    {"Inversion", inversionMutation},
    {"Translocation", translocationMutation},
    {"Swap", swapMutation},
    {"TAP", tapMutation},
    {"CROSSOPT",
     [](Individual& plan, Random&) {
         crossTruckStep(plan, RoutePasses{{2, true}});
     }},
    {"ruin and recreate", [](Individual& plan, Random& r) { ruinAndRecreate(plan, r, 3); }},
    {"ruin walk", [](Individual& plan, Random& r) { ruinWalk(plan, r, 3, 20); }},
    {"createValid", [](Individual& plan, Random& r) { ASSERT_TRUE(plan.createValid(r)); }},
};

// In a fleet world a plan with an empty truck and a one-city route stays
// valid through every operator; without a fleet every operator keeps two
// cities besides the depot in every truck, as always.
TEST(FleetPlanTest, EveryOperatorKeepsThePlanValid) {
    for (const bool fleet : {true, false}) {
        for (const auto& op : operators) {
            const std::string where = std::string(op.name) + (fleet ? " in a fleet" : "");
            HandmadePlans hp(flag::ROUTING | flag::RET2DEP | flag::REALIGN, ring, 3);
            hp.world.setFleet(fleet ? 3 : 0);
            const int least = Individual::leastCitiesPerTour(hp.world);
            const std::vector<std::vector<int16_t>> start =
                fleet ? std::vector<std::vector<int16_t>>{{0}, {0, 1}, {0, 2, 3, 4, 5, 6, 7}}
                      : std::vector<std::vector<int16_t>>{{0, 1, 2}, {0, 3, 4}, {0, 5, 6, 7}};
            Individual plan = hp.plan(start);
            Random random;
            for (uint16_t seed = 1; seed <= 40; ++seed) {
                random.seedPrimary(seed);
                op.apply(plan, random);
                plan.evaluate();
                expectValid(plan, least, where + " seed " + std::to_string(seed));
            }
        }
    }
}

// The moves between trucks take a one-city route's city into a route that
// serves it for less, leaving its truck empty at no cost.
TEST(FleetPlanTest, CrossMovesEmptyATruckWhoseCityAnotherServesCheaper) {
    HandmadePlans hp(flag::ROUTING | flag::RET2DEP | flag::REALIGN, test::lineOfFive, 2);
    hp.world.setFleet(2);
    Individual plan = hp.plan({{0, 1}, {0, 2, 3, 4}});
    EXPECT_EQ(plan.evaluate(), 20 + 80);
    crossTruckStep(plan, RoutePasses{});
    EXPECT_EQ(plan.evaluate(), 80);
    EXPECT_EQ(routeOf(plan.tour(0)), (std::vector<int16_t>{0}));
    EXPECT_EQ(sorted(routeOf(plan.tour(1))), (std::vector<int16_t>{0, 1, 2, 3, 4}));
}

// Random plans of a fleet of eight trucks over 60 cities, some trucks empty,
// with and without masses that overload trucks: the moves between trucks scan
// only trucks whose cities are neighbours, at positions next to the links,
// and still end where a scan of every pair finds no move; the plan gets
// shorter and stays valid, and the same start gives the same plan.
TEST(FleetPlanTest, CrossMovesOfLinkedTrucksLeaveNoMoveToAScanOfEveryPair) {
    for (const bool masses : {false, true}) {
        for (uint16_t seed = 1; seed <= 8; ++seed) {
            const std::string where =
                std::string(masses ? "masses" : "no masses") + " seed " + std::to_string(seed);
            Random random;
            random.seedPrimary(seed);
            HandmadePlans::Coordinates spots;
            for (int c = 0; c < 60; ++c) {
                spots.emplace_back(random.rnd(1000), random.rnd(1000));
            }
            const int16_t trucks = 8;
            const uint32_t turned = seed % 2 == 0 ? flag::EXTOROPT : 0;
            HandmadePlans hp(flag::ROUTING | flag::RET2DEP | flag::REALIGN | flag::GRANULAR |
                                 turned,
                             spots, trucks);
            hp.world.setFleet(trucks);
            if (masses) {
                hp.world.massCapacity = 40;
                for (std::size_t c = 1; c < spots.size(); ++c) {
                    hp.world.cities[c].mass = static_cast<int32_t>(1 + random.rnd(9));
                }
            }
            // Trucks 6 and 7 start with the depot alone.
            std::vector<std::vector<int16_t>> routes(trucks, std::vector<int16_t>{0});
            for (int16_t c = 1; c < 60; ++c) {
                routes[static_cast<std::size_t>(random.rnd(6))].push_back(c);
            }
            const NeighbourLists lists(hp.world, 5);
            const RoutePasses passes{{2, true, turned != 0}, &lists};
            Individual plan = hp.plan(routes);
            const int32_t before = plan.evaluate();
            crossTruckStep(plan, passes);
            const int32_t after = plan.evaluate();
            EXPECT_LT(after, before) << where;
            // With masses the evaluation takes a city whose pack stays behind off its route.
            if (!masses) {
                expectValid(plan, 0, where);
            }

            Individual again = hp.plan(routes);
            crossTruckStep(again, passes);
            Individual full(hp.world);
            full.assign(plan);
            crossTruckStep(full, passes, PairScan::everyPair);
            EXPECT_EQ(full.evaluate(), after) << where;
            for (int t = 0; t < trucks; ++t) {
                EXPECT_EQ(routeOf(again.tour(t)), routeOf(plan.tour(t))) << where << " truck " << t;
                EXPECT_EQ(routeOf(full.tour(t)), routeOf(plan.tour(t))) << where << " truck " << t;
            }
        }
    }
}

// In a fleet of six trucks each serving a cluster round the depot, a city on
// the route of the far side's truck and two that traded clusters go home: the
// scan of linked trucks makes the moves a scan of every pair makes.
TEST(FleetPlanTest, CrossMovesOfLinkedTrucksFindTheMovesOfEveryPair) {
    HandmadePlans::Coordinates spots{{0, 0}};
    for (int k = 0; k < 6; ++k) {
        const double angle = k * std::numbers::pi / 3;
        for (const int r : {300, 320, 340}) {
            spots.emplace_back(static_cast<int16_t>(r * std::cos(angle)),
                               static_cast<int16_t>(r * std::sin(angle)));
        }
    }
    // Cluster k holds cities 3k + 1 .. 3k + 3.
    const std::vector<std::vector<int16_t>> start{{0, 1, 2, 3, 11},    {0, 4, 5, 6},
                                                  {0, 7, 8, 9},        {0, 10, 12},
                                                  {0, 13, 14, 15, 17}, {0, 16, 18}};
    const std::vector<std::vector<int16_t>> home{{0, 1, 2, 3},    {0, 4, 5, 6},    {0, 7, 8, 9},
                                                 {0, 10, 11, 12}, {0, 13, 14, 15}, {0, 16, 17, 18}};
    HandmadePlans hp(flag::ROUTING | flag::RET2DEP | flag::REALIGN | flag::GRANULAR, spots, 6);
    hp.world.setFleet(6);
    const NeighbourLists lists(hp.world, 2);
    for (const PairScan scan : {PairScan::linkedInFleets, PairScan::everyPair}) {
        Individual plan = hp.plan(start);
        crossTruckStep(plan, RoutePasses{{1}, &lists}, scan);
        for (int t = 0; t < 6; ++t) {
            EXPECT_EQ(sorted(routeOf(plan.tour(t))), home[static_cast<std::size_t>(t)])
                << (scan == PairScan::everyPair ? "every pair" : "linked") << " truck " << t;
        }
    }
}

// A ruin's strings are as long as the routes in use make them: a fleet's
// empty trucks do not shorten them.
TEST(FleetPlanTest, RuinStringsAreAsLongAsTheRoutesInUse) {
    HandmadePlans::Coordinates spots;
    for (int16_t c = 0; c < 25; ++c) {
        spots.emplace_back(static_cast<int16_t>(10 * c), 0);
    }
    HandmadePlans hp(flag::ROUTING | flag::RET2DEP, spots, 8);
    hp.world.setFleet(8);
    const auto run = [](int16_t from, int16_t to) {
        std::vector<int16_t> route{0};
        for (int16_t c = from; c <= to; ++c) {
            route.push_back(c);
        }
        return route;
    };
    const struct {
        const char* why;
        std::vector<std::vector<int16_t>> routes;
        int longest;
    } cases[] = {
        {"two routes of twelve, six trucks empty",
         {run(1, 12), run(13, 24), {0}, {0}, {}, {}, {}, {}},
         10},
        {"eight routes of three",
         {run(1, 3), run(4, 6), run(7, 9), run(10, 12), run(13, 15), run(16, 18), run(19, 21),
          run(22, 24)},
         3},
        {"one route of six, the rest in trucks of one",
         {run(1, 6), run(7, 7), run(8, 8), run(9, 9), run(10, 10), run(11, 11), run(12, 24), {0}},
         3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(longestRuinString(hp.plan(c.routes)), c.longest) << c.why;
    }
}

// With masses, a move between trucks is judged by the evaluated fitness: it
// takes a city to the truck with room for its pack though the routes grow.
TEST(FleetPlanTest, CrossMovesCarryAPackToTheTruckWithRoomForItsMass) {
    HandmadePlans hp(flag::ROUTING | flag::RET2DEP | flag::REALIGN, test::lineOfFive, 2);
    hp.world.setFleet(2);
    hp.world.massCapacity = 10;
    for (const int16_t c : {1, 2, 3, 4}) {
        hp.world.cities[static_cast<std::size_t>(c)].mass = 5;
    }
    // Truck 1 leaves pack 4 behind: 2, 3 and 4 weigh 15.
    Individual plan = hp.plan({{0, 1}, {0, 2, 3, 4}});
    EXPECT_EQ(plan.evaluate(), 20 + 60 + 100);
    crossTruckStep(plan, RoutePasses{});
    // 0-1-2-0 and 0-3-4-0, or the mirror, each carrying 10.
    EXPECT_EQ(plan.evaluate(), 40 + 80);
    for (int t = 0; t < 2; ++t) {
        EXPECT_EQ(plan.tour(t).penalty, 0) << "truck " << t;
        EXPECT_LE(plan.tour(t).massSum, 10) << "truck " << t;
    }
}

// Under MassCheck no move between trucks loads one past its capacity, though
// the fitness would take a pack left behind for less than the length saved;
// a truck already past its capacity still gives a city to one with room.
TEST(FleetPlanTest, MassCheckKeepsCrossMovesWithinTheCapacity) {
    for (const int16_t check : {0, 1}) {
        SCOPED_TRACE(check == 0 ? "without the check" : "with the check");
        HandmadePlans hp(flag::ROUTING | flag::RET2DEP | flag::REALIGN, test::lineOfFive, 2);
        hp.world.setFleet(2);
        hp.world.setMassCheck(check);
        hp.world.massCapacity = 10;
        for (const int16_t c : {1, 2, 3, 4}) {
            City& city = hp.world.cities[static_cast<std::size_t>(c)];
            city.mass = 5;
            city.pack.penalty = 1;
        }
        Individual feasible = hp.plan({{0, 1, 2}, {0, 3, 4}});
        ASSERT_EQ(feasible.evaluate(), 40 + 80);
        crossTruckStep(feasible, RoutePasses{});
        const int32_t penalties = feasible.tour(0).penalty + feasible.tour(1).penalty;
        if (check == 0) {
            EXPECT_LT(feasible.evaluate(), 40 + 80);
            EXPECT_GT(penalties, 0);
        } else {
            EXPECT_EQ(feasible.evaluate(), 40 + 80);
            EXPECT_EQ(penalties, 0);
        }
        Individual overloaded = hp.plan({{0, 1}, {0, 2, 3, 4}});
        overloaded.evaluate();
        crossTruckStep(overloaded, RoutePasses{});
        overloaded.evaluate();
        for (int t = 0; t < 2; ++t) {
            EXPECT_LE(overloaded.tour(t).massSum, 10) << "truck " << t;
        }
    }
}

// Under CargoVolume, with masses and without PACKING, a truck's packs fill at
// most its loading space: the city past it is left behind, and moves between
// trucks checked by mass keep every truck within the volume as well, though
// one route of all four cities would be shorter.
TEST(FleetPlanTest, CargoVolumeBoundsATrucksPacksByItsLoadingSpace) {
    for (const int16_t bound : {0, 1}) {
        SCOPED_TRACE(bound == 0 ? "without the bound" : "with the bound");
        HandmadePlans hp(flag::ROUTING | flag::RET2DEP | flag::REALIGN, test::lineOfFive, 2);
        hp.world.setFleet(2);
        hp.world.setMassCheck(1);
        hp.world.setCargoVolume(bound);
        hp.world.setTruckSize({10, 10, 21}); // room for the depot's pack and two more
        hp.world.massCapacity = 100;
        for (const int16_t c : {1, 2, 3, 4}) {
            City& city = hp.world.cities[static_cast<std::size_t>(c)];
            city.mass = 1;
            city.pack.size = {10, 10, 10};
            city.pack.penalty = 7;
        }
        Individual three = hp.plan({{0, 1, 2, 3}, {0, 4}});
        EXPECT_EQ(three.evaluate(), bound == 0 ? 60 + 80 : 40 + 80 + 7);
        EXPECT_EQ(routeOf(three.tour(0)).size(), bound == 0 ? 4u : 3u);
        Individual pairs = hp.plan({{0, 1, 2}, {0, 3, 4}});
        ASSERT_EQ(pairs.evaluate(), 40 + 80);
        crossTruckStep(pairs, RoutePasses{});
        if (bound == 0) {
            EXPECT_EQ(pairs.evaluate(), 80);
        } else {
            EXPECT_EQ(pairs.evaluate(), 40 + 80);
            EXPECT_EQ(pairs.tour(0).penalty + pairs.tour(1).penalty, 0);
        }
    }
}

// Without a fleet ruin and recreate keeps two cities besides the depot in
// every truck when masses leave packs behind: each truck here carries one of
// its two cities' packs, so each route holds one city, and refilling by the
// routes let one truck take the only removed city that the other needed.
TEST(FleetPlanTest, RuinKeepsTwoCitiesInEveryTruckWhoseRouteMassesShortened) {
    HandmadePlans hp(flag::ROUTING | flag::RET2DEP, test::lineOfFive, 2);
    hp.world.massCapacity = 5;
    for (const int16_t c : {1, 2, 3, 4}) {
        hp.world.cities[static_cast<std::size_t>(c)].mass = 5;
    }
    Random random;
    for (uint16_t seed = 1; seed <= 200; ++seed) {
        Individual plan = hp.plan({{0, 1, 2}, {0, 3, 4}});
        plan.evaluate();
        random.seedPrimary(seed);
        ruinAndRecreate(plan, random, 2);
        plan.evaluate();
        for (int t = 0; t < 2; ++t) {
            EXPECT_EQ(plan.tour(t).packCount, 3) << "seed " << seed << ", truck " << t;
        }
    }
}

// PACKMOVE moves packs left behind between trucks; in a fleet it may take a
// truck's last pack but the depot's, and without one it never takes the
// second of a truck's two.
TEST(FleetPlanTest, PackMovesMayLeaveATruckWithItsDepotAlone) {
    for (const bool fleet : {true, false}) {
        SCOPED_TRACE(fleet ? "fleet" : "no fleet");
        HandmadePlans hp(flag::ROUTING | flag::RET2DEP | flag::PACKING | flag::PACKMOVE,
                         test::lineOfFive, 2);
        hp.world.setFleet(fleet ? 2 : 0);
        hp.world.setTruckSize({2, 2, 6});
        hp.world.cities[0].pack.size = {0, 0, 0};
        hp.world.cities[1].pack.size = {2, 2, 4};
        Individual plan = hp.plan({{0, 1, 2}, {0, 3}});
        // Pack 1 fits only the second truck, on top of pack 3.
        plan.tour(0).setTruck({2, 2, 2});
        plan.evaluate();
        ASSERT_EQ(plan.tour(0).penalty, 100);
        packMoveStep(plan);
        plan.evaluate();
        EXPECT_EQ(plan.tour(0).penalty, fleet ? 0 : 100);
        EXPECT_EQ(packIds(plan.tour(0)).size(), fleet ? 2u : 3u);
    }
}

} // namespace
} // namespace halvane
