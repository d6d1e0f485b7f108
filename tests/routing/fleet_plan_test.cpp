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

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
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
