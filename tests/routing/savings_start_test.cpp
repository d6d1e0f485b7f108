#include "routing/savings_start.h"

#include "base/random.h"
#include "plan/individual.h"
#include "plan/tour.h"
#include "support/handmade_plans.h"
#include "support/plan_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace halvane {
namespace {

using test::HandmadePlans;
using test::packIds;
using test::routeOf;

constexpr uint32_t fleetFlags = flag::ROUTING | flag::RET2DEP | flag::REALIGN;

// The routes in use, each from its first customer on, sorted.
std::vector<std::vector<int16_t>> routesOf(const Individual& plan) {
    std::vector<std::vector<int16_t>> routes;
    for (int t = 0; t < plan.tourCount(); ++t) {
        const std::vector<int16_t> route = routeOf(plan.tour(t));
        if (route.size() > 1) {
            routes.emplace_back(route.begin() + 1, route.end());
        }
    }
    std::sort(routes.begin(), routes.end());
    return routes;
}

// Two arms of cities left and right of the depot and one below it: joining
// the cities of an arm saves length, joining the arms saves none; three
// cities fill a truck, so the long arm's nearest city stays alone.
TEST(SavingsStartTest, JoinsTheRoutesWhoseJoinSavesMostWithinTheCapacity) {
    const HandmadePlans::Coordinates spots{{0, 0},  {10, 0},  {20, 0},  {30, 0},
                                           {40, 0}, {-10, 0}, {-20, 0}, {0, -30}};
    HandmadePlans hp(fleetFlags, spots, 5);
    hp.world.setFleet(5);
    hp.world.massCapacity = 3;
    for (std::size_t c = 1; c < spots.size(); ++c) {
        hp.world.cities[c].mass = 1;
    }
    Individual plan = hp.plan({{0, 1, 2, 3, 4, 5, 6, 7}, {0}, {0}, {0}, {0}});
    SavingsStart savings;
    ASSERT_TRUE(savings.build(plan));
    // 3-4 saves 60, 2-3 40; 1-2 and 5-6 20, but 2's route is full; 6-7 14.
    const std::vector<std::vector<int16_t>> expected{{1}, {2, 3, 4}, {5, 6, 7}};
    std::vector<std::vector<int16_t>> got = routesOf(plan);
    for (std::vector<int16_t>& route : got) {
        if (route.front() > route.back()) {
            std::reverse(route.begin(), route.end());
        }
    }
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, expected);
    for (int t = 0; t < plan.tourCount(); ++t) {
        std::vector<int16_t> route = routeOf(plan.tour(t));
        std::vector<int16_t> packs = packIds(plan.tour(t));
        EXPECT_EQ(route.front(), 0) << "truck " << t;
        std::sort(route.begin(), route.end());
        std::sort(packs.begin(), packs.end());
        EXPECT_EQ(route, packs) << "truck " << t;
    }
}

// Where it does not apply, or its routes outnumber the trucks, the plan stays.
TEST(SavingsStartTest, LeavesThePlanWhereItCannotBuildOne) {
    const HandmadePlans::Coordinates spots{{0, 0}, {10, 0}, {-10, 0}, {0, 10}, {0, -10}};
    const struct {
        const char* name;
        uint32_t flags;
        int16_t fleet;
        int32_t capacity;
    } cases[] = {
        {"no fleet", fleetFlags, 0, 10},
        {"open routes", flag::ROUTING | flag::REALIGN, 2, 10},
        {"PACKING", fleetFlags | flag::PACKING, 2, 10},
        {"four routes, two trucks", fleetFlags, 2, 1},
    };
    for (const auto& c : cases) {
        HandmadePlans hp(c.flags, spots, 2);
        hp.world.setFleet(c.fleet);
        hp.world.massCapacity = c.capacity;
        for (std::size_t k = 1; k < spots.size(); ++k) {
            hp.world.cities[k].mass = 1;
        }
        const std::vector<std::vector<int16_t>> routes{{0, 1, 3}, {0, 2, 4}};
        Individual plan = hp.plan(routes);
        SavingsStart savings;
        EXPECT_FALSE(savings.build(plan)) << c.name;
        for (int t = 0; t < 2; ++t) {
            EXPECT_EQ(routeOf(plan.tour(t)), routes[static_cast<std::size_t>(t)]) << c.name;
        }
    }
}

} // namespace
} // namespace halvane
