#include "base/random.h"
#include "plan/cargo.h"
#include "plan/evaluation.h"
#include "plan/tour.h"
#include "support/plan_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace halvane {
namespace {

using test::packIds;
using test::PlanWorld;
using test::routeOf;

const std::vector<test::Spot> fiveSpots = {{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}};

TEST(ApplyOrientation, TurnsTheEdgesByTheCodesDigits) {
    struct Case {
        int16_t code;
        Triple turned;
    };
    const Case cases[] = {
        {0, {1, 2, 3}}, {1, {2, 1, 3}}, {2, {3, 2, 1}}, {3, {1, 3, 2}},
        {4, {2, 3, 1}}, {5, {3, 1, 2}}, {7, {2, 1, 3}}, // the digits repeat every six codes
    };
    for (const Case& c : cases) {
        Placement p;
        p.orientation = c.code;
        p.size = {1, 2, 3};
        applyOrientation(p);
        EXPECT_EQ(p.size, c.turned) << "code " << c.code;
        EXPECT_EQ(p.orientation, 0);
    }
}

struct Block {
    Triple location;
    Triple size;
};

TEST(Settle, SlidesTowardsTheOriginUntilItRests) {
    struct Case {
        const char* why;
        std::vector<Block> loaded;
        Block pack;
        bool fits;
        Triple rest;
    };
    const Case cases[] = {
        {"empty truck: to the origin", {}, {{50, 40, 30}, {10, 10, 10}}, true, {0, 0, 0}},
        {"stops against a side, then drops to the floor",
         {{{0, 0, 0}, {100, 100, 50}}},
         {{150, 10, 10}, {20, 20, 20}},
         true,
         {100, 0, 0}},
        {"slides along x and y first, then lands on top",
         {{{0, 0, 0}, {100, 100, 100}}},
         {{10, 10, 150}, {20, 20, 20}},
         true,
         {0, 0, 100}},
        {"a start inside a loaded pack cannot be left",
         {{{0, 0, 0}, {100, 100, 100}}},
         {{50, 50, 50}, {20, 20, 20}},
         false,
         {}},
        {"a slide along y opens the way along x again",
         {{{0, 20, 0}, {50, 10, 10}}},
         {{80, 25, 0}, {10, 10, 10}},
         true,
         {0, 0, 0}},
        {"a gap narrower than the pack",
         {{{0, 0, 0}, {10, 10, 10}}, {{15, 0, 0}, {10, 10, 10}}},
         {{10, 0, 0}, {10, 10, 10}},
         false,
         {}},
    };
    PlanWorld pw;
    pw.make(flag::PACKING, fiveSpots, 1, {500, 500, 500});
    for (const Case& c : cases) {
        Cargo cargo(pw.world);
        for (const Block& b : c.loaded) {
            cargo.roomForLoads(cargo.loadedCount + 1);
            cargo.loaded[static_cast<std::size_t>(cargo.loadedCount++)] =
                Placement{0, b.location, b.size, 1, 1};
        }
        Placement p{0, c.pack.location, c.pack.size, 2, 1};
        EXPECT_EQ(cargo.settle(p), c.fits) << c.why;
        if (c.fits) {
            EXPECT_EQ(p.location, c.rest) << c.why;
        }
    }
}

class PlaceTest : public testing::Test {
protected:
    PlanWorld pw;
    void SetUp() override { pw.make(flag::ROUTING | flag::PACKING, fiveSpots, 1, {100, 100, 100}); }
};

TEST_F(PlaceTest, LoadsTheTurnedPackAndPutsItsCityOnTheRoute) {
    Tour tour = pw.tour({0, 1, 2}, {0, 1});
    Placement pack = pw.world.cities[2].pack;
    pack.size = {10, 20, 30};
    pack.orientation = 2;
    pack.location = {40, 50, 60};
    EXPECT_TRUE(tour.place(pack));
    ASSERT_EQ(tour.loadedCount, 1);
    EXPECT_EQ(tour.loaded[0].size, (Triple{30, 20, 10}));
    EXPECT_EQ(tour.loaded[0].orientation, 0);
    EXPECT_EQ(tour.loaded[0].location, (Triple{0, 0, 0}));
    EXPECT_EQ(tour.extent, (Triple{30, 20, 10}));
    EXPECT_EQ(routeOf(tour), (std::vector<int16_t>{0, 1, 2}));
}

TEST_F(PlaceTest, RefusesWhatCannotSettleOrPassesTheWall) {
    struct Case {
        const char* why;
        Triple size;
        Triple location;
    };
    const Case cases[] = {
        {"far corner past the wall, though it settled", {10, 10, 120}, {0, 0, 0}},
        {"starts inside the loaded pack", {10, 10, 10}, {5, 5, 5}},
    };
    for (const Case& c : cases) {
        Tour tour = pw.tour({0, 1, 2}, {0});
        ASSERT_TRUE(tour.place(Placement{0, {0, 0, 0}, {20, 20, 20}, 1, 1}));
        EXPECT_FALSE(tour.place(Placement{0, c.location, c.size, 2, 1})) << c.why;
        EXPECT_EQ(tour.loadedCount, 1) << c.why;
        EXPECT_EQ(tour.extent, (Triple{20, 20, 20})) << c.why;
        EXPECT_EQ(routeOf(tour), (std::vector<int16_t>{0, 1})) << c.why;
    }
}

// In 16 bits 20000 + 20000 wraps negative and the pack would pass the truck
// check while reaching far outside; its end is taken in 32 bits.
TEST(Place, AFarEndPastTheSixteenBitRangeIsOutsideTheTruck) {
    PlanWorld pw;
    pw.make(flag::PACKING, fiveSpots, 1, {30000, 30000, 30000});
    Tour tour = pw.tour({}, {});
    ASSERT_TRUE(tour.place(Placement{0, {0, 0, 0}, {20000, 100, 100}, 1, 1}));
    EXPECT_FALSE(tour.place(Placement{0, {25000, 0, 0}, {20000, 100, 100}, 2, 1}));
    EXPECT_EQ(tour.loadedCount, 1);
    EXPECT_EQ(tour.extent, (Triple{20000, 100, 100}));
    // Beside it on y the same pack fits.
    EXPECT_TRUE(tour.place(Placement{0, {25000, 500, 0}, {20000, 100, 100}, 3, 1}));
    EXPECT_EQ(tour.loaded[1].location, (Triple{0, 100, 0}));
}

// A slab of 100 x 100 x 30 goes first; then a 10 x 20 x 30 pack started at
// (150, 0, 0) is placed by each case's candidate and acceptance rule.
TEST(HeuristicPack, CandidatesAndTiesFollowTheCase) {
    struct Case {
        const char* why;
        uint32_t flags;
        Triple size;
        Triple location;
    };
    const Case cases[] = {
        // Beside the slab; orientations 0 and 3 reach the same extent, the later wins.
        {"FINDSUP", flag::FINDSUP, {10, 30, 20}, {100, 0, 0}},
        // At its own start, slid to the slab; orientations 0 and 3 tie on volume,
        // the earlier wins.
        {"own location", 0, {10, 20, 30}, {100, 0, 0}},
        // From the extent it lands on the slab; the flattest turn, first of two.
        {"SETORIGIN", flag::SETORIGIN, {30, 20, 10}, {0, 0, 30}},
    };
    for (const Case& c : cases) {
        PlanWorld pw;
        pw.make(flag::PACKING | c.flags, fiveSpots, 1, {200, 200, 200});
        pw.world.cities[1].pack = Placement{0, {7, 7, 7}, {100, 100, 30}, 1, 5};
        pw.world.cities[2].pack = Placement{4, {150, 0, 0}, {10, 20, 30}, 2, 5};
        Tour tour = pw.tour({1, 2}, {});
        tour.heuristicPack();
        EXPECT_EQ(tour.packs[0].location, (Triple{0, 0, 0})) << c.why;
        EXPECT_EQ(tour.packs[0].size, (Triple{100, 100, 30})) << c.why;
        EXPECT_EQ(tour.packs[1].size, c.size) << c.why;
        EXPECT_EQ(tour.packs[1].location, c.location) << c.why;
        EXPECT_EQ(tour.packs[1].orientation, 0) << c.why;
        EXPECT_EQ(tour.loadedCount, 2) << c.why;
    }
}

TEST(HeuristicPack, PacksLeftOutKeepTheirGenesAtTheEnd) {
    PlanWorld pw;
    pw.make(flag::ROUTING | flag::PACKING | flag::FINDSUP, fiveSpots, 1, {100, 100, 100});
    // Exactly the truck's size: its extent's volume equals the truck's and is refused.
    const Placement exact{1, {5, 6, 7}, {100, 100, 100}, 1, 5};
    pw.world.cities[1].pack = exact;
    pw.world.cities[3].pack = Placement{3, {40, 40, 40}, {10, 20, 30}, 3, 5};
    Tour tour = pw.tour({1, 3}, {0});
    tour.heuristicPack();
    EXPECT_EQ(packIds(tour), (std::vector<int16_t>{3, 1}));
    EXPECT_EQ(tour.packs[0].location, (Triple{0, 0, 0}));
    EXPECT_EQ(tour.packs[1].orientation, exact.orientation);
    EXPECT_EQ(tour.packs[1].location, exact.location);
    EXPECT_EQ(tour.packs[1].size, exact.size);
    EXPECT_EQ(tour.loadedCount, 2);
    // Both cities were taken into the route, the left-out one too.
    std::vector<int16_t> route = routeOf(tour);
    std::sort(route.begin(), route.end());
    EXPECT_EQ(route, (std::vector<int16_t>{0, 1, 3}));
}

TEST(HeuristicPack, SortOrderPutsLargerPenaltiesFirstAndKeepsTies) {
    PlanWorld pw;
    pw.make(flag::PACKING | flag::FINDSUP | flag::SORTORDER, fiveSpots);
    const int32_t penalties[] = {0, 5, 9, 5, 9};
    for (int i = 1; i < 5; ++i) {
        pw.world.cities[static_cast<std::size_t>(i)].pack.penalty = penalties[i];
    }
    Tour tour = pw.tour({1, 2, 3, 4}, {});
    tour.heuristicPack();
    EXPECT_EQ(packIds(tour), (std::vector<int16_t>{2, 4, 1, 3}));
}

// A truck past 2^31 in volume: a 32-bit product would make every extent look
// larger than the truck and load nothing.
TEST(HeuristicPack, LargeTruckVolumesDoNotWrap) {
    PlanWorld pw;
    pw.make(flag::PACKING, fiveSpots, 1, {2000, 1100, 1000});
    pw.world.cities[1].pack.location = {5, 6, 7};
    Tour tour = pw.tour({1}, {});
    tour.heuristicPack();
    EXPECT_EQ(tour.packs[0].location, (Triple{0, 0, 0}));
}

// Every placed pack is already at rest in placing order, so evaluating the
// rewritten list loads each one exactly where the heuristic put it. The truck
// is roomy enough for the heuristic to place all of them, even in the single
// column that SETORIGIN stacks.
TEST(HeuristicPack, TheNextEvaluationLoadsWhatTheHeuristicPlaced) {
    const uint32_t modes[] = {flag::FINDSUP, flag::SETORIGIN, 0};
    for (uint32_t mode : modes) {
        std::vector<test::Spot> spots(30, test::Spot{0, 0});
        PlanWorld pw;
        pw.make(flag::PACKING | mode, spots, 1, {400, 400, 2000});
        Random random;
        random.seedPrimary(3);
        for (int i = 0; i < 30; ++i) {
            pw.world.cities[static_cast<std::size_t>(i)].pack.size = {
                static_cast<int16_t>(10 + random.rnd(30)),
                static_cast<int16_t>(10 + random.rnd(30)),
                static_cast<int16_t>(10 + random.rnd(30))};
        }
        Tour tour(pw.world);
        tour.clear();
        tour.setTruck(pw.world.getTruckSize());
        for (int i = 0; i < 30; ++i) {
            tour.addPack(pw.world.cities[static_cast<std::size_t>(i)].pack);
        }
        tour.randomize(random);
        tour.heuristicPack();
        const std::vector<Placement> heuristic(tour.loaded.begin(),
                                               tour.loaded.begin() + tour.loadedCount);
        EXPECT_EQ(evaluate(tour), 0) << "mode " << mode;
        ASSERT_EQ(tour.loadedCount, 30) << "mode " << mode;
        for (int i = 0; i < tour.loadedCount; ++i) {
            const auto k = static_cast<std::size_t>(i);
            EXPECT_EQ(tour.loaded[k].id, heuristic[k].id) << "mode " << mode;
            EXPECT_EQ(tour.loaded[k].location, heuristic[k].location) << "mode " << mode;
        }
    }
}

} // namespace
} // namespace halvane
