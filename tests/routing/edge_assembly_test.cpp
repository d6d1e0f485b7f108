#include "routing/edge_assembly.h"

#include "base/random.h"
#include "plan/individual.h"
#include "plan/tour.h"
#include "support/draws.h"
#include "support/plan_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>
#include <utility>
#include <vector>

namespace halvane {
namespace {

using test::PlanWorld;
using test::routeOf;
using test::Spot;

using Edges = std::set<std::pair<int16_t, int16_t>>;

// The closed route's edges, each as (lower, higher).
Edges edgesOf(const std::vector<int16_t>& route) {
    Edges edges;
    for (std::size_t i = 0; i < route.size(); ++i) {
        const int16_t a = route[i];
        const int16_t b = route[(i + 1) % route.size()];
        edges.insert({std::min(a, b), std::max(a, b)});
    }
    return edges;
}

int64_t closedLength(const World& world, const std::vector<int16_t>& route) {
    int64_t sum = 0;
    for (std::size_t i = 0; i < route.size(); ++i) {
        sum += world.distance(route[i], route[(i + 1) % route.size()]);
    }
    return sum;
}

std::vector<Spot> scattered(int n, uint16_t seed) {
    Random random;
    random.seedPrimary(seed);
    std::vector<Spot> spots;
    for (int i = 0; i < n; ++i) {
        spots.push_back({random.rnd(1000), random.rnd(1000)});
    }
    return spots;
}

// The cities in a drawn order.
std::vector<int16_t> shuffled(std::vector<int16_t> route, Random& random) {
    for (std::size_t i = route.size() - 1; i > 0; --i) {
        std::swap(route[i],
                  route[static_cast<std::size_t>(random.rnd(static_cast<int16_t>(i + 1)))]);
    }
    return route;
}

// Cities 0 .. n-1 in a drawn order.
std::vector<int16_t> shuffled(int n, Random& random) {
    std::vector<int16_t> route(static_cast<std::size_t>(n));
    std::iota(route.begin(), route.end(), int16_t{0});
    return shuffled(std::move(route), random);
}

// The route with its run i .. j reversed: one 2-opt move away.
std::vector<int16_t> reversedRun(std::vector<int16_t> route, int i, int j) {
    std::reverse(route.begin() + i, route.begin() + j + 1);
    return route;
}

struct Fixture {
    const char* why;
    std::vector<Spot> spots;
};

const std::vector<Fixture>& fixtures() {
    static const std::vector<Fixture> all = {
        {"five cities", {{0, 0}, {10, 0}, {20, 10}, {10, 20}, {0, 10}}},
        {"a 4 x 3 grid, many equal edges",
         {{0, 0},
          {10, 0},
          {20, 0},
          {30, 0},
          {0, 10},
          {10, 10},
          {20, 10},
          {30, 10},
          {0, 20},
          {10, 20},
          {20, 20},
          {30, 20}}},
        {"40 scattered cities", scattered(40, 7)},
        {"two far clusters of 64 cities",
         [] {
             std::vector<Spot> spots = scattered(128, 11);
             for (std::size_t i = 0; i < spots.size(); ++i) {
                 spots[i].x = static_cast<int16_t>(spots[i].x / 50 + (i % 2 == 0 ? 0 : 5000));
             }
             return spots;
         }()},
        {"128 scattered cities", scattered(128, 3)},
    };
    return all;
}

class EdgeAssemblyTest : public testing::Test {
protected:
    PlanWorld pw;
    EdgeAssembly assembly;

