#include "packing/pack_moves.h"
#include "packing/space_pack.h"
#include "plan/evaluation.h"
#include "plan/individual.h"
#include "plan/tour.h"
#include "support/handmade_plans.h"
#include "support/plan_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace halvane {
namespace {

using test::packIds;
using test::routeOf;

// The depot and four cities on a line, ten apart; every pack fits the truck.
const std::vector<test::Spot> line{{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}};
// The masses of the cities' packs: 1 and 2 together pass a capacity of 10.
const std::vector<int32_t> masses{0, 6, 5, 3, 4};

void giveMasses(World& world, int32_t capacity) {
    world.massCapacity = capacity;
    for (std::size_t c = 0; c < masses.size(); ++c) {
        world.cities[c].mass = masses[c];
    }
}

std::vector<int16_t> loadedIds(const Tour& tour) {
    std::vector<int16_t> ids;
    for (int i = 0; i < tour.loadedCount; ++i) {
        ids.push_back(tour.loaded[static_cast<std::size_t>(i)].id);
    }
    return ids;
}

int32_t closedLength(const World& world, const std::vector<int16_t>& route) {
    int32_t sum = 0;
    for (std::size_t i = 0; i < route.size(); ++i) {
        sum += world.distance(route[i], route[(i + 1) % route.size()]);
    }
    return sum;
}

// A truck loads its packs in list order and leaves behind, with its penalty,
// a pack whose mass would take it past the capacity, as a pack that does not
// fit; its city leaves the route, and a loaded pack's city joins it.
TEST(MassLoadTest, APackThatWouldPassTheCapacityStaysBehind) {
    constexpr uint32_t both = flag::PACKING | flag::ROUTING | flag::RET2DEP;
    constexpr uint32_t routing = flag::ROUTING | flag::RET2DEP;
    const struct {
        const char* why;
        uint32_t flags;
        int32_t capacity;
        std::vector<int16_t> packs;
        std::vector<int16_t> route;
        std::vector<int16_t> loaded;
        std::vector<int16_t> routeAfter;
        int32_t penalty;
        int64_t mass;
    } cases[] = {
        {"a pack that fits in space stays behind for its mass",
         both,
         10,
         {0, 1, 2, 3},
         {0, 1, 2, 3},
         {0, 1, 3},
         {0, 1, 3},
         100,
         9},
        {"a load of exactly the capacity is carried",
         both,
         11,
         {0, 1, 2, 3},
         {0, 1, 2, 3},
         {0, 1, 2},
         {0, 1, 2},
         100,
         11},
        {"without a capacity masses count for nothing",
         both,
         0,
         {0, 1, 2, 3},
         {0, 1, 2, 3},
         {0, 1, 2, 3},
         {0, 1, 2, 3},
         0,
         0},
        {"without PACKING mass is the only load",
         routing,
         10,
         {0, 1, 2, 3},
         {0, 1, 2, 3},
         {0, 1, 3},
         {0, 1, 3},
         100,
         9},
        {"without PACKING a loaded pack's city joins the route",
         routing,
         10,
         {0, 1, 3, 2},
         {0, 1, 2},
         {0, 1, 3},
         {0, 1, 3},
         100,
         9},
        {"the loading order decides which pack stays",
         routing,
         10,
         {0, 2, 3, 1},
         {0, 1, 2, 3},
         {0, 2, 3},
         {0, 2, 3},
         100,
         8},
        {"a pack heavier than the capacity stays in any order",
         routing,
         5,
         {0, 1, 3, 4},
         {0, 1, 3, 4},
         {0, 3},
         {0, 3},
         200,
         3},
        {"without ROUTING only the load counts",
         flag::PACKING,
         10,
         {0, 1, 2, 3},
         {},
         {0, 1, 3},
         {},
         100,
         9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        test::PlanWorld pw;
        pw.make(c.flags, line);
        giveMasses(pw.world, c.capacity);
        Tour tour(pw.world);
        tour.clear();
        tour.setTruck(pw.world.getTruckSize());
        for (const int16_t p : c.packs) {
            tour.addPack(pw.world.cities[static_cast<std::size_t>(p)].pack);
        }
        tour.roomForCities(static_cast<int>(c.route.size()));
        for (const int16_t city : c.route) {
            tour.city(tour.cityCount++) = city;
        }
        const int32_t fitness = evaluate(tour);
        EXPECT_EQ(loadedIds(tour), c.loaded);
        EXPECT_EQ(routeOf(tour), c.routeAfter);
        EXPECT_EQ(tour.penalty, c.penalty);
        EXPECT_EQ(tour.massSum, c.mass);
        const int32_t length = c.routeAfter.empty() ? 0 : closedLength(pw.world, c.routeAfter);
        EXPECT_EQ(fitness, length + c.penalty);
        // The plan as evaluated evaluates to itself again, packed in full too.
        Tour again = tour;
        again.lastPacking.forget();
        EXPECT_EQ(evaluate(again), fitness);
        EXPECT_EQ(routeOf(again), c.routeAfter);
        EXPECT_TRUE(again.sameFigures(tour));
    }
}

// The packing heuristics, the maximal-space packing and the pack moves
// between trucks load no truck past its capacity, and the fitness they leave
// is what evaluating the plan gives. Packs start in the far corner of a
// 10 x 10 x 10 truck, from where each settles into room of its own.
TEST(MassLoadTest, EveryPackingKeepsTheCapacity) {
    const struct {
        const char* why;
        uint32_t flags;
        std::vector<std::vector<int16_t>> trucks;
        void (*pack)(Individual&);
        int32_t penaltyAfter;
        Triple truck = {10, 10, 10};
        Triple start = {8, 8, 8};
    } cases[] = {
        // Room for two packs: the heuristic places the third, light one where
        // the heavy second would have gone; from its start it fits nowhere.
        {"the packing heuristic places the next pack where the heavy one stays out",
         flag::PACKING | flag::FINDSUP,
         {{1, 2, 3}},
         [](Individual& plan) { plan.tour(0).heuristicPack(); },
         100,
         {4, 2, 2},
         {0, 0, 0}},
        {"the maximal spaces leave a pack for the next truck",
         flag::PACKING | flag::MAXSPACE,
         {{0, 1, 2, 3, 4}, {0}},
         spacePack,
         0},
        {"a pack left for its mass moves where its mass fits",
         flag::PACKING | flag::PACKMOVE,
         {{0, 1, 2}, {0, 3}},
         packMoveStep,
         0},
        {"a pack left for its mass stays where no truck has room for it",
         flag::PACKING | flag::PACKMOVE,
         {{0, 1, 2}, {0, 3, 4}},
         packMoveStep,
         100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        test::HandmadePlans hp(c.flags, test::lineOfFive, static_cast<int16_t>(c.trucks.size()));
        hp.world.setTruckSize(c.truck);
        giveMasses(hp.world, 10);
        for (std::size_t k = 0; k < masses.size(); ++k) {
            hp.world.cities[k].pack.location = c.start;
        }
        Individual plan = hp.plan(c.trucks);
        plan.evaluate();
        c.pack(plan);
        const int32_t fitness = plan.evaluate();
        int32_t penalty = 0;
        for (int t = 0; t < plan.tourCount(); ++t) {
            const Tour& tour = plan.tour(t);
            int64_t mass = 0;
            for (const int16_t id : loadedIds(tour)) {
                mass += hp.world.massOf(id);
            }
            EXPECT_LE(mass, 10) << "truck " << t;
            EXPECT_EQ(mass, tour.massSum) << "truck " << t;
            penalty += tour.penalty;
        }
        EXPECT_EQ(penalty, c.penaltyAfter);
        EXPECT_EQ(fitness, penalty);
    }
}

} // namespace
} // namespace halvane
