#include "base/random.h"
#include "plan/individual.h"
#include "plan/tour.h"
#include "routing/ruin_recreate.h"
#include "support/handmade_plans.h"
#include "support/plan_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

namespace halvane {
namespace {

using test::HandmadePlans;
using test::packIds;
using test::routeOf;
using test::totalLength;

// 30 random cities dealt round the trucks; without REALIGN odd seeds start the
// depots mid-route.
struct RandomPlan {
    RandomPlan(uint32_t flags, int16_t trucks, uint16_t seed) : hp(flags, spots(seed), trucks) {
        std::vector<std::vector<int16_t>> routes(static_cast<std::size_t>(trucks), {0});
        for (int16_t c = 1; c < cities; ++c) {
            routes[static_cast<std::size_t>(c % trucks)].push_back(c);
        }
        if (seed % 2 == 1 && (flags & flag::REALIGN) == 0) {
            for (auto& route : routes) {
                std::rotate(route.begin(), route.begin() + route.size() / 2, route.end());
            }
        }
        plan = hp.plan(routes);
    }

    static HandmadePlans::Coordinates spots(uint16_t seed) {
        Random random;
        random.seedPrimary(seed);
        HandmadePlans::Coordinates all;
        for (int c = 0; c < cities; ++c) {
            all.emplace_back(random.rnd(1000), random.rnd(1000));
        }
        return all;
    }

