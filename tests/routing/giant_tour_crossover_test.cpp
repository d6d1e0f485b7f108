#include "routing/giant_tour_crossover.h"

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
using test::totalLength;

constexpr int16_t cities = 40;
constexpr int16_t trucks = 9;
constexpr int32_t capacity = 30;

HandmadePlans::Coordinates drawnSpots(Random& random) {
    HandmadePlans::Coordinates spots{{500, 500}};
    for (int c = 1; c < cities; ++c) {
        spots.emplace_back(random.rnd(1000), random.rnd(1000));
    }
    return spots;
}

// A fleet of nine trucks over 40 drawn cities with masses 1 to 9.
struct FleetWorld {
    explicit FleetWorld(Random& random, uint32_t flags = 0)
        : hp(flag::ROUTING | flag::RET2DEP | flag::REALIGN | flags, drawnSpots(random), trucks) {
        hp.world.setFleet(trucks);
        hp.world.massCapacity = capacity;
        for (int c = 1; c < cities; ++c) {
            hp.world.cities[static_cast<std::size_t>(c)].mass = 1 + random.rnd(9);
        }
    }
    HandmadePlans hp;
};

// The customers in a drawn order, a truck filled up to the capacity before
// the next: a plan whose routes all fit.
std::vector<std::vector<int16_t>> fittingRoutes(const World& world, Random& random) {
    std::vector<int16_t> order;
    for (int16_t c = 1; c < cities; ++c) {
        order.push_back(c);
    }
    for (std::size_t i = order.size() - 1; i > 0; --i) {
        std::swap(order[i],
                  order[static_cast<std::size_t>(random.rnd(static_cast<int16_t>(i + 1)))]);
    }
    std::vector<std::vector<int16_t>> routes(trucks, std::vector<int16_t>{0});
    std::size_t t = 0;
    int32_t load = 0;
    for (const int16_t c : order) {
        const int32_t mass = world.massOf(c);
        if (load + mass > capacity) {
            ++t;
            load = 0;
        }
        routes[t].push_back(c);
        load += mass;
    }
    return routes;
}

// Every customer once, on one route with its pack; every route starts at the
// depot and carries at most the capacity.
void expectValid(const Individual& plan, const std::string& where) {
    const World& world = plan.world();
    std::vector<int16_t> visited;
    for (int t = 0; t < plan.tourCount(); ++t) {
        const Tour& tour = plan.tour(t);
        std::vector<int16_t> route = routeOf(tour);
        ASSERT_FALSE(route.empty()) << where;
        EXPECT_EQ(route.front(), 0) << where << " truck " << t;
        int32_t load = 0;
        for (std::size_t i = 1; i < route.size(); ++i) {
            EXPECT_NE(route[i], 0) << where << " truck " << t;
            load += world.massOf(route[i]);
            visited.push_back(route[i]);
        }
        EXPECT_LE(load, capacity) << where << " truck " << t;
        std::vector<int16_t> packs = packIds(tour);
        std::sort(route.begin(), route.end());
        std::sort(packs.begin(), packs.end());
        EXPECT_EQ(route, packs) << where << " truck " << t;
    }
    std::sort(visited.begin(), visited.end());
    std::vector<int16_t> all;
    for (int16_t c = 1; c < cities; ++c) {
        all.push_back(c);
    }
    EXPECT_EQ(visited, all) << where;
}

// Children of two plans keep every customer once within the capacity, cost
// no penalty, and come out alike from the same draws; a child of two copies
// of a plan is its best split, never longer than the plan.
TEST(GiantTourCrossoverTest, ChildrenKeepEveryCustomerOnceWithinTheCapacity) {
    for (uint16_t seed = 1; seed <= 30; ++seed) {
        const std::string where = "seed " + std::to_string(seed);
        Random random;
        random.seedPrimary(seed);
        FleetWorld fleet(random);
        HandmadePlans& hp = fleet.hp;
        const Individual first = hp.plan(fittingRoutes(hp.world, random), 0);
        const Individual second = hp.plan(fittingRoutes(hp.world, random), 1);

        Individual child(hp.world);
        child.assign(first);
        Random draws;
        draws.seedPrimary(seed);
        giantTourOperator(child, second, draws);
        EXPECT_EQ(child.kind, OperatorKind::Split) << where;
        expectValid(child, where);
        Individual again(hp.world);
        again.assign(first);
        Random same;
        same.seedPrimary(seed);
        giantTourOperator(again, second, same);
        for (int t = 0; t < trucks; ++t) {
            EXPECT_EQ(routeOf(again.tour(t)), routeOf(child.tour(t))) << where << " truck " << t;
        }
        EXPECT_EQ(child.evaluate(), totalLength(child)) << where << ": no pack left behind";

        Individual twin(hp.world);
        twin.assign(first);
        giantTourOperator(twin, first, draws);
        expectValid(twin, where + " of a plan and itself");
        EXPECT_LE(totalLength(twin), totalLength(first)) << where;
    }
}

// Without a fleet, under PACKING, or under SEX for parents of one sex the
// child keeps its routes and packs.
TEST(GiantTourCrossoverTest, ChildKeepsItsToursWhereTheCrossoverDoesNotApply) {
    const struct {
        const char* name;
        uint32_t flags;
        bool fleet;
        int16_t mateSex;
    } cases[] = {
        {"no fleet", 0, false, 1},
        {"PACKING", flag::PACKING, true, 1},
        {"SEX, one sex", flag::SEX, true, 0},
    };
    for (const auto& c : cases) {
        Random random;
        random.seedPrimary(7);
        FleetWorld fleet(random, c.flags);
        HandmadePlans& hp = fleet.hp;
        hp.world.setFleet(c.fleet ? trucks : 0);
        const Individual first = hp.plan(fittingRoutes(hp.world, random), 0);
        const Individual second = hp.plan(fittingRoutes(hp.world, random), c.mateSex);
        Individual child(hp.world);
        child.assign(first);
        giantTourOperator(child, second, random);
        for (int t = 0; t < trucks; ++t) {
            EXPECT_EQ(routeOf(child.tour(t)), routeOf(first.tour(t))) << c.name << " truck " << t;
            EXPECT_EQ(packIds(child.tour(t)), packIds(first.tour(t))) << c.name << " truck " << t;
        }
    }
}

} // namespace
} // namespace halvane