    void make(const Fixture& f) { pw.make(flag::ROUTING | flag::RET2DEP, f.spots); }
};

// Parents drawn at random leave many AB-cycles and subtours: every child
// visits each city once, and the length the exchanges give is the route's.
TEST_F(EdgeAssemblyTest, ChildrenOfDrawnParentsAreToursOfTheirLength) {
    for (const Fixture& f : fixtures()) {
        SCOPED_TRACE(f.why);
        make(f);
        const int n = static_cast<int>(f.spots.size());
        Random random;
        random.seedPrimary(5);
        for (int pair = 0; pair < 20; ++pair) {
            const std::vector<int16_t> a = shuffled(n, random);
            const std::vector<int16_t> b =
                pair % 2 == 0 ? shuffled(n, random) : reversedRun(a, 1, n / 2);
            Tour child = pw.routeTour(a);
            ASSERT_TRUE(assembly.canCross(child, pw.routeTour(b)));
            const int64_t length = assembly.cross(child, pw.routeTour(b), random);
            std::vector<int16_t> visited = routeOf(child);
            std::sort(visited.begin(), visited.end());
            std::vector<int16_t> every(static_cast<std::size_t>(n));
            std::iota(every.begin(), every.end(), int16_t{0});
            ASSERT_EQ(visited, every) << "pair " << pair;
            EXPECT_EQ(length, closedLength(pw.world, routeOf(child))) << "pair " << pair;
        }
    }
}

// With masses or several trucks a route holds a part of the world's cities,
// so the near cities a subtour weighs for its join may lie off the route. One
// assembly crosses such routes in turn, between checks of routes of other
// cities, as a thread's does: what earlier calls left on cities off the route
// never joins them in.
TEST_F(EdgeAssemblyTest, ReusedOnRoutesOverPartOfTheCitiesChildrenKeepTheirCities) {
    make(fixtures()[2]);
    Random random;
    random.seedPrimary(6);
    for (int pair = 0; pair < 200; ++pair) {
        std::vector<int16_t> a = shuffled(40, random);
        a.resize(static_cast<std::size_t>(5 + random.rnd(20)));
        const std::vector<int16_t> b = shuffled(a, random);
        const std::vector<int16_t> other = shuffled(40, random);
        assembly.canCross(pw.routeTour(a),
                          pw.routeTour({other.begin(), other.begin() + std::ssize(a)}));
        Tour child = pw.routeTour(a);
        ASSERT_TRUE(assembly.canCross(child, pw.routeTour(b)));
        const int64_t length = assembly.cross(child, pw.routeTour(b), random);
        std::vector<int16_t> visited = routeOf(child);
        std::sort(visited.begin(), visited.end());
        std::sort(a.begin(), a.end());
        ASSERT_EQ(visited, a) << "pair " << pair;
        EXPECT_EQ(length, closedLength(pw.world, routeOf(child))) << "pair " << pair;
    }
}

TEST_F(EdgeAssemblyTest, ParentsOfTheSameEdgesGiveTheChildBackWithoutADraw) {
    make(fixtures()[2]);
    Random random;
    random.seedPrimary(9);
    const std::vector<int16_t> a = shuffled(40, random);
    std::vector<int16_t> turned = a;
    std::reverse(turned.begin(), turned.end());
    std::rotate(turned.begin(), turned.begin() + 7, turned.end());
    for (const auto& mate : {a, turned}) {
        Tour child = pw.routeTour(a);
        const Random before = random;
        EXPECT_EQ(assembly.cross(child, pw.routeTour(mate), random), closedLength(pw.world, a));
        EXPECT_EQ(routeOf(child), a);
        EXPECT_TRUE(test::advancedBy(before, random, 0));
    }
}

// One 2-opt move apart, the parents differ by one AB-cycle of four edges,
// which turns the child into the mate.
TEST_F(EdgeAssemblyTest, AMateOneTwoOptMoveAwayIsTheChild) {
    make(fixtures()[4]);
    Random random;
    random.seedPrimary(2);
    const std::vector<int16_t> a = shuffled(128, random);
    const std::vector<int16_t> b = reversedRun(a, 30, 90);
    Tour child = pw.routeTour(a);
    assembly.cross(child, pw.routeTour(b), random);
    EXPECT_EQ(edgesOf(routeOf(child)), edgesOf(b));
}

// Two far clusters of twelve cities: the AB-cycle that cuts both of the first
// parent's bridges leaves each cluster a subtour, and every near city of a
// cluster lies in it, so the join weighs every city.
TEST_F(EdgeAssemblyTest, ASubtourWithoutNearCitiesOutsideStillJoins) {
    std::vector<Spot> spots;
    for (const int16_t offset : {int16_t{0}, int16_t{5000}}) {
        for (int16_t i = 0; i < 12; ++i) {
            spots.push_back(
                {static_cast<int16_t>(offset + 10 * i), static_cast<int16_t>(i % 2 * 7)});
        }
    }
    pw.make(flag::ROUTING | flag::RET2DEP, spots);
    // The first parent runs through each cluster in order; the second turns
    // parts of each round and crosses between them elsewhere.
    std::vector<int16_t> a(24);
    std::iota(a.begin(), a.end(), int16_t{0});
    std::vector<int16_t> b = {2, 1, 0, 11, 10, 9, 8, 7, 6, 5, 4, 3};
    for (const int16_t r : {3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 1, 2}) {
        b.push_back(static_cast<int16_t>(12 + r));
    }
    for (uint16_t seed = 1; seed <= 4; ++seed) {
        Random random;
        random.seedPrimary(seed);
        Tour child = pw.routeTour(a);
        const int64_t length = assembly.cross(child, pw.routeTour(b), random);
        std::vector<int16_t> visited = routeOf(child);
        std::sort(visited.begin(), visited.end());
        ASSERT_EQ(visited, a) << "seed " << seed;
        EXPECT_EQ(length, closedLength(pw.world, routeOf(child))) << "seed " << seed;
    }
}

TEST_F(EdgeAssemblyTest, RoutesOfOtherCitiesCannotCross) {
    make(fixtures()[2]);
    const struct {
        const char* why;
        std::vector<int16_t> a, b;
        bool can;
    } cases[] = {
        {"the same cities in another order", {0, 1, 2, 3, 4}, {4, 2, 0, 1, 3}, true},
        {"a city of the mate missing", {0, 1, 2, 3, 4}, {0, 1, 2, 3, 5}, false},
        {"a city more", {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4, 5}, false},
        {"four cities", {0, 1, 2, 3}, {3, 1, 2, 0}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(assembly.canCross(pw.routeTour(c.a), pw.routeTour(c.b)), c.can) << c.why;
    }
}

// The operator changes a closed route of one truck and stamps the child; an
// open route keeps its order.
TEST_F(EdgeAssemblyTest, TheOperatorCrossesOnlyClosedRoutes) {
    for (const bool closed : {true, false}) {
        SCOPED_TRACE(closed ? "RET2DEP" : "open route");
        pw.make(flag::ROUTING | (closed ? flag::RET2DEP : 0u), fixtures()[2].spots);
        Random random;
        random.seedPrimary(4);
        Individual child(pw.world);
        Individual mate(pw.world);
        const std::vector<int16_t> a = shuffled(40, random);
        child.tour(0) = pw.routeTour(a);
        mate.tour(0) = pw.routeTour(shuffled(40, random));
        eaxOperator(child, mate, random);
        EXPECT_EQ(child.kind, OperatorKind::EAX);
        EXPECT_EQ(routeOf(child.tour(0)) == a, !closed);
    }
}

} // namespace
} // namespace halvane