    static constexpr int cities = 30;
    HandmadePlans hp;
    Individual plan{hp.world};
};

// Every city once, its pack with it, the depot and two cities in every truck,
// the depot first under REALIGN.
void expectValid(const Individual& plan, const std::string& where) {
    std::vector<int16_t> visited;
    for (int t = 0; t < plan.tourCount(); ++t) {
        const Tour& tour = plan.tour(t);
        std::vector<int16_t> route = routeOf(tour);
        std::vector<int16_t> packs = packIds(tour);
        std::sort(route.begin(), route.end());
        std::sort(packs.begin(), packs.end());
        EXPECT_GE(tour.cityCount, 1 + Individual::minCitiesPerTour) << where << " truck " << t;
        EXPECT_EQ(std::count(route.begin(), route.end(), 0), 1) << where << " truck " << t;
        EXPECT_EQ(route, packs) << where << " truck " << t;
        if (plan.world().testFlags(flag::REALIGN)) {
            EXPECT_EQ(tour.city(0), 0) << where << " truck " << t;
        }
        visited.insert(visited.end(), route.begin() + 1, route.end());
    }
    std::sort(visited.begin(), visited.end());
    std::vector<int16_t> all(RandomPlan::cities - 1);
    std::iota(all.begin(), all.end(), int16_t{1});
    EXPECT_EQ(visited, all) << where;
}

TEST(RuinAndRecreateTest, EveryStepKeepsAValidPlan) {
    for (const uint32_t shape : {flag::RET2DEP | flag::REALIGN, flag::RET2DEP, 0u}) {
        for (uint16_t seed = 1; seed <= 6; ++seed) {
            const auto trucks = static_cast<int16_t>(2 + seed % 3);
            RandomPlan rp(flag::ROUTING | shape, trucks, seed);
            Random random;
            random.seedPrimary(seed);
            // Strings as long as whole trucks, so that trucks are emptied and refilled.
            for (int step = 0; step < 200; ++step) {
                ruinAndRecreate(rp.plan, random, step % 2 == 0 ? 4 : 25);
                expectValid(rp.plan, "flags " + std::to_string(shape) + " seed " +
                                         std::to_string(seed) + " step " + std::to_string(step));
                if (testing::Test::HasFailure()) {
                    return;
                }
            }
        }
    }
}

// The walk keeps the shortest plan it met: from cities dealt round the trucks
// it finds a much shorter one, and from there it never gets longer.
TEST(RuinAndRecreateTest, TheWalkEndsAtItsShortestPlan) {
    for (uint16_t seed = 1; seed <= 4; ++seed) {
        RandomPlan rp(flag::ROUTING | flag::RET2DEP | flag::REALIGN, 3, seed);
        Random random;
        random.seedPrimary(seed);
        const int64_t dealt = totalLength(rp.plan);
        ruinWalk(rp.plan, random, 10, 300);
        expectValid(rp.plan, "seed " + std::to_string(seed));
        EXPECT_EQ(rp.plan.kind, OperatorKind::Ruin);
        const int64_t walked = totalLength(rp.plan);
        EXPECT_LT(walked, dealt / 2) << seed;
        ruinWalk(rp.plan, random, 10, 50);
        EXPECT_LE(totalLength(rp.plan), walked) << seed;
    }
}

// The walk, step by step on whole copies of the plan: each step from the
// plan last taken, taken when at most the falling threshold longer, the
// shortest plan kept.
void wholePlanWalk(Individual& plan, Random& random, int average, int steps) {
    Individual current = plan;
    int64_t currentLength = totalLength(current);
    int64_t bestLength = currentLength;
    const int64_t start = std::max<int64_t>(1, currentLength / 100);
    for (int k = 0; k < steps; ++k) {
        Individual trial = current;
        ruinAndRecreate(trial, random, average);
        const int64_t length = totalLength(trial);
        if (length <= currentLength + start * (steps - k) / steps) {
            current = trial;
            currentLength = length;
            if (length < bestLength) {
                bestLength = length;
                plan = current;
            }
        }
    }
}

// The walk copies only the trucks a step changed: it ends at the plan the
// walk on whole copies ends at, with the same draws.
TEST(RuinAndRecreateTest, TheWalkIsItsStepsOnWholePlans) {
    for (const uint32_t shape : {flag::RET2DEP | flag::REALIGN, flag::RET2DEP, 0u}) {
        for (uint16_t seed = 1; seed <= 4; ++seed) {
            const auto trucks = static_cast<int16_t>(2 + seed % 3);
            RandomPlan walked(flag::ROUTING | flag::PACKING | shape, trucks, seed);
            RandomPlan whole(flag::ROUTING | flag::PACKING | shape, trucks, seed);
            Random a;
            Random b;
            a.seedPrimary(seed);
            b.seedPrimary(seed);
            ruinWalk(walked.plan, a, seed % 2 == 0 ? 6 : 20, 80);
            wholePlanWalk(whole.plan, b, seed % 2 == 0 ? 6 : 20, 80);
            for (int t = 0; t < trucks; ++t) {
                EXPECT_EQ(routeOf(walked.plan.tour(t)), routeOf(whole.plan.tour(t)))
                    << shape << " seed " << seed << " truck " << t;
                EXPECT_EQ(packIds(walked.plan.tour(t)), packIds(whole.plan.tour(t)))
                    << shape << " seed " << seed << " truck " << t;
            }
            EXPECT_EQ(a.rnd(30000), b.rnd(30000)) << shape << " seed " << seed;
        }
    }
}

// With PACKING a city moves with its pack; one truck and packing alone are
// left as they are.
TEST(RuinAndRecreateTest, PacksGoWithTheirCitiesAndOtherShapesStay) {
    RandomPlan both(flag::ROUTING | flag::PACKING | flag::RET2DEP, 3, 2);
    Random random;
    for (int step = 0; step < 50; ++step) {
        ruinAndRecreate(both.plan, random, 8);
    }
    expectValid(both.plan, "both halves");
    for (const auto& [flags, trucks] : {std::pair{flag::ROUTING | flag::RET2DEP, int16_t{1}},
                                        std::pair{flag::PACKING, int16_t{3}}}) {
        RandomPlan rp(flags, trucks, 3);
        const Individual before = rp.plan;
        ruinWalk(rp.plan, random, 8, 20);
        for (int t = 0; t < trucks; ++t) {
            EXPECT_EQ(routeOf(rp.plan.tour(t)), routeOf(before.tour(t))) << flags;
            EXPECT_EQ(packIds(rp.plan.tour(t)), packIds(before.tour(t))) << flags;
        }
        EXPECT_EQ(rp.plan.kind, OperatorKind::Ruin);
    }
}

} // namespace
} // namespace halvane
