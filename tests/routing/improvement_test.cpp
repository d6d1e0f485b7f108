#include "base/random.h"
#include "plan/individual.h"
#include "plan/tour.h"
#include "routing/improvement.h"
#include "routing/mutations.h"
#include "routing/route_passes.h"
#include "support/full_passes.h"
#include "support/plan_world.h"
#include "world/random_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <vector>

namespace halvane {
namespace {

using test::fullPasses;
using test::orOptPasses;
using test::PlanWorld;
using test::routeOf;
using test::twoOptPass;

// Cities 0..5 on a line ten apart.
const std::vector<test::Spot> line = {{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}, {50, 0}};

class ImprovementTest : public testing::Test {
protected:
    PlanWorld pw;

    Tour routeTour(const std::vector<int16_t>& route) const {
        Tour tour = pw.tour({}, {});
        for (int16_t city : route) {
            tour.roomForCities(tour.cityCount + 1);
            tour.city(tour.cityCount++) = city;
        }
        return tour;
    }
};

TEST_F(ImprovementTest, TwoOptUncrossesTwoEdges) {
    pw.make(flag::ROUTING, {{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    Tour tour = routeTour({0, 2, 1, 3});
    twoOptPass(tour);
    EXPECT_EQ(routeOf(tour), (std::vector<int16_t>{0, 1, 2, 3}));
}

// The Or-opt passes with runs of up to m cities, the longest runs first.
TEST_F(ImprovementTest, OrOptMovesARunBetweenTwoCities) {
    struct Case {
        const char* why;
        uint32_t flags;
        std::vector<test::Spot> spots;
        std::vector<int16_t> route;
        int16_t m;
        std::vector<int16_t> expected;
    };
    // X = 0, A = 1, B = 2, Y = 3, Z = 4: putting the run A B behind Y
    // lengthens the route; reversed it shortens it.
    const std::vector<test::Spot> bend = {{17, 24}, {0, 29}, {36, 21}, {38, 14}, {2, 16}};
    const Case cases[] = {
        {"a single city goes back between its neighbours",
         flag::REALIGN,
         line,
         {0, 2, 1, 3, 4},
         1,
         {0, 1, 2, 3, 4}},
        // Without EXTOROPT only the later run 2 3 moves, to between 0 and 1.
        {"a run that fits only reversed stays without EXTOROPT",
         flag::REALIGN,
         bend,
         {0, 1, 2, 3, 4},
         2,
         {0, 2, 3, 1, 4}},
        {"EXTOROPT puts the run in reversed",
         flag::REALIGN | flag::EXTOROPT,
         bend,
         {0, 1, 2, 3, 4},
         2,
         {0, 3, 2, 1, 4}},
        // The runs of three have no place to go; single cities sort the line.
        {"a route of m + 1 cities has no run of m to move",
         flag::EXTOROPT,
         line,
         {0, 3, 1, 4},
         3,
         {0, 1, 3, 4}},
    };
    for (const Case& c : cases) {
        pw.make(flag::ROUTING | c.flags, c.spots);
        Tour tour = routeTour(c.route);
        orOptPasses(tour, c.m);
        EXPECT_EQ(routeOf(tour), c.expected) << c.why;
    }
}

// All cities in one spot: every move leaves the sums equal, so none is made.
TEST_F(ImprovementTest, EqualSumsChangeNothing) {
    pw.make(flag::ROUTING | flag::EXTOROPT, std::vector<test::Spot>(6, test::Spot{7, 7}));
    const std::vector<int16_t> route = {0, 3, 1, 5, 2, 4};
    Tour tour = routeTour(route);
    orOptPasses(tour, 4);
    twoOptPass(tour);
    EXPECT_EQ(routeOf(tour), route);
}

// Every move exchanges edges of the route for strictly shorter ones, so the
// length it is measured by (closed under RET2DEP, open without) falls whenever
// the route changes. Fresh random routes need not start with the depot, which
// REALIGN then moves first.
TEST(ImprovementProperty, MovesOnlyShortenTheRoute) {
    const uint32_t flagSets[] = {flag::RET2DEP,
                                 flag::RET2DEP | flag::EXTOROPT,
                                 flag::RET2DEP | flag::REALIGN,
                                 flag::RET2DEP | flag::REALIGN | flag::EXTOROPT,
                                 0,
                                 flag::EXTOROPT,
                                 flag::REALIGN,
                                 flag::REALIGN | flag::EXTOROPT};
    for (uint32_t flags : flagSets) {
        for (int16_t n : {5, 8}) {
            PlanWorld pw;
            pw.make(flag::ROUTING | flags, std::vector<test::Spot>(n));
            pw.world.worldSize = 100.0;
            for (uint16_t seed = 1; seed <= 1000; ++seed) {
                Random random;
                random.seedPrimary(seed);
                randomWorld(pw.world, random);
                pw.world.releaseDistances();
                pw.world.buildDistances();
                Tour fresh = pw.tour({}, {});
                for (int16_t city = 0; city < n; ++city) {
                    fresh.addPack(pw.world.cities[static_cast<std::size_t>(city)].pack);
                }
                fresh.randomize(random);
                fresh.addRouteLength();
                std::vector<int16_t> cities = routeOf(fresh);
                std::sort(cities.begin(), cities.end());
                for (int16_t k = -1; k < 4; ++k) {
                    Tour tour = fresh;
                    if (k < 0) {
                        twoOptPass(tour);
                    } else {
                        orOptPasses(tour, static_cast<int16_t>(k + 1));
                    }
                    tour.length = 0;
                    tour.addRouteLength();
                    if (routeOf(tour) != routeOf(fresh)) {
                        EXPECT_LT(tour.length, fresh.length)
                            << "flags " << flags << " n " << n << " seed " << seed << " k " << k;
                    }
                    std::vector<int16_t> after = routeOf(tour);
                    std::sort(after.begin(), after.end());
                    EXPECT_EQ(after, cities);
                }
            }
        }
    }
}

TEST(ImprovementSteps, EveryTruckIsImproved) {
    PlanWorld pw;
    pw.make(flag::ROUTING, line, 2);
    Individual individual(pw.world);
    for (Tour& tour : individual.tours) {
        for (int16_t city : {0, 2, 1, 3, 4, 5}) {
            tour.roomForCities(tour.cityCount + 1);
            tour.city(tour.cityCount++) = city;
        }
    }
    RoutePasses{{1, false, false, pw.world.distances.stamp()}}.run(individual);
    // The open route keeps its first city: city 2 moves between 1 and 3. (A
    // cycle turned round to start with the moved city, 2 3 4 5 0 1, would be
    // longer as an open route.)
    for (const Tour& tour : individual.tours) {
        EXPECT_EQ(routeOf(tour), (std::vector<int16_t>{0, 1, 2, 3, 4, 5}));
    }
}

// The remembering step makes exactly the moves of the full passes, through
// mutations, removed and re-inserted cities, copies, and a changed distance
// table (which voids what was learnt from the old one).
TEST(ImprovementMemory, MakesTheMovesOfTheFullPasses) {
    struct Case {
        uint32_t flags;
        int16_t orOpt;
        bool twoOpt;
    };
    // Closed routes, and open ones that keep their first city; open ones
    // under REALIGN are measured move by move and remember nothing.
    const Case cases[] = {
        {0, 3, true},
        {flag::EXTOROPT, 3, true},
        {flag::RET2DEP | flag::EXTOROPT, 3, true},
        {flag::RET2DEP | flag::REALIGN | flag::EXTOROPT, 2, true},
        {flag::RET2DEP | flag::REALIGN, 1, false},
        {flag::REALIGN, 2, true},
        {flag::RET2DEP, 0, true},
        {flag::EXTOROPT, 4, false},
    };
    for (const Case& c : cases) {
        for (int16_t n : {6, 40, 128}) {
            PlanWorld pw;
            pw.make(flag::ROUTING | c.flags, std::vector<test::Spot>(static_cast<std::size_t>(n)));
            pw.world.worldSize = 1000.0;
            Random random;
            random.seedPrimary(static_cast<uint16_t>(n + c.orOpt));
            randomWorld(pw.world, random);
            pw.world.releaseDistances();
            pw.world.buildDistances();
            Tour remembering = pw.tour({}, {});
            for (int16_t city = 0; city < n; ++city) {
                remembering.addPack(pw.world.cities[static_cast<std::size_t>(city)].pack);
            }
            remembering.randomize(random);
            Tour full = remembering;
            for (int round = 0; round < 60; ++round) {
                if (round % 20 == 19) {
                    randomWorld(pw.world, random);
                    pw.world.releaseDistances();
                    pw.world.buildDistances();
                }
                const ImprovementSettings settings{
                    c.orOpt, c.twoOpt, (c.flags & flag::EXTOROPT) != 0, pw.world.distances.stamp()};
                improve(remembering, settings);
                fullPasses(full, settings);
                ASSERT_EQ(routeOf(remembering), routeOf(full))
                    << "flags " << c.flags << " n " << n << " round " << round;
                switch (round % 4) {
                case 0:
                    randomInversion(remembering, random);
                    break;
                case 1:
                    randomTranslocation(remembering, random);
                    break;
                case 2: {
                    const int16_t city = remembering.randomPackCity(random);
                    Placement pack;
                    remembering.removeCity(city, std::span<Placement>(&pack, 1));
                    if (round % 8 == 2 && city != 0) {
                        remembering.take(pack);
                    }
                    break;
                }
                default: {
                    // A copy carries what its source learnt.
                    Tour copy = pw.tour({}, {});
                    copy.assign(remembering);
                    randomInversion(copy, random);
                    remembering.assign(copy);
                    break;
                }
                }
                full.assign(remembering);
            }
        }
    }
}

} // namespace
} // namespace halvane
