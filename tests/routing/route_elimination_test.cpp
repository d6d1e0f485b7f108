/*
 * Tests that empty one truck's route by spreading its cities over the other trucks under a mass
 * limit. A small fixture builds the fleet and its masses, and the plans come from hand-written
 * routes. The first test calls the elimination directly and checks its answer and the plan it
 * leaves; the second goes through the mutation operator in worlds where the plan must stay as it
 * was.
 */
#include "base/random.h"
#include "plan/individual.h"
#include "plan/tour.h"
#include "routing/ruin_recreate.h"
#include "support/handmade_plans.h"
#include "support/plan_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace halvane {
namespace {

using test::HandmadePlans;
using test::packIds;
using test::routeOf;

using Routes = std::vector<std::vector<int16_t>>;

constexpr int32_t capacity = 10;

// Eight cities round a depot, in a fleet of four trucks with a capacity of 10.
struct FleetOfFour {
    // Entry c - 1 of the masses belongs to city c, so the depot's mass is not set here. There may
    // be at most eight entries, one for each city after the depot.
    explicit FleetOfFour(const std::vector<int16_t>& masses)
        : hp(flag::ROUTING | flag::RET2DEP | flag::REALIGN,
             {{500, 500},
              {520, 500},
              {540, 510},
              {480, 500},
              {460, 490},
              {900, 900},
              {500, 540},
              {500, 460},
              {100, 100}},
             4) {
        hp.world.setFleet(4);
        hp.world.massCapacity = capacity;
        for (std::size_t c = 1; c <= masses.size(); ++c) {
            hp.world.cities[c].mass = masses[c - 1];
        }
    }
    HandmadePlans hp;
};

// One entry per truck, empty ones included as {0}, so the result compares directly with the routes
// a case was built from.
Routes routesOf(const Individual& plan) {
    Routes routes;
    for (int t = 0; t < plan.tourCount(); ++t) {
        routes.push_back(routeOf(plan.tour(t)));
    }
    return routes;
}

// In the second case the trucks carry 9, 9, 9 and 3: the total of 30 would just fill three trucks,
// yet each of the first three has only 1 left, too little for the city of mass 2.
TEST(RouteEliminationTest, TheLightestRouteGoesOnlyWhenEveryCityFindsRoom) {
    const struct {
        const char* name;
        std::vector<int16_t> masses; // of cities 1 .. 8
        Routes routes;
        bool eliminated;
    } cases[] = {
        // Truck 1 is the lightest though not the shortest: its city goes into
        // truck 0 or 2, and the empty truck 3 stays empty.
        {"room in the other routes",
         {2, 2, 2, 2, 1, 1, 1, 1},
         {{0, 1, 2, 6}, {0, 7}, {0, 3, 4, 5, 8}, {0}},
         true},
        // The city of mass 1 would fit, the one of mass 2 nowhere.
        {"one city without room",
         {5, 4, 5, 4, 9, 1, 2, 0},
         {{0, 1, 2}, {0, 3, 4}, {0, 5}, {0, 6, 7, 8}},
         false},
        // Truck 1's city would fit into truck 2, but truck 0 is past its capacity.
        {"a truck past its capacity",
         {6, 6, 1, 1, 0, 0, 0, 0},
         {{0, 1, 2, 5, 6, 7, 8}, {0, 3}, {0, 4}, {0}},
         false},
        // Two routes of 10 and 9 cannot become one.
        {"routes at the bound",
         {5, 5, 5, 4, 0, 0, 0, 0},
         {{0, 1, 2, 5, 6}, {0, 3, 4, 7, 8}, {0}, {0}},
         false},
    };
    for (const auto& c : cases) {
        // The answer must be the same for every seed; the routes may differ, so a success is
        // checked by its properties and not against one expected plan.
        for (uint16_t seed = 1; seed <= 20; ++seed) {
            SCOPED_TRACE(::testing::Message() << c.name << ", seed " << seed);
            const FleetOfFour fleet(c.masses);
            const HandmadePlans& hp = fleet.hp;
            Individual plan = hp.plan(c.routes);
            Random random;
            random.seedPrimary(seed);
            ASSERT_EQ(eliminateRoute(plan, random), c.eliminated);
            if (!c.eliminated) {
                // A failed attempt must leave every route in its old order, with no city already
                // moved.
                EXPECT_EQ(routesOf(plan), c.routes);
                continue;
            }
            std::vector<int16_t> served;
            for (int t = 0; t < plan.tourCount(); ++t) {
                const Tour& tour = plan.tour(t);
                std::vector<int16_t> route = routeOf(tour);
                std::vector<int16_t> packs = packIds(tour);
                std::sort(route.begin(), route.end());
                std::sort(packs.begin(), packs.end());
                // Each city visited must have its pack in the same truck, and the reverse.
                EXPECT_EQ(route, packs) << "truck " << t;
                int mass = 0;
                for (const int16_t city : route) {
                    mass += hp.world.cities[static_cast<std::size_t>(city)].mass;
                }
                EXPECT_LE(mass, capacity) << "truck " << t;
                // After sorting, the depot is the first entry; skipping it keeps it from being
                // counted once per truck.
                served.insert(served.end(), route.begin() + 1, route.end());
            }
            // A count of 1 is the depot alone. These truck numbers fit the first case, the only
            // one that succeeds; another such case would need its own.
            EXPECT_EQ(plan.tour(1).cityCount, 1);
            EXPECT_EQ(plan.tour(3).cityCount, 1);
            std::sort(served.begin(), served.end());
            // A lost city or one served twice would both show here.
            EXPECT_EQ(served, (std::vector<int16_t>{1, 2, 3, 4, 5, 6, 7, 8}));
        }
    }
}

// Masses and routes are those of the case that succeeds above, so an unchanged plan is due to the
// changed world.
TEST(RouteEliminationTest, TheOperatorLeavesOtherWorldsAsTheyAre) {
    const Routes routes{{0, 1, 2, 6}, {0, 7}, {0, 3, 4, 5, 8}, {0}};
    const struct {
        const char* name;
        void (*change)(World&);
    } cases[] = {
        {"without masses", [](World& w) { w.massCapacity = 0; }},
        {"without a fleet", [](World& w) { w.setFleet(0); }},
        {"with PACKING", [](World& w) { w.setFlags(flag::PACKING); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FleetOfFour fleet({2, 2, 2, 2, 1, 1, 1, 1});
        HandmadePlans& hp = fleet.hp;
        c.change(hp.world);
        Individual plan = hp.plan(routes);
        Random random;
        eliminationMutation(plan, random);
        EXPECT_EQ(routesOf(plan), routes);
        // The kind is set even when no route is removed.
        EXPECT_EQ(plan.kind, OperatorKind::Eliminate);
    }
}

} // namespace
} // namespace halvane
