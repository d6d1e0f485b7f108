/*
 * Checks what evaluating a tour costs and leaves behind, and how the results are then compared.
 * The early tests give a tour its packs and route by hand, evaluate it, and read length, penalty,
 * volume, loads and route back from the tour, because evaluation rewrites the tour as well as
 * returning its fitness. The later ones write such results straight into tours to test ranking,
 * pack similarity and hiding of loads without evaluating. The world's flag word decides which
 * halves count, so it is set before the call that depends on it.
 */
#include "plan/evaluation.h"
#include "plan/individual.h"
#include "plan/tour.h"
#include "support/plan_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

namespace halvane {
namespace {

using test::PlanWorld;
using test::routeOf;

// Ten apart on one line, so the round trip through all five is 40 out and 40 back, 80. Leaving out
// an inner city does not shorten it.
const std::vector<test::Spot> lineSpots = {{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}};

// City 3's pack is too tall for the truck in its own orientation.
TEST(Evaluate, EachHalfCountsOnlyWhenSwitchedOn) {
    struct Case {
        const char* why;
        uint32_t flags;
        std::vector<int16_t> route;
        int32_t fitness;
        int32_t length;
        int32_t penalty;
        int64_t volSum;
        int16_t loadedCount;
        std::vector<int16_t> routeAfter;
    };
    // With both halves on, fitness is length plus penalty: 80 + 77 = 157. Four loads then add up
    // to 3000 where packing alone gives 4000, so the depot's entry is loaded but adds no volume
    // once routing is on.
    const Case cases[] = {
        {"routing only: the closed table length",
         flag::ROUTING,
         {0, 1, 2, 3, 4},
         80,
         80,
         0,
         0,
         0,
         {0, 1, 2, 3, 4}},
        // The depot's pack is a real one here and fits like the others.
        {"packing only: the penalty left behind", flag::PACKING, {}, 77, 0, 77, 4000, 4, {}},
        {"both: the unloaded city leaves the route",
         flag::ROUTING | flag::PACKING,
         {0, 1, 2, 3, 4},
         157,
         80,
         77,
         3000,
         4,
         {0, 1, 2, 4}},
    };
    for (const Case& c : cases) {
        PlanWorld pw;
        pw.make(c.flags | flag::RET2DEP, lineSpots);
        pw.world.cities[3].pack.size = {10, 10, 200};
        pw.world.cities[3].pack.penalty = 77;
        Tour tour = pw.tour({0, 1, 2, 3, 4}, {});
        for (int16_t id : c.route) {
            tour.roomForCities(tour.cityCount + 1);
            tour.city(tour.cityCount++) = id;
        }
        // In the combined case the second round starts from the shortened route 0, 1, 2, 4, so the
        // penalty must follow the unloaded pack and not the removal of its city.
        for (int round = 0; round < 2; ++round) { // charged again at every evaluation
            EXPECT_EQ(evaluate(tour), c.fitness) << c.why;
            EXPECT_EQ(tour.length, c.length) << c.why;
            EXPECT_EQ(tour.penalty, c.penalty) << c.why;
            EXPECT_EQ(tour.volSum, c.volSum) << c.why;
            EXPECT_EQ(tour.loadedCount, c.loadedCount) << c.why;
            EXPECT_EQ(routeOf(tour), c.routeAfter) << c.why;
        }
    }
}

// City 2 starts between 0 and 1, where it costs a detour of 20 (0 to 20 to 10 is 30 instead of
// 10). Between 1 and 3 it costs nothing, which gives 80 and not the starting route's 100. The way
// from 4 back to 0 is just as free, so the expected route also fixes that the earlier place wins.
TEST(Evaluate, ACityComesBackAtItsCheapestPlaceWhenItsPackFitsAgain) {
    PlanWorld pw;
    pw.make(flag::ROUTING | flag::PACKING | flag::RET2DEP, lineSpots, 1, {200, 100, 100});
    pw.world.cities[2].pack.size = {10, 10, 150}; // fits only lying along x
    pw.world.cities[2].pack.location = {0, 50, 0};
    Tour tour = pw.tour({0, 1, 2, 3, 4}, {0, 2, 1, 3, 4});
    evaluate(tour);
    EXPECT_EQ(routeOf(tour), (std::vector<int16_t>{0, 1, 3, 4}));
    EXPECT_EQ(tour.packCount, 5); // the pack stays assigned
    // Standing up, 150 exceeds the truck's height of 100; along x it fits within 200. Index 2 is
    // city 2's pack because the packs were listed in city order.
    tour.packs[2].orientation = 2;
    EXPECT_EQ(evaluate(tour), 80);
    EXPECT_EQ(routeOf(tour), (std::vector<int16_t>{0, 1, 2, 3, 4}));
}

// A tour evaluated again takes its packing from the record it carries only
// while packs, truck and results are as that packing left them: whatever was
// changed in between, it ends as a tour packed in full.
TEST(Evaluate, ARecordedPackingEndsAsAFullOne) {
    struct Case {
        const char* why;
        void (*change)(Tour&);
    };
    const Case cases[] = {
        {"nothing changed", [](Tour&) {}},
        {"the route turned round",
         [](Tour& t) { std::reverse(t.cities.begin(), t.cities.begin() + t.cityCount); }},
        {"the route lost a city", [](Tour& t) { --t.cityCount; }},
        {"the route lost its second and last cities",
         [](Tour& t) {
             // Evaluation has already dropped city 2, so the route is 0, 1, 3, 4. Moving 3 and 4
             // down one place gives 0, 3, 4, 4, and cutting the count by two leaves 0, 3.
             std::copy(t.cities.begin() + 2, t.cities.begin() + t.cityCount, t.cities.begin() + 1);
             t.cityCount = static_cast<int16_t>(t.cityCount - 2);
         }},
        {"a pack turned so that it fits", [](Tour& t) { t.packs[2].orientation = 2; }},
        {"a pack moved", [](Tour& t) { t.packs[3].location.x = 90; }},
        {"a load rewritten", [](Tour& t) { t.loaded[0].location.y = 40; }},
        {"the extent rewritten", [](Tour& t) { t.extent.x = 1; }},
        {"the penalty rewritten", [](Tour& t) { t.penalty = 0; }},
        {"a smaller truck",
         [](Tour& t) {
             t.setTruck({30, 100, 100});
         }},
    };
    PlanWorld pw;
    pw.make(flag::ROUTING | flag::PACKING | flag::RET2DEP, lineSpots, 1, {200, 100, 100});
    pw.world.cities[2].pack.size = {10, 10, 150}; // fits only lying along x
    Tour packed = pw.tour({0, 1, 2, 3, 4}, {0, 2, 1, 3, 4});
    // Evaluated once so that it carries a packing record; each case changes a fresh copy, so
    // changes do not add up.
    evaluate(packed);
    for (const Case& c : cases) {
        Tour recorded = pw.tour({}, {});
        recorded.assign(packed);
        c.change(recorded);
        // Copied after the change, so both tours enter evaluation in the same state and differ
        // only in whether there is a record to use.
        Tour full = pw.tour({}, {});
        full.assign(recorded);
        full.lastPacking.forget();
        EXPECT_EQ(evaluate(recorded), evaluate(full)) << c.why;
        EXPECT_EQ(routeOf(recorded), routeOf(full)) << c.why;
        EXPECT_EQ(recorded.loadedCount, full.loadedCount) << c.why;
        // Entries past the loaded count are no part of the result, so just that many are compared.
        EXPECT_TRUE(std::equal(full.loaded.begin(), full.loaded.begin() + full.loadedCount,
                               recorded.loaded.begin()))
            << c.why;
        EXPECT_EQ(recorded.extent, full.extent) << c.why;
        EXPECT_EQ(recorded.volSum, full.volSum) << c.why;
        EXPECT_EQ(recorded.penalty, full.penalty) << c.why;
    }
}

// Two penalties of 2000000000 make 4000000000, beyond the 32-bit maximum of 2147483647. Wrapped,
// that would be -294967296, and since lower fitness ranks first, a very bad tour would look like
// the best.
TEST(Evaluate, CostsStopAtTheLimitInsteadOfWrapping) {
    PlanWorld pw;
    pw.make(flag::PACKING, lineSpots);
    for (int i = 1; i < 3; ++i) {
        pw.world.cities[static_cast<std::size_t>(i)].pack.size = {200, 200, 200};
        pw.world.cities[static_cast<std::size_t>(i)].pack.penalty = 2000000000;
    }
    Tour tour = pw.tour({0, 1, 2}, {});
    EXPECT_EQ(evaluate(tour), std::numeric_limits<int32_t>::max());
}

class RankTest : public testing::Test {
protected:
    PlanWorld pw;
    void SetUp() override { pw.make(flag::PACKING, lineSpots, 2); }
};

// On equal fitness a truck votes by extent and by volume: an extent larger in some direction and
// smaller in none speaks for an individual, and so does a smaller volume. In the balanced case
// truck 0's 11 against 10 votes for A and truck 1's 1001 against 1000 votes against it, so neither
// is ahead.
TEST_F(RankTest, EqualFitnessIsDecidedByTheTrucksVotes) {
    struct Case {
        const char* why;
        uint32_t flags;
        int32_t fitnessA;
        std::array<Triple, 2> extentA;
        std::array<int64_t, 2> volumeA;
        bool before;
        bool after; // B ranks before A
    };
    // B has fitness 50, extents (10, 10, 10) and volumes 1000 on both trucks.
    const Triple same{10, 10, 10};
    const Case cases[] = {
        {"lower fitness first", flag::PACKING, 49, {same, same}, {1000, 1000}, true, false},
        {"higher fitness after", flag::PACKING, 51, {same, same}, {1000, 1000}, false, true},
        {"without PACKING no votes", 0, 50, {Triple{20, 10, 10}, same}, {1, 1}, false, false},
        {"a larger extent votes for A",
         flag::PACKING,
         50,
         {Triple{10, 10, 11}, same},
         {1000, 1000},
         true,
         false},
        {"a smaller extent votes against",
         flag::PACKING,
         50,
         {Triple{9, 10, 10}, same},
         {1000, 1000},
         false,
         true},
        {"a crossing extent does not vote",
         flag::PACKING,
         50,
         {Triple{11, 9, 10}, same},
         {1000, 1000},
         false,
         false},
        {"a smaller volume votes for A", flag::PACKING, 50, {same, same}, {1000, 999}, true, false},
        {"balanced votes leave them equal",
         flag::PACKING,
         50,
         {Triple{11, 10, 10}, same},
         {1000, 1001},
         false,
         false},
    };
    for (const Case& c : cases) {
        pw.world.setFlagWord(c.flags);
        Individual a(pw.world);
        Individual b(pw.world);
        a.fitness = c.fitnessA;
        b.fitness = 50;
        for (std::size_t t = 0; t < 2; ++t) {
            a.tours[t].extent = c.extentA[t];
            a.tours[t].volSum = c.volumeA[t];
            b.tours[t].extent = same;
            b.tours[t].volSum = 1000;
        }
        EXPECT_EQ(rankBefore(a, b), c.before) << c.why;
        // Asked both ways round, since equal individuals must answer false to both; sorting by
        // this order would rely on that.
        EXPECT_EQ(rankBefore(b, a), c.after) << c.why;
    }
}

// A pack can earn five points: one for its place in the loading order, one for orientation and one
// for each equal coordinate. Two identical packs give 10, swapping their order loses one each for
// 8, and a different z loses one for 9.
TEST(PackSimilarity, ScoresPositionOrientationAndEachCoordinate) {
    const Placement first{0, {0, 0, 0}, {10, 10, 10}, 1, 1};
    const Placement second{0, {10, 0, 0}, {10, 10, 10}, 2, 1};
    Placement moved = second;
    moved.location.z = 5;
    struct Case {
        const char* why;
        std::vector<Placement> other;
        int16_t score;
    };
    const Case cases[] = {
        {"same loading", {first, second}, 10},
        {"same places, other order", {second, first}, 8},
        {"one pack moved along z", {first, moved}, 9},
        {"a pack the other did not load counts nothing", {first}, 5},
    };
    PlanWorld pw;
    pw.make(flag::PACKING, lineSpots);
    Tour a(pw.world);
    a.roomForLoads(2);
    a.loaded[0] = first;
    a.loaded[1] = second;
    a.loadedCount = 2;
    for (const Case& c : cases) {
        Tour b(pw.world);
        b.roomForLoads(static_cast<int>(c.other.size()));
        for (const Placement& p : c.other) {
            b.roomForLoads(b.loadedCount + 1);
            b.loaded[static_cast<std::size_t>(b.loadedCount++)] = p;
        }
        EXPECT_EQ(packSimilarity(a, b), c.score) << c.why;
    }
}

// The result is loaded less hidden, held at one if anything was loaded: 5 - 10 gives 1, while 0 -
// 3 stays 0. Raising an empty load to one would show a pack that is not there.
TEST(HideLast, KeepsAtLeastOnePackShown) {
    struct Case {
        int16_t loaded;
        int16_t hidden;
        int16_t shown;
    };
    const Case cases[] = {
        {5, 2, 3}, {5, 4, 1}, {5, 10, 1}, // never below one
        {3, 0, 3}, {0, 3, 0},             // an empty load is not raised to one
    };
    PlanWorld pw;
    pw.make(flag::PACKING, lineSpots);
    for (const Case& c : cases) {
        Tour tour(pw.world);
        tour.roomForLoads(c.loaded);
        tour.loadedCount = c.loaded;
        hideLast(tour, c.hidden);
        EXPECT_EQ(tour.loadedCount, c.shown) << c.loaded << " - " << c.hidden;
    }
}

} // namespace
} // namespace halvane
