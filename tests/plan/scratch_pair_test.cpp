#include "plan/evaluation.h"
#include "plan/individual.h"
#include "plan/scratch_pair.h"
#include "plan/tour.h"
#include "support/plan_world.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace halvane {
namespace {

using test::packIds;
using test::routeOf;

// Two trucks of room for four of their seven packs, so that packs stay
// behind; a pack moves from the first truck to the second and the pair is
// kept. The fitness the pair reports is the trucks' own: evaluating them
// again gives it and leaves them as they are, under DELIVERY too, where a
// pack left behind loses its stop.
TEST(ScratchPair, AKeptPairReportsTheFitnessOfTheTrucksAsTheyStay) {
    const struct {
        const char* name;
        uint32_t flags;
    } shapes[] = {
        {"both halves", flag::ROUTING | flag::PACKING | flag::RET2DEP},
        {"packing alone", flag::PACKING},
        {"delivery", flag::ROUTING | flag::PACKING | flag::RET2DEP | flag::DELIVERY},
        {"open delivery", flag::ROUTING | flag::PACKING | flag::DELIVERY},
    };
    for (const auto& shape : shapes) {
        test::PlanWorld pw;
        std::vector<test::Spot> spots;
        for (int16_t c = 0; c < 13; ++c) {
            spots.push_back({static_cast<int16_t>(50 * (c % 5)), static_cast<int16_t>(40 * c)});
        }
        pw.make(shape.flags, spots, 2, {20, 20, 10});
        Individual plan(pw.world);
        plan.tour(0).assign(pw.routeTour({0, 1, 2, 3, 4, 5, 6}));
        plan.tour(1).assign(pw.routeTour({0, 7, 8, 9, 10, 11, 12}));
        if (!pw.world.testFlags(flag::ROUTING)) {
            plan.tour(0).cityCount = 0;
            plan.tour(1).cityCount = 0;
        }
        evaluate(plan.tour(0));
        evaluate(plan.tour(1));
        ScratchPair scratch(pw.world);
        scratch.first().assign(plan.tour(0));
        scratch.second().assign(plan.tour(1));
        const Placement moved = scratch.first().removeCity(3);
        scratch.second().take(moved);
        ASSERT_TRUE(scratch.keepIfFitter(plan, 0, 1, std::numeric_limits<int64_t>::max()))
            << shape.name;
        EXPECT_EQ(packIds(plan.tour(0)).size(), 6u) << shape.name;
        for (int t = 0; t < 2; ++t) {
            const std::string where = std::string(shape.name) + " truck " + std::to_string(t);
            EXPECT_GT(plan.tour(t).penalty, 0) << where;
            Tour again(pw.world);
            again.assign(plan.tour(t));
            const int32_t fitness = evaluate(again);
            EXPECT_EQ(fitness, t == 0 ? scratch.firstFitness() : scratch.secondFitness()) << where;
            EXPECT_EQ(routeOf(again), routeOf(plan.tour(t))) << where;
            EXPECT_EQ(packIds(again), packIds(plan.tour(t))) << where;
            EXPECT_EQ(again.loadedCount, plan.tour(t).loadedCount) << where;
        }
    }
}

} // namespace
} // namespace halvane
