/*
 * Checks how an Individual is created, evaluated, compared and copied as a set of tours, one for
 * each truck. createValid draws the distribution of cities, or takes it from the sectors under
 * NWSE, and reports failure when some truck would get fewer than two cities. The tests therefore
 * assert its result before they read the tours. Evaluation sums the trucks' costs into a stored
 * fitness that later changes to a tour do not update, and the comparison tests use this to vary
 * plan and fitness separately.
 */
#include "base/random.h"
#include "plan/evaluation.h"
#include "plan/individual.h"
#include "support/heuristic_pack.h"
#include "support/plan_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace halvane {
namespace {

using test::packIds;
using test::PlanWorld;
using test::Spot;

// Which truck holds the pack of `city`; -1 when none does.
int truckOf(const Individual& individual, int16_t city) {
    // Looks through the packs, not the route, because the assignment of a city to a truck shows
    // there.
    for (int t = 0; t < individual.tourCount(); ++t) {
        for (int16_t id : packIds(individual.tour(t))) {
            if (id == city) {
                return t;
            }
        }
    }
    return -1;
}

// Two cities in the middle of every sector around the depot at (500, 500),
// then the probe city.
std::vector<Spot> sectorWorld(int trucks, Spot probe) {
    // The two fillers in a sector give its truck the two cities it needs, so the plan is valid
    // wherever the probe lands. Fillers 2k + 1 and 2k + 2 belong to sector k.
    std::vector<Spot> spots = {{500, 500}};
    for (int k = 0; k < trucks; ++k) {
        // Sectors start at due west, -180 degrees, and turn through south, east and north. With
        // four trucks the middle of sector 0 is 0.5 * 90 - 180 = -135 degrees, well away from the
        // borders, so rounding to whole coordinates cannot move a filler into another sector.
        const double angle = (k + 0.5) * 2.0 * std::numbers::pi / trucks - std::numbers::pi;
        for (double r : {100.0, 200.0}) {
            spots.push_back({static_cast<int16_t>(500 + std::lround(r * std::cos(angle))),
                             static_cast<int16_t>(500 + std::lround(r * std::sin(angle)))});
        }
    }
    spots.push_back({static_cast<int16_t>(500 + probe.x), static_cast<int16_t>(500 + probe.y)});
    return spots;
}

TEST(CreateValid, NwseSharesThePlaneInSectorsFromDueWest) {
    struct Case {
        const char* why;
        int16_t trucks;
        Spot offset;
        int truck;
    };
    // The truck follows from the angle past due west divided by the sector's width. With four
    // trucks due south is 90 / 90 = 1 and due north 270 / 90 = 3. Due west itself comes to 360 /
    // 90 = 4, one past the last truck, and has to wrap to 0. A probe on the depot has no direction
    // and counts as due east, 180 degrees on.
    const Case cases[] = {
        {"due west closes the last sector and goes to the first", 2, {-10, 0}, 0},
        {"below the depot", 2, {0, -10}, 0},
        {"above the depot", 2, {0, 10}, 1},
        {"due east", 2, {10, 0}, 1},
        {"at the depot: half way round", 2, {0, 0}, 1},
        {"due west, four trucks", 4, {-10, 0}, 0},
        {"just below west", 4, {-10, -1}, 0},
        {"just above west: the last sector", 4, {-10, 1}, 3},
        {"due south starts the second sector", 4, {0, -10}, 1},
        {"at the depot, four trucks", 4, {0, 0}, 2},
        {"due north", 4, {0, 10}, 3},
    };
    for (const Case& c : cases) {
        PlanWorld pw;
        pw.make(flag::ROUTING | flag::NWSE, sectorWorld(c.trucks, c.offset), c.trucks);
        Individual individual(pw.world);
        Random random;
        random.seedPrimary(1);
        ASSERT_TRUE(individual.createValid(random)) << c.why;
        // The probe was added last, so it has the highest city number.
        const auto probe = static_cast<int16_t>(pw.world.getCities() - 1);
        EXPECT_EQ(truckOf(individual, probe), c.truck) << c.why;
        for (int16_t city = 1; city < probe; ++city) {
            EXPECT_EQ(truckOf(individual, city), (city - 1) / 2) << c.why << ", filler " << city;
        }
    }
}

// Five cities on two trucks must split two and two; any other draw is redrawn
// from scratch. The replay follows the draws: sex, then one truck per city.
TEST(CreateValid, RedrawsUntilEveryTruckHasTwoCities) {
    PlanWorld pw;
    pw.make(flag::ROUTING, {{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}}, 2);
    int redrawn = 0;
    for (uint16_t seed = 1; seed <= 30; ++seed) {
        Random random;
        random.seedPrimary(seed);
        Individual individual(pw.world);
        // Any kind but Survivor will do here; it shows that createValid resets the field.
        individual.kind = OperatorKind::PMX;
        const bool valid = individual.createValid(random);

        Random replay;
        replay.seedPrimary(seed);
        std::vector<int16_t> expected[2];
        int16_t sex = 0;
        int attempts = 0;
        // Ten failed draws are the limit. The loop then ends with attempts at 10, and createValid
        // must have given up too.
        for (; attempts < 10; ++attempts) {
            // Sex is drawn again with every attempt and before the cities; a replay in another
            // order would read different numbers from the same seed.
            sex = replay.chance(16383) ? 1 : 0;
            expected[0] = {0};
            expected[1] = {0};
            for (int16_t c = 1; c < 5; ++c) {
                expected[replay.rnd(2)].push_back(c);
            }
            // Three entries are the depot and two cities. Of the 16 ways to share four cities
            // between two trucks, 6 pass.
            if (expected[0].size() == 3 && expected[1].size() == 3) {
                break;
            }
        }
        ASSERT_EQ(valid, attempts < 10) << "seed " << seed;
        if (!valid) {
            continue;
        }
        // Counts valid plans that took more than one draw, so that the check at the end can tell
        // whether redrawing was exercised at all.
        redrawn += attempts > 0 ? 1 : 0;
        EXPECT_EQ(individual.sex, sex);
        EXPECT_EQ(individual.kind, OperatorKind::Survivor);
        EXPECT_EQ(packIds(individual.tours[0]), expected[0]) << "seed " << seed;
        EXPECT_EQ(packIds(individual.tours[1]), expected[1]) << "seed " << seed;
        EXPECT_EQ(individual.tours[1].truck, pw.world.getTruckSize());
        EXPECT_EQ(individual.tours[1].cityCount, 3); // randomized into a route
    }
    EXPECT_GT(redrawn, 0) << "no seed needed a second draw";
}

TEST(CreateValid, ReportsAnImpossibleDistribution) {
    struct Case {
        const char* why;
        uint32_t flags;
        std::vector<Spot> spots;
        int16_t trucks;
    };
    // Four trucks would need eight cities and there are four. In the second case the cities all
    // have positive angles, so the sector below the depot, truck 0's, gets none.
    const Case cases[] = {
        {"four cities cannot give four trucks two each",
         flag::ROUTING,
         {{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}},
         4},
        {"every city north of the depot: one sector stays empty",
         flag::ROUTING | flag::NWSE,
         {{0, 0}, {10, 10}, {20, 10}, {30, 10}, {40, 10}},
         2},
    };
    for (const Case& c : cases) {
        PlanWorld pw;
        pw.make(c.flags, c.spots, c.trucks);
        Individual individual(pw.world);
        Random random;
        random.seedPrimary(1);
        EXPECT_FALSE(individual.createValid(random)) << c.why;
    }
}

class IndividualTest : public testing::Test {
protected:
    PlanWorld pw;
    Random random;

