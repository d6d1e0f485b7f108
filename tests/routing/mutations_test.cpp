/*
 * Tests the route mutations at three levels: invert and translocate with given positions, their
 * random forms, and the operators that work on a whole individual. Positions are cyclic, so a run
 * may pass the end of the route and go on at 0; REALIGN then turns the depot back to the front.
 * Results of random moves are checked by what must hold for any draw, such as which cities remain
 * and on which truck. An operator that finds no possible move has to leave routes and packs as
 * they were.
 */
#include "base/random.h"
#include "plan/individual.h"
#include "plan/tour.h"
#include "routing/mutations.h"
#include "support/draws.h"
#include "support/plan_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace halvane {
namespace {

using test::packIds;
using test::PlanWorld;
using test::routeOf;

const std::vector<test::Spot> spots = {{0, 0},   {10, 0},  {20, 5},  {30, 0}, {40, 10},
                                       {30, 20}, {20, 25}, {10, 20}, {0, 15}, {5, 8}};

class RouteMutationTest : public testing::Test {
protected:
    PlanWorld pw;
    void SetUp() override { pw.make(flag::ROUTING, spots); }

    // An individual of one tour per route.
    Individual plan(const std::vector<std::vector<int16_t>>& routes) {
        // The truck count goes into the shared world before the individual is built from it, so
        // each plan sets it again.
        pw.world.setTrucksInUse(static_cast<int16_t>(routes.size()));
        pw.world.tourCount = static_cast<int16_t>(routes.size());
        Individual individual(pw.world);
        for (std::size_t k = 0; k < routes.size(); ++k) {
            individual.tours[k].assign(pw.routeTour(routes[k]));
        }
        return individual;
    }
};

TEST_F(RouteMutationTest, InvertReversesTheCyclicRun) {
    struct Case {
        const char* why;
        uint32_t flags;
        // Both ends are inside the run, and a greater than b means that it wraps: 4 and 1 cover
        // positions 4, 5, 0 and 1.
        int16_t a, b;
        std::vector<int16_t> expected;
    };
    // The exchanges go from the ends of the run inwards: in the first case 1 with 4, then 2 with
    // 3.
    const Case cases[] = {
        {"a run inside the route reverses in place", 0, 1, 4, {0, 4, 3, 2, 1, 5}},
        // Positions 4 and 1 exchange, then 5 and 0.
        {"a run over the end exchanges across the wrap", 0, 4, 1, {5, 4, 2, 3, 1, 0}},
        {"REALIGN turns the wrapped result back to the depot",
         flag::REALIGN,
         4,
         1,
         {0, 5, 4, 2, 3, 1}},
        {"a run of one position changes nothing", 0, 3, 3, {0, 1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        pw.world.setFlagWord(flag::ROUTING | c.flags);
        Tour tour = pw.routeTour({0, 1, 2, 3, 4, 5});
        invert(tour, c.a, c.b);
        EXPECT_EQ(routeOf(tour), c.expected) << c.why;
    }
}

TEST_F(RouteMutationTest, TranslocateExchangesTheTwoRunsBehindTheFirst) {
    struct Case {
        const char* why;
        uint32_t flags;
        // The first run is a to b, the second b + 1 to e, and the third goes from e + 1 round to a
        // - 1. The result is first, third, second: for 6, 0 and 2 the runs 6 7 0, 1 2 and 3 4 5
        // become 6 7 0 3 4 5 1 2.
        int16_t a, b, e;
        std::vector<int16_t> expected;
    };
    const Case cases[] = {
        // Runs 2..3, 6..1 and 4..5: the route starts with the city that stood at a.
        {"runs 4..5 and 6..1 change places", 0, 2, 3, 5, {2, 3, 6, 7, 0, 1, 4, 5}},
        {"REALIGN puts the depot first again", flag::REALIGN, 2, 3, 5, {0, 1, 4, 5, 2, 3, 6, 7}},
        {"a first run over the end of the route", 0, 6, 0, 2, {6, 7, 0, 3, 4, 5, 1, 2}},
    };
    for (const Case& c : cases) {
        pw.world.setFlagWord(flag::ROUTING | c.flags);
        Tour tour = pw.routeTour({0, 1, 2, 3, 4, 5, 6, 7});
        translocate(tour, c.a, c.b, c.e);
        EXPECT_EQ(routeOf(tour), c.expected) << c.why;
    }
}

TEST(RandomRun, LeavesAtLeastTwoPositionsOutsideTheRun) {
    Random random;
    // Three is the smallest count that allows a run of one position with two left outside.
    for (int16_t n = 3; n <= 10; ++n) {
        for (int i = 0; i < 200; ++i) {
            // The qualified name is needed because the test body is a member of a class derived
            // from testing::Test, whose own member Run would be found first.
            const halvane::Run run = randomRun(random, n);
            ASSERT_TRUE(run.s >= 0 && run.s < n && run.t >= 0 && run.t < n);
            // Adding n keeps the remainder from going negative when the run wraps. For n 6, s 4
            // and t 1 the run has (1 - 4 + 6) % 6 + 1 = 4 positions, so 2 are outside and g is 3.
            const int outside = n - ((run.t - run.s + n) % n + 1);
            EXPECT_GE(outside, 2) << "n " << n;
            EXPECT_EQ(run.g - 1, outside) << "g counts the positions between t and s, plus one";
        }
    }
}

// With three cities the only runs are single positions, so an inversion changes
// nothing and every translocation reverses the cycle.
TEST_F(RouteMutationTest, ThreeCitiesGiveSingleRuns) {
    // REALIGN makes the result independent of the position drawn: a translocation starting at 1
    // gives 1 0 2, which turns to 0 2 1, the same as from 0.
    pw.world.setFlagWord(flag::ROUTING | flag::REALIGN);
    for (uint16_t seed = 1; seed <= 20; ++seed) {
        Random random;
        random.seedPrimary(seed);
        Tour tour = pw.routeTour({0, 1, 2});
        randomInversion(tour, random);
        EXPECT_EQ(routeOf(tour), (std::vector<int16_t>{0, 1, 2}));
        randomTranslocation(tour, random);
        EXPECT_EQ(routeOf(tour), (std::vector<int16_t>{0, 2, 1}));
    }
}

// States where a draw could never succeed: the operator changes nothing, draws
// only what comes before its precondition test, and still stamps its code.
TEST_F(RouteMutationTest, ImpossibleMovesEndWithoutChange) {
    using Operator = std::function<void(Individual&, Random&)>;
    struct Case {
        const char* why;
        std::vector<std::vector<int16_t>> routes;
        Operator apply;
        OperatorKind kind;
        // Draws made before the operator finds that it cannot move: one for inversion and
        // translocation, none for TAP and Swap.
        int draws;
    };
    // The limit of three cities counts the depot, so a truck with 0 1 2 cannot give a city. Swap
    // needs two trucks above the limit, one for each direction.
    const Case cases[] = {
        {"inversion of two cities has no run",
         {{0, 4}},
         inversionMutation,
         OperatorKind::Inversion,
         1},
        {"translocation of the depot alone",
         {{0}},
         translocationMutation,
         OperatorKind::Translocation,
         1},
        {"TAP with one truck has no destination",
         {{0, 1, 2, 3, 4}},
         tapMutation,
         OperatorKind::TAP,
         0},
        {"TAP where no truck has more than three cities",
         {{0, 1, 2}, {0, 3, 4}},
         tapMutation,
         OperatorKind::TAP,
         0},
        {"Swap where only one truck has more than three cities",
         {{0, 1, 2, 3, 4}, {0, 5, 6}, {0, 7, 8}},
         swapMutation,
         OperatorKind::Swap,
         0},
        {"Swap with one truck", {{0, 1, 2, 3, 4, 5}}, swapMutation, OperatorKind::Swap, 0},
    };
    for (const Case& c : cases) {
        Individual individual = plan(c.routes);
        Random random;
        const Random before = random;
        c.apply(individual, random);
        EXPECT_TRUE(test::advancedBy(before, random, c.draws)) << c.why;
        EXPECT_EQ(individual.kind, c.kind) << c.why;
        for (std::size_t k = 0; k < c.routes.size(); ++k) {
            EXPECT_EQ(routeOf(individual.tours[k]), c.routes[k]) << c.why;
            EXPECT_EQ(packIds(individual.tours[k]), c.routes[k]) << c.why;
        }
    }
}

std::vector<int16_t> sorted(std::vector<int16_t> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// Truck 0 is the only one that may give a city: TAP moves one of its cities,
// never the depot, with its pack to truck 1.
TEST_F(RouteMutationTest, TapMovesACityWithItsPackToTheOtherTruck) {
    for (uint16_t seed = 1; seed <= 30; ++seed) {
        Individual individual = plan({{0, 1, 2, 3, 4}, {0, 5, 6}});
        Random random;
        random.seedPrimary(seed);
        tapMutation(individual, random);
        const Tour& from = individual.tours[0];
        const Tour& to = individual.tours[1];
        ASSERT_EQ(from.cityCount, 4);
        ASSERT_EQ(to.cityCount, 4);
        EXPECT_EQ(from.cities[0], 0);
        // Compared in sorted form because the order is free; what matters is that the city and its
        // pack left and arrived together.
        EXPECT_EQ(sorted(routeOf(from)), sorted(packIds(from)));
        EXPECT_EQ(sorted(routeOf(to)), sorted(packIds(to)));
        std::vector<int16_t> all = routeOf(from);
        const std::vector<int16_t> gained = routeOf(to);
        all.insert(all.end(), gained.begin(), gained.end());
        // Zero appears twice because each truck has its own depot entry; each other city must
        // appear once.
        EXPECT_EQ(sorted(all), (std::vector<int16_t>{0, 0, 1, 2, 3, 4, 5, 6}));
        EXPECT_EQ(individual.kind, OperatorKind::TAP);
    }
}

// Swap moves one city each way between the two trucks that may give one, so
// both keep their sizes and the third truck is left alone.
TEST_F(RouteMutationTest, SwapExchangesOneCityEachWay) {
    for (uint16_t seed = 1; seed <= 30; ++seed) {
        // With sizes 4, 3 and 5, only trucks 0 and 2 are above three cities.
        Individual individual = plan({{0, 1, 2, 3}, {0, 4, 5}, {0, 6, 7, 8, 9}});
        Random random;
        random.seedPrimary(seed);
        swapMutation(individual, random);
        EXPECT_EQ(routeOf(individual.tours[1]), (std::vector<int16_t>{0, 4, 5}));
        std::vector<int16_t> all;
        for (std::size_t k : {0u, 2u}) {
            const Tour& tour = individual.tours[k];
            EXPECT_EQ(sorted(routeOf(tour)), sorted(packIds(tour)));
            // Counted per truck, because the pooled list below would still hold two zeros if one
            // truck had both.
            EXPECT_EQ(std::count(tour.cities.begin(), tour.cities.begin() + tour.cityCount, 0), 1);
            all.insert(all.end(), tour.cities.begin(), tour.cities.begin() + tour.cityCount);
        }
        // The pooled list has nine entries, so four here leave five for truck 2, its size at the
        // start.
        EXPECT_EQ(individual.tours[0].cityCount, 4);
        EXPECT_EQ(sorted(all), (std::vector<int16_t>{0, 0, 1, 2, 3, 6, 7, 8, 9}));
        EXPECT_EQ(individual.kind, OperatorKind::Swap);
    }
}

} // namespace
} // namespace halvane
