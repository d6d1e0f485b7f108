/*
 * Checks that packMoveStep() gets packs left behind into another truck, and that it loses or
 * doubles none on the way. Each case builds a plan of two trucks, evaluates it to learn the
 * penalty of what does not fit, runs the step and evaluates again, so that the results describe
 * the changed loads. The first test has one pack per city, the second a table in which a city may
 * own several packs that have to stay together.
 */
#include "packing/pack_moves.h"
#include "plan/individual.h"
#include "plan/tour.h"
#include "support/handmade_plans.h"
#include "support/plan_world.h"
#include "support/several_packs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace halvane {
namespace {

using test::HandmadePlans;
using test::packIds;

// Trucks of 8 x 2 x 2 holding four 2 x 2 x 2 packs side by side; the depot's
// pack is in every truck. Pack 5 is twice as long, with five times the penalty.
TEST(PackMovesTest, PacksLeftBehindMoveOrTradePlacesWhereTheyFit) {
    struct Case {
        const char* why;
        uint32_t flags;
        std::vector<std::vector<int16_t>> trucks;
        int32_t penaltyBefore;
        int32_t penaltyAfter;
    };
    // In the second case truck 0 is full with packs 0 to 3, and pack 5 needs 4 of length where
    // truck 1 has 2 left. Trading it for pack 6 or 7 fills truck 1 as 2 + 2 + 4 = 8, and the small
    // pack stays behind for 100. In the third case truck 1 is full, and giving up one pack frees
    // only 2.
    const Case cases[] = {
        {"a pack left behind goes where there is room", 0, {{0, 1, 2, 3, 4}, {0, 6}}, 100, 0},
        {"the long pack trades places with a small one", 0, {{0, 1, 2, 3, 5}, {0, 6, 7}}, 500, 100},
        {"a pack that fits nowhere stays", 0, {{0, 1, 2, 3, 5}, {0, 6, 7, 8}}, 500, 500},
        {"with ROUTING its city goes along",
         flag::ROUTING | flag::RET2DEP,
         {{0, 1, 2, 3, 4}, {0, 6, 7}},
         100,
         0},
    };
    for (const Case& c : cases) {
        HandmadePlans hp(flag::PACKING | flag::PACKMOVE | c.flags, test::lineOfFive, 2);
        hp.world.setCitiesInUse(9);
        hp.world.setTruckSize({8, 2, 2});
        for (std::size_t k = 0; k < 9; ++k) {
            hp.world.cities[k].pack =
                Placement{0, {6, 0, 0}, {2, 2, 2}, static_cast<int16_t>(k), 100};
        }
        hp.world.cities[5].pack.size = {4, 2, 2};
        hp.world.cities[5].pack.penalty = 500;
        // Nine cities are in use now, so the distance table is built again before a plan is
        // evaluated with it.
        hp.world.releaseDistances();
        hp.world.buildDistances();
        Individual plan = hp.plan(c.trucks);
        plan.evaluate();
        ASSERT_EQ(plan.tour(0).penalty + plan.tour(1).penalty, c.penaltyBefore) << c.why;
        packMoveStep(plan);
        plan.evaluate();
        EXPECT_EQ(plan.tour(0).penalty + plan.tour(1).penalty, c.penaltyAfter) << c.why;
        std::vector<int16_t> ids = packIds(plan.tour(0));
        const std::vector<int16_t> second = packIds(plan.tour(1));
        ids.insert(ids.end(), second.begin(), second.end());
        std::sort(ids.begin(), ids.end());
        std::vector<int16_t> expected;
        for (const auto& truck : c.trucks) {
            expected.insert(expected.end(), truck.begin(), truck.end());
        }
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(ids, expected) << c.why; // every pack once, the depot's in both trucks
        if ((c.flags & flag::ROUTING) != 0) {
            for (const Tour& tour : plan.tours) {
                // A truck that visited a city without loading its pack would have more cities than
                // loaded packs.
                EXPECT_EQ(tour.cityCount, tour.loadedCount) << c.why;
            }
        }
    }
}

// With several packs per city a city left behind moves to another truck with
// all its packs, and only where all of them fit. City 1's packs 0 and 1 stay
// behind in truck 0 beside the long pack 2 of city 2; truck 1 holds city 3.
TEST(PackMovesTest, ACityLeftBehindMovesWithAllItsPacks) {
    struct Case {
        const char* why;
        Triple secondPack;
        Triple cityThree;
        std::vector<int16_t> expectedFirst;
        std::vector<int16_t> expectedSecond;
    };
    // Pack 2 takes 6 of the length of 8. In the first case truck 1 has 6 left for 2 + 2; in the
    // second it has 4 left for 2 + 4, so either pack would fit alone but not both.
    const Case cases[] = {
        {"both fit in the other truck", {2, 2, 2}, {2, 2, 2}, {2}, {0, 1, 3}},
        {"only one of them fits: the city stays whole", {4, 2, 2}, {4, 2, 2}, {0, 1, 2}, {3}},
    };
    for (const Case& c : cases) {
        for (const uint32_t routing : {0u, flag::ROUTING | flag::RET2DEP}) {
            test::PlanWorld pw;
            pw.make(flag::PACKING | flag::PACKMOVE | routing, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, 2,
                    {8, 2, 2});
            pw.world.fleet = 2;
            test::setPackTable(pw.world, {{1, {2, 2, 2}, 0, 100, {6, 0, 0}},
                                          {1, c.secondPack, 0, 100, {6, 0, 0}},
                                          {2, {6, 2, 2}, 0, 100, {6, 0, 0}},
                                          {3, c.cityThree, 0, 100, {6, 0, 0}}});
            Individual plan(pw.world);
            plan.tour(0).assign(test::tableTour(pw.world, {2, 0, 1}, {0, 2, 1}));
            plan.tour(1).assign(test::tableTour(pw.world, {3}, {0, 3}));
            plan.evaluate();
            // Pack 0 would fit beside pack 2, as 6 + 2 = 8, yet the penalty counts both packs of
            // city 1: the city is left behind whole.
            ASSERT_EQ(plan.tour(0).penalty, 200) << c.why;
            packMoveStep(plan);
            plan.evaluate();
            std::vector<int16_t> first = packIds(plan.tour(0));
            std::vector<int16_t> second = packIds(plan.tour(1));
            std::sort(first.begin(), first.end());
            std::sort(second.begin(), second.end());
            EXPECT_EQ(first, c.expectedFirst) << c.why << " routing " << routing;
            EXPECT_EQ(second, c.expectedSecond) << c.why << " routing " << routing;
        }
    }
}

} // namespace
} // namespace halvane