    // Builds a depot and six cities for two trucks and seeds the generator anew, so a test or case
    // that calls it starts from the same draws.
    void make(uint32_t flags) {
        pw.make(flags, {{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}, {50, 0}, {60, 0}}, 2);
        random.seedPrimary(5);
    }
};

TEST_F(IndividualTest, FitnessIsZeroUntilEvaluatedThenTheSumOfTheTrucks) {
    make(flag::ROUTING | flag::PACKING | flag::RET2DEP);
    Individual individual(pw.world);
    ASSERT_TRUE(individual.createValid(random));
    EXPECT_EQ(individual.fitness, 0);
    // Evaluated as copies, so the individual's own tours are still untouched when its evaluate
    // runs.
    Tour first = individual.tours[0];
    Tour second = individual.tours[1];
    const int32_t sum = evaluate(first) + evaluate(second);
    EXPECT_EQ(individual.evaluate(), sum);
    EXPECT_EQ(individual.getFitness(), sum);
}

TEST_F(IndividualTest, EqualsByFitnessOrWithDupesByTheTours) {
    struct Case {
        const char* why;
        uint32_t flags;
        bool sameTours;
        bool sameFitness;
        bool equal;
    };
    // Without DUPES the stored fitness alone decides. With it the tours decide and the fitness is
    // ignored, even when it differs.
    const Case cases[] = {
        {"different plans, same fitness", flag::ROUTING, false, true, true},
        {"same plans, other fitness", flag::ROUTING, true, false, false},
        {"DUPES: same tours, other stored fitness", flag::ROUTING | flag::DUPES, true, false, true},
        {"DUPES: a tour differs", flag::ROUTING | flag::DUPES, false, true, false},
    };
    for (const Case& c : cases) {
        make(c.flags);
        Individual a(pw.world);
        ASSERT_TRUE(a.createValid(random));
        a.evaluate();
        Individual b(pw.world);
        b.assign(a);
        if (!c.sameTours) {
            // Changes one figure of the tour by hand; the stored fitness stays as it was, which
            // keeps the two conditions independent.
            b.tours[0].length += 1;
        }
        if (!c.sameFitness) {
            b.fitness += 1;
        }
        EXPECT_EQ(a.sameFigures(b), c.equal) << c.why;
    }
}

TEST_F(IndividualTest, AssignCopiesEverythingOfThePlan) {
    make(flag::ROUTING | flag::PACKING);
    Individual a(pw.world);
    ASSERT_TRUE(a.createValid(random));
    a.evaluate();
    a.kind = OperatorKind::Swap;
    Individual b(pw.world);
    b.assign(a);
    EXPECT_EQ(b.fitness, a.fitness);
    EXPECT_EQ(b.kind, OperatorKind::Swap);
    EXPECT_EQ(b.sex, a.sex);
    for (std::size_t t = 0; t < 2; ++t) {
        EXPECT_EQ(test::routeOf(b.tours[t]), test::routeOf(a.tours[t]));
        EXPECT_EQ(packIds(b.tours[t]), packIds(a.tours[t]));
    }
    // Comes last because evaluating can rewrite routes and loads; the copy must reach the same
    // fitness from its own data.
    EXPECT_EQ(b.evaluate(), a.fitness);
}

TEST_F(IndividualTest, TakeKindReturnsTheOperatorAndMarksASurvivor) {
    make(flag::ROUTING);
    Individual individual(pw.world);
    individual.kind = OperatorKind::Translocation;
    EXPECT_EQ(individual.takeKind(), OperatorKind::Translocation);
    // Reading the operator uses it up, so a second call would report a survivor.
    EXPECT_EQ(individual.kind, OperatorKind::Survivor);
}

TEST_F(IndividualTest, PackSimilarityCountsOnlyUnderPacking) {
    make(flag::ROUTING | flag::PACKING);
    Individual individual(pw.world);
    ASSERT_TRUE(individual.createValid(random));
    individual.evaluate();
    const int loaded = individual.tours[0].loadedCount + individual.tours[1].loadedCount;
    // Compared with itself, a plan gets the full five points for every loaded pack, summed over
    // both trucks.
    EXPECT_EQ(individual.packSimilarity(individual), 5 * loaded);
    pw.world.setFlagWord(flag::ROUTING);
    // The packs are still loaded; only the flag has changed, and that alone brings the score to 0.
    EXPECT_EQ(individual.packSimilarity(individual), 0);
}

TEST_F(IndividualTest, HeuristicPackOperatorRepacksEveryTruck) {
    make(flag::ROUTING | flag::PACKING | flag::FINDSUP);
    Individual individual(pw.world);
    ASSERT_TRUE(individual.createValid(random));
    test::heuristicPackOperator(individual);
    EXPECT_EQ(individual.kind, OperatorKind::HeuristicPack);
    for (const Tour& tour : individual.tours) {
        // Equal counts mean that no assigned pack was left behind.
        EXPECT_EQ(tour.loadedCount, tour.packCount);
        EXPECT_EQ(tour.packs[0].location, (Triple{0, 0, 0})); // the first pack goes to the origin
    }
}

} // namespace
} // namespace halvane
