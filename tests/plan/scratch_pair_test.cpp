#include "plan/evaluation.h"
#include "plan/individual.h"
#include "plan/scratch_pair.h"
#include "plan/tour.h"
#include "support/plan_world.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace halvane {
namespace {

using test::packIds;
using test::routeOf;

// Two trucks too small for their packs: a pack moves from the first truck,
// which then loads a costly pack it left behind, to the second, where packs
// stay behind too (pack 12 never fits), and the pair is kept. The fitness
// the pair reports is the trucks' own: evaluating them again gives it and
// leaves them as they are, under DELIVERY too, where a pack left behind
// loses its stop.
TEST(ScratchPair, AKeptPairReportsTheFitnessOfTheTrucksAsTheyStay) {
    // The first truck's route: pack 3 takes the room pack 2 gets once it is
    // gone, the packs loaded in route order or under DELIVERY last stop first.
    const std::vector<int16_t> first = {0, 3, 1, 2, 4, 5, 6};
    const std::vector<int16_t> firstByStops = {0, 1, 4, 5, 2, 6, 3};
    const std::vector<int16_t> full = {0, 7, 8, 9, 10, 11, 12};
    const struct {
        const char* name;
        uint32_t flags;
        std::vector<int16_t> first;
        std::vector<int16_t> second;
    } shapes[] = {
        {"both halves", flag::ROUTING | flag::PACKING | flag::RET2DEP, first, full},
        {"packing alone", flag::PACKING, first, {0, 12}},
        {"delivery", flag::ROUTING | flag::PACKING | flag::RET2DEP | flag::DELIVERY, firstByStops,
         full},
        {"open delivery", flag::ROUTING | flag::PACKING | flag::DELIVERY, firstByStops, full},
    };
    for (const auto& shape : shapes) {
        test::PlanWorld pw;
        std::vector<test::Spot> spots;
        for (int16_t c = 0; c < 13; ++c) {
            spots.push_back({static_cast<int16_t>(50 * (c % 5)), static_cast<int16_t>(40 * c)});
        }
        pw.make(shape.flags, spots, 2, {20, 20, 10});
        pw.world.cities[2].pack.penalty = 1000;
        pw.world.cities[12].pack.size = {30, 30, 30};
        Individual plan(pw.world);
        plan.tour(0).assign(pw.routeTour(shape.first));
        plan.tour(1).assign(pw.routeTour(shape.second));
        if (!pw.world.testFlags(flag::ROUTING)) {
            plan.tour(0).cityCount = 0;
            plan.tour(1).cityCount = 0;
        }
        ScratchPair scratch(plan);
        scratch.measure(0);
        scratch.measure(1);
        scratch.begin(0, 1);
        scratch.first().moveCity(3, scratch.second());
        ASSERT_TRUE(scratch.tryKeep()) << shape.name;
        EXPECT_EQ(packIds(plan.tour(0)).size(), 6u) << shape.name;
        for (int t = 0; t < 2; ++t) {
            const std::string where = std::string(shape.name) + " truck " + std::to_string(t);
            EXPECT_GT(plan.tour(t).penalty, 0) << where;
            Tour again(pw.world);
            again.assign(plan.tour(t));
            const int32_t fitness = evaluate(again);
            EXPECT_EQ(fitness, scratch.fitness(t)) << where;
            EXPECT_EQ(routeOf(again), routeOf(plan.tour(t))) << where;
            EXPECT_EQ(packIds(again), packIds(plan.tour(t))) << where;
            EXPECT_EQ(again.loadedCount, plan.tour(t).loadedCount) << where;
        }
    }
}

// A round scans the ordered pairs in order but those whose trucks no keep()
// changed since their last scan began: a change leaves to scan again the
// pairs of its trucks scanned before it, its own pair among them.
TEST(ScratchPair, RoundsSkipThePairsNoKeepChangedSinceTheirScan) {
    test::PlanWorld pw;
    pw.make(flag::ROUTING, std::vector<test::Spot>(4), 3);
    Individual plan(pw.world);
    ScratchPair scratch(plan);
    using Pairs = std::vector<std::pair<int, int>>;
    Pairs scanned;
    const auto round = [&](std::pair<int, int> changing) {
        scanned.clear();
        return scratch.eachPair([&](int a, int b) {
            scanned.emplace_back(a, b);
            if (std::pair{a, b} != changing) {
                return false;
            }
            scratch.begin(a, b);
            scratch.keep();
            return true;
        });
    };
    EXPECT_TRUE(round({0, 1}));
    EXPECT_EQ(scanned, (Pairs{{0, 1}, {0, 2}, {1, 0}, {1, 2}, {2, 0}, {2, 1}}));
    EXPECT_FALSE(round({}));
    EXPECT_EQ(scanned, (Pairs{{0, 1}}));
    EXPECT_FALSE(round({}));
    EXPECT_TRUE(scanned.empty());
    scratch.changedAll();
    EXPECT_TRUE(round({1, 0}));
    EXPECT_EQ(scanned.size(), 6u);
    EXPECT_FALSE(round({}));
    EXPECT_EQ(scanned, (Pairs{{0, 1}, {0, 2}, {1, 0}}));
}

} // namespace
} // namespace halvane
